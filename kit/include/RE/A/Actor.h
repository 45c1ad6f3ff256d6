#pragma once

#include <cstdint>

#include "RE/IDs.h"
#include "RE/T/TESObjectREFR.h"

namespace RE {

// A reference to a character.
class Actor : public TESObjectREFR
{
public:
    static constexpr const char* kScriptClass = "Actor";
    static constexpr REL::ID kRTTI = ID::RTTI::Actor;

    static constexpr bool MatchesFormType(std::uint8_t a_code) noexcept
    {
        return a_code == static_cast<std::uint8_t>(FormType::kACHR);
    }
};
static_assert(sizeof(Actor) == 0xD0);

} // namespace RE
