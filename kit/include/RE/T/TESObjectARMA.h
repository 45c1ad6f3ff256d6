#pragma once

// An armor addon: the model part an armor shows for a race.

#include <cstdint>

#include "RE/T/TESForm.h"

namespace RE {

class TESObjectARMA : public TESForm
{
public:
    static constexpr const char* kScriptClass = "ArmorAddon";

    static constexpr bool MatchesFormType(std::uint8_t a_code) noexcept
    {
        return a_code == static_cast<std::uint8_t>(FormType::kARMA);
    }
};
static_assert(sizeof(TESObjectARMA) == 0x38);

} // namespace RE
