#pragma once

// A form list: forms of its own and the form IDs scripts added at run time.

#include <cstddef>
#include <cstdint>

#include "RE/Layout.h"
#include "RE/T/TESForm.h"

namespace RE {

class BGSListForm : public TESForm
{
public:
    static constexpr const char* kScriptClass = "FormList";
    static constexpr bool MatchesFormType(std::uint8_t a_code) noexcept
    {
        return a_code == static_cast<std::uint8_t>(FormType::kFLST);
    }

    // The form IDs scripts added; 0 marks an empty slot.
    struct ScriptAddedIDs
    {
        std::uint32_t count; // 00
        std::uint32_t pad04; // 04
        std::uint32_t* ids;  // 08
    };

    // members
    std::uint32_t numForms;         // 38
    std::uint32_t pad3C;            // 3C
    TESForm** forms;                // 40: numForms entries, any of them may be null
    std::uint8_t pad48[0x38];       // 48
    ScriptAddedIDs* scriptAddedIDs; // 80: null when scripts added none
};
RE_ASSERT_OFFSET(BGSListForm::ScriptAddedIDs, ids, 0x08);
RE_ASSERT_OFFSET(BGSListForm, numForms, 0x38);
RE_ASSERT_OFFSET(BGSListForm, forms, 0x40);
RE_ASSERT_OFFSET(BGSListForm, scriptAddedIDs, 0x80);
static_assert(sizeof(BGSListForm) == 0x88);

} // namespace RE
