#pragma once

#include <cstddef>
#include <cstdint>

#include "RE/IDs/Core.h"
#include "RE/Layout.h"
#include "RE/M/MagicTarget.h"
#include "RE/T/TESObjectREFR.h"

namespace RE {

class AIProcess;
class BGSKeyword;
class TESFaction;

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

    // The game's virtual faction-membership test.
    bool IsInFaction(const TESFaction* a_faction) const { return kSlot_IsInFaction(this, a_faction); }

    static constexpr REL::VirtualSlot<bool(const Actor*, const TESFaction*)> kSlot_IsInFaction{0x175};

    // members
    std::uint8_t padD0[0x8];           // D0
    MagicTarget magicTarget;           // D8: gives the effects active on the actor
    std::uint8_t padE0[0x18];          // E0
    std::uint32_t movementFlags;       // F8: 0x1 backward, 0x2 forward, 0x4 right, 0x8 left, 0x40 walking,
                                       //     0x400 swimming, 0x8000000 force sneak
    std::uint32_t stateFlags;          // FC: 0x2000 staggered
    std::uint8_t pad100[0x108];        // 100
    std::uint32_t alertFlags;          // 208: 0x4 murder alarm, 0x4000 combat search, 0x40000 in water,
                                       //      0x80000000 paralysed
    std::uint8_t pad20C[0x1C];         // 20C
    AIProcess* currentProcess;         // 228: the actor's AI process, or null
    std::uint8_t pad230[0x8];          // 230
    BGSKeyword* speakingAnimArchetype; // 238: the speaking animation archetype keyword, or null
    std::uint8_t pad240[0x138];        // 240
    std::uint32_t perceptionFlags;     // 378: 0x4000000 does not affect the stealth meter,
                                       //      0x80000000 under water
    std::uint32_t actorFlags;          // 37C: the flags the game's actor-flag setter numbers by bit; 0x80000
                                       //      (19) collision off, 0x200000 (21) crowd actor
};
RE_ASSERT_OFFSET(Actor, magicTarget, 0xD8);
RE_ASSERT_OFFSET(Actor, movementFlags, 0xF8);
RE_ASSERT_OFFSET(Actor, stateFlags, 0xFC);
RE_ASSERT_OFFSET(Actor, alertFlags, 0x208);
RE_ASSERT_OFFSET(Actor, currentProcess, 0x228);
RE_ASSERT_OFFSET(Actor, speakingAnimArchetype, 0x238);
RE_ASSERT_OFFSET(Actor, perceptionFlags, 0x378);
RE_ASSERT_OFFSET(Actor, actorFlags, 0x37C);
static_assert(sizeof(Actor) == 0x380);

} // namespace RE
