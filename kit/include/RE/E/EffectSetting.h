#pragma once

// A magic effect: what one effect item of a magic item does. Scripts know it as MagicEffect.

#include "RE/T/TESForm.h"

namespace RE {

class EffectSetting : public TESForm
{
public:
    static constexpr const char* kScriptClass = "MagicEffect";

    static constexpr bool MatchesFormType(std::uint8_t a_code) noexcept
    {
        return a_code == static_cast<std::uint8_t>(FormType::kMGEF);
    }
};

} // namespace RE
