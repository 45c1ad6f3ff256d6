#pragma once

// A cell: an interior room or a square of a worldspace, with the references placed in it.

#include <cstddef>
#include <cstdint>

#include "RE/IDs/Core.h"
#include "RE/IDs/World.h"
#include "RE/Layout.h"
#include "RE/T/TESForm.h"

namespace RE {

class TESObjectREFR;

class TESObjectCELL : public TESForm
{
public:
    static constexpr const char* kScriptClass = "Cell";
    static constexpr REL::ID kRTTI = ID::RTTI::TESObjectCELL;

    static constexpr bool MatchesFormType(std::uint8_t a_code) noexcept
    {
        return a_code == static_cast<std::uint8_t>(FormType::kCELL);
    }

    // The game's test of whether the cell is loaded.
    bool IsLoaded() const { return ID::TESObjectCELL::IsLoaded(this, false); }

    // members
    std::uint8_t pad38[0x40];   // 38
    std::uint32_t refCount;     // 78: entries of references
    std::uint32_t pad7C;        // 7C
    TESObjectREFR** references; // 80: may be null, and entries may be null
};
RE_ASSERT_OFFSET(TESObjectCELL, refCount, 0x78);
RE_ASSERT_OFFSET(TESObjectCELL, references, 0x80);
static_assert(sizeof(TESObjectCELL) == 0x88);

} // namespace RE
