#pragma once

#include <cstddef>
#include <cstdint>

#include "RE/IDs.h"
#include "RE/T/TESObjectREFR.h"

namespace RE {

class AIProcess;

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

    // members
    std::uint8_t padD0[0x158]; // D0
    AIProcess* currentProcess; // 228: the actor's AI process, or null
    std::uint8_t pad230[0x10]; // 230
};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(Actor, currentProcess) == 0x228);
#pragma GCC diagnostic pop

} // namespace RE
