#pragma once

// A condition form: a set of conditions the game evaluates on a subject and a target.

#include <cstdint>

#include "RE/T/TESForm.h"

namespace RE {

class BGSConditionForm : public TESForm
{
public:
    static constexpr const char* kScriptClass = "ConditionForm";

    static constexpr bool MatchesFormType(std::uint8_t a_code) noexcept
    {
        return a_code == static_cast<std::uint8_t>(FormType::kCNDF);
    }
};

} // namespace RE
