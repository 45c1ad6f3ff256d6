#pragma once

// Actor state: the game's condition functions on actors, its movement and process calls, the actor-flag
// setter, the player's collision byte, the helmet's flashlight and the animation-graph variables.

#include <cstdint>

#include "REL/Function.h"

namespace RE {
class AIProcess;
class Actor;
class BSFixedString;
class IAnimationGraphManagerHolder;
class TESObjectREFR;
} // namespace RE

namespace RE::ID {

namespace ActorConditions {
// The game's condition functions: each writes its value for the subject the slot holds to the result.
using Function = bool(const RE::TESObjectREFR* const* subject, const void* param1, const void* param2,
                      float* result);
inline constexpr REL::FunctionID<Function> GetKnockState{108758};
inline constexpr REL::FunctionID<Function> GetGunState{108590};
inline constexpr REL::FunctionID<Function> GetMovementState{108732};
// 1.0 while the actor is in a vehicle.
inline constexpr REL::FunctionID<Function> IsInVehicle{2157099};
} // namespace ActorConditions

namespace ActorMovement {
inline constexpr REL::FunctionID<bool(const RE::Actor* actor)> IsJumping{150985};
inline constexpr REL::FunctionID<bool(const RE::Actor* actor)> IsPathing{151001};
inline constexpr REL::FunctionID<bool(const RE::Actor* actor)> IsFloating{150972};
inline constexpr REL::FunctionID<void(RE::Actor* actor, float speed)> StopMovement{151365};
// The game's script function.
inline constexpr REL::FunctionID<void(void* vm, std::uint32_t stackID, RE::Actor* actor)> ForcePathFailure{
    110477};
// True when the game moved the actor to the process level.
inline constexpr REL::FunctionID<bool(RE::Actor* actor, std::int32_t level)> ChangeProcessLevel{150499};
// Sets or clears the actor flag of that number (19: collision off).
inline constexpr REL::FunctionID<void(RE::Actor* actor, std::uint32_t flag, bool set)> SetActorFlag{85292};
// 1 while the player's collision is off.
inline constexpr REL::DataID<std::uint8_t> PlayerCollisionOff{866312};
} // namespace ActorMovement

namespace AIProcess {
// The process's 16-bit 3D-update flags.
inline constexpr REL::FunctionID<void(RE::AIProcess* process, std::uint16_t flags)> Set3DUpdateFlag{152933};
inline constexpr REL::FunctionID<bool(const RE::AIProcess* process, std::uint16_t flags)> Get3DUpdateFlag{
    152814};
inline constexpr REL::FunctionID<std::uint16_t(const RE::AIProcess* process)> Get3DUpdateFlags{152824};
} // namespace AIProcess

namespace Flashlight {
// 1 while the player's flashlight is on.
inline constexpr REL::DataID<std::uint8_t> State{881141};
// Switches the reference's helmet light.
inline constexpr REL::FunctionID<std::uint64_t(RE::TESObjectREFR* ref, bool on)> SetState{153762};
} // namespace Flashlight

namespace IAnimationGraphManagerHolder {
// True when the graphs have the variable; out receives its value then.
inline constexpr REL::FunctionID<bool(const RE::IAnimationGraphManagerHolder* holder,
                                      const RE::BSFixedString& name, bool* out)>
    GetGraphVariableBool{118424};
} // namespace IAnimationGraphManagerHolder

} // namespace RE::ID
