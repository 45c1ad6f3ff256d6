#pragma once

// Natives on an actor's state and movement: its movement and state flags, the game's condition
// functions for it, single game calls that start or stop its behaviour, collision, the 3D-update flags
// of its AI process, and the spacesuit helmet and its light.

#include <cstdint>

#include "Papyrus/Callback.h"
#include "RE/A/Actor.h"

namespace Velmirante {

// Flag tests: one bit of the actor's state words each; false for none.
bool IsSwimming(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
bool IsMovingForward(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
bool IsMovingBackward(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
bool IsMovingLeft(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
bool IsMovingRight(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
bool IsWalking(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
bool IsStaggered(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
bool IsInWater(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
bool IsInCombatSearch(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
bool IsMurderAlarmed(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
bool IsParalyzed(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
bool IsUnderwater(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
// False for the player and for an actor marked as not affecting the stealth meter.
bool DoesAffectStealthMeter(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
bool IsCrowdActor(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
bool HasNoCollision(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
// Sets or clears the force-sneak bit, leaving the other bits; false for none.
bool SetForceSneak(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor, bool a_forceSneak);

// The game's condition functions for the actor: -1.0 (false) for none.
float GetKnockStateEnum(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
float GetActorGunState(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
float GetMovementState(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
bool IsInVehicle(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);

// One game call each; false (Get3DUpdateFlags: -1) for none.
bool IsJumping(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
bool IsPathing(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
bool IsFloating(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
bool StopMovement(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
bool ForcePathFailure(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
bool ChangeActorProcessLevel(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor,
                             std::int32_t a_processLevel);
// The actor's collision flag; for the player the game's collision byte.
bool DisableCollision(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor, bool a_disable);
// The AI process's 3D-update flags by their low 16 bits; false (-1) without an AI process.
bool Set3DUpdateFlag(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor, std::int32_t a_flag);
bool Get3DUpdateFlag(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor, std::int32_t a_flag);
std::int32_t Get3DUpdateFlags(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);

// The spacesuit helmet: whether it shows, whether its light is on, switching the light.
bool IsSpacesuitHelmetVisible(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
bool IsSpacesuitHelmetLightOn(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
void SetHelmetLight(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor, bool a_on);

} // namespace Velmirante
