#pragma once

#include <cstddef>
#include <cstdint>

#include "REL/Relocation.h"

namespace RE {

enum class FormType : std::uint8_t
{
    kNONE = 0,
    kREFR = 0x41,
    kACHR = 0x4B,
    kARMA = 116,
    kBIOM = 160,
};

class TESForm
{
public:
    static constexpr const char* kScriptClass = "Form";

    // The game's virtual type query.
    std::uint8_t GetFormTypeCode() const { return REL::CallVirtual<std::uint8_t>(this, kSlot_GetFormType); }
    FormType GetFormType() const { return static_cast<FormType>(GetFormTypeCode()); }
    std::uint32_t GetFormID() const noexcept { return formID; }

    // Every form is a Form.
    static constexpr bool MatchesFormType(std::uint8_t) noexcept { return true; }

    static constexpr std::size_t kSlot_GetFormType = 34;

    // members
    void* vtable;                 // 00
    std::uint8_t pad08[0x20];     // 08
    std::uint32_t formID;         // 28
    std::uint16_t pad2C;          // 2C
    std::uint8_t formTypeCode;    // 2E
    std::uint8_t pad2F;           // 2F
    std::uint16_t fileIndex;      // 30
};
static_assert(offsetof(TESForm, formID) == 0x28);
static_assert(offsetof(TESForm, formTypeCode) == 0x2E);
static_assert(offsetof(TESForm, fileIndex) == 0x30);

}  // namespace RE
