#pragma once

// A perk, given to and taken from actors through the game's own calls.

#include "RE/T/TESForm.h"

namespace RE {

class BGSPerk : public TESForm
{
public:
    static constexpr const char* kScriptClass = "Perk";

    static constexpr bool MatchesFormType(std::uint8_t a_code) noexcept
    {
        return a_code == static_cast<std::uint8_t>(FormType::kPERK);
    }
};

} // namespace RE
