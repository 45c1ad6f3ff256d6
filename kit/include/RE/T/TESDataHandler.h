#pragma once

// The game's data handler: every loaded form by form type, and the loaded plugin files by kind.

#include <cstddef>
#include <cstdint>
#include <span>

#include "RE/B/BSTArray.h"
#include "RE/IDs/Cache.h"
#include "RE/IDs/World.h"
#include "RE/Layout.h"
#include "REL/Relocation.h"

namespace RE {

class TESFile;
class TESForm;

class TESDataHandler
{
public:
    static constexpr std::size_t kFormTypeCount = 218; // form types 0 to 217 have an array

    // The forms of one form type; a 24-byte record.
    struct FormArray
    {
        BSTArray<TESForm*> forms; // 00
        std::uint64_t pad10;      // 10
    };
    static_assert(sizeof(FormArray) == 0x18);

    // Null until the game has built it.
    static TESDataHandler* GetSingleton() { return *ID::Global<ID::TESDataHandler::Singleton>(); }

    // The forms of the form type (entries may be null); empty for a type without an array.
    std::span<TESForm*> GetFormArray(std::uint8_t a_type) const noexcept
    {
        return a_type < kFormTypeCount ? formArrays[a_type].forms.span() : std::span<TESForm*>();
    }

    // members
    std::uint8_t pad00[0x78];             // 00
    FormArray formArrays[kFormTypeCount]; // 78: the array of type t at 0x78 + 24 * t
    std::uint8_t pad14E8[0x60];           // 14E8
    BSTArray<TESFile*> files;             // 1548: full plugin files
    BSTArray<TESFile*> smallFiles;        // 1558
    BSTArray<TESFile*> mediumFiles;       // 1568
};
RE_ASSERT_OFFSET(TESDataHandler, formArrays, 0x78);
static_assert(offsetof(TESDataHandler, formArrays) + 89 * sizeof(TESDataHandler::FormArray) == 0x8D0);
RE_ASSERT_OFFSET(TESDataHandler, files, 0x1548);
RE_ASSERT_OFFSET(TESDataHandler, smallFiles, 0x1558);
RE_ASSERT_OFFSET(TESDataHandler, mediumFiles, 0x1568);
static_assert(sizeof(TESDataHandler) == 0x1578);

} // namespace RE
