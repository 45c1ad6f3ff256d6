#pragma once

// Natives on the actors around the player: the game's lists of processed actors, what actors see and
// detect of each other, hostiles nearby, talking companions.

#include <cstdint>
#include <vector>

#include "Papyrus/Callback.h"
#include "RE/A/Actor.h"

namespace Velmirante {

// The high-process actors without the player and non-actors, in the list's order.
std::vector<RE::Actor*> GetHighActors(VM&, std::uint32_t a_stackID, StaticTag);
// The game's sorted high-process list, filtered as the high-process actors are.
std::vector<RE::Actor*> GetSortedHighActors(VM&, std::uint32_t a_stackID, StaticTag);
// Every crowd entry whose handle names a reference, in order; one that is not an actor stands as none.
std::vector<RE::Actor*> GetCrowdActors(VM&, std::uint32_t a_stackID, StaticTag);
// The high-process actors, and the player outside first person, to which the player has a line of sight.
std::vector<RE::Actor*> GetVisibleActors(VM&, std::uint32_t a_stackID, StaticTag);
// The high-process actors and the player that the actor detects (and sees, with the bool).
std::vector<RE::Actor*> GetActorsDetectedBy(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor,
                                            bool a_lineOfSight);
// The high-process actors and the player that detect the actor (and see it, with the bool).
std::vector<RE::Actor*> GetActorsDetecting(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor,
                                           bool a_lineOfSight);
// Whether a high-process actor hostile to the actor (none: the player) is within the radius of it.
bool AreHostileActorsNearCustom(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor, float a_radius);
bool IsAnyCompanionTalking(VM&, std::uint32_t a_stackID, StaticTag);
// The actor the game holds as its last SLM target, when the slot holds an actor.
RE::Actor* GetLastSLMTarget(VM&, std::uint32_t a_stackID, StaticTag);

} // namespace Velmirante
