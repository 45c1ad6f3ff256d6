#pragma once

// Quests, dialogue and the player's ship: the quests running now, clearing a quest's aliases, the ship
// a reference belongs to and the player's home ship.

#include <cstdint>

#include "REL/Function.h"

namespace RE {
class RunningQuests;
class TESObjectREFR;
class TESQuest;
} // namespace RE

namespace RE::ID {

namespace TESQuest {
// The game's clear-all-aliases call on the quest; its 64-bit result is not a success flag.
inline constexpr REL::FunctionID<std::uint64_t(RE::TESQuest* quest)> ClearAllAliases{112476};
// A game value the clear-all-aliases call reads; callers store 1 there before each call.
inline constexpr REL::DataID<std::uint32_t> ClearAllAliasesValue{881136};
} // namespace TESQuest

namespace RunningQuests {
// Null while the game has none.
inline constexpr REL::DataID<RE::RunningQuests*> Singleton{878850};
} // namespace RunningQuests

namespace Spaceship {
// The ship the reference is on (the flag: as the game's own callers pass it), or null.
inline constexpr REL::FunctionID<RE::TESObjectREFR*(const RE::TESObjectREFR* ref, bool flag)>
    GetShipOfReference{173851};
// Writes the player's home ship into the out value, which the caller sets to null first; leaves it null
// while the player has none.
inline constexpr REL::FunctionID<void(RE::TESObjectREFR** out)> GetPlayerHomeShip{171075};
} // namespace Spaceship

} // namespace RE::ID
