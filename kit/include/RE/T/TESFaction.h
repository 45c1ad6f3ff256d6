#pragma once

// A faction (form type 0x0D); the data handler keeps them in the form array of their type.

#include "RE/T/TESForm.h"

namespace RE {

class TESFaction : public TESForm
{
public:
    static constexpr const char* kScriptClass = "Faction";

    static constexpr bool MatchesFormType(std::uint8_t a_code) noexcept
    {
        return a_code == static_cast<std::uint8_t>(FormType::kFACT);
    }
};

} // namespace RE
