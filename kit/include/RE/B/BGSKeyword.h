#pragma once

#include <cstdint>

#include "RE/IDs.h"
#include "RE/T/TESForm.h"

namespace RE {

class BGSKeyword : public TESForm
{
public:
    static constexpr const char* kScriptClass = "Keyword";
    static constexpr REL::ID kRTTI = ID::RTTI::BGSKeyword;

    static constexpr bool MatchesFormType(std::uint8_t a_code) noexcept
    {
        return a_code == static_cast<std::uint8_t>(FormType::kKYWD);
    }
};
static_assert(sizeof(BGSKeyword) == 0x38);

} // namespace RE
