#pragma once

// A miscellaneous item; loose mods are misc items with bit 7 of the form-flags word's low byte set.

#include <cstdint>

#include "RE/T/TESForm.h"

namespace RE {

class TESObjectMISC : public TESForm
{
public:
    static constexpr const char* kScriptClass = "MiscObject";

    static constexpr bool MatchesFormType(std::uint8_t a_code) noexcept
    {
        return a_code == static_cast<std::uint8_t>(FormType::kMISC);
    }
};
static_assert(sizeof(TESObjectMISC) == 0x38);

} // namespace RE
