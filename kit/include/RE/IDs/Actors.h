#pragma once

// Actors: the game's lists of processed actors beyond the process lists, and its tests of what actors
// perceive and do.

#include <cstdint>

#include "REL/Function.h"

namespace RE {
class Actor;
class CrowdActorList;
class SortedHighProcessList;
} // namespace RE

namespace RE::ID {

namespace SortedHighProcessList {
// Null while the game has none.
inline constexpr REL::DataID<RE::SortedHighProcessList*> Singleton{881027};
} // namespace SortedHighProcessList

namespace CrowdActorList {
// Null while the game has none.
inline constexpr REL::DataID<RE::CrowdActorList*> Singleton{878341};
} // namespace CrowdActorList

namespace LastSLMTarget {
// Any object, or null.
inline constexpr REL::DataID<void*> Slot{880607};
} // namespace LastSLMTarget

namespace Actor {
// The game's script functions. True when self is detected by other.
inline constexpr REL::FunctionID<bool(void* vm, std::uint32_t stackID, const RE::Actor* self,
                                      const RE::Actor* other)>
    IsDetectedBy{170476};
// True when self has a line of sight to other.
inline constexpr REL::FunctionID<bool(void* vm, std::uint32_t stackID, const RE::Actor* self,
                                      const RE::Actor* other)>
    HasLineOfSight{170456};
inline constexpr REL::FunctionID<bool(void* vm, std::uint32_t stackID, const RE::Actor* actor)>
    IsPlayerTeammate{170280};
inline constexpr REL::FunctionID<bool(void* vm, std::uint32_t stackID, const RE::Actor* actor)> IsTalking{
    170285};
// True when self is hostile to other.
inline constexpr REL::FunctionID<bool(const RE::Actor* self, const RE::Actor* other)> IsHostileToActor{
    150777};
} // namespace Actor

} // namespace RE::ID
