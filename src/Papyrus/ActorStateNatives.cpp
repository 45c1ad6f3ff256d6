/*
 * Lets scripts read and change an actor's movement, alert, collision and helmet state. Many of the
 * yes/no queries test one bit in one of the actor's state words; the others call the game's
 * condition and movement functions or read animation graph variables. The setters write a state
 * word, a game byte or the actor's AI process, or hand the request to a game function. The 3D
 * update flags belong to the AI process, so those natives need an actor that currently has one.
 */
#include "Papyrus/ActorStateNatives.h"

#include "Helpers/Actors.h"
#include "RE/FormIDs.h"
#include "RE/IDs.h"

namespace Velmirante {
namespace {

using StateWord = std::uint32_t RE::Actor::*;

// The bits of the actor's state words.
constexpr std::uint32_t kMovingBackward = 0x1;
constexpr std::uint32_t kMovingForward = 0x2;
constexpr std::uint32_t kMovingRight = 0x4;
constexpr std::uint32_t kMovingLeft = 0x8;
constexpr std::uint32_t kWalking = 0x40;
constexpr std::uint32_t kSwimming = 0x400;
constexpr std::uint32_t kForceSneak = 0x8000000;
constexpr std::uint32_t kStaggered = 0x2000;
// The same value as kMovingRight, because a mask means something only together with its word. This
// one goes with alertFlags, the movement bits with movementFlags.
constexpr std::uint32_t kMurderAlarm = 0x4;
constexpr std::uint32_t kInCombatSearch = 0x4000;
constexpr std::uint32_t kInWater = 0x40000;
constexpr std::uint32_t kParalyzed = 0x80000000;
constexpr std::uint32_t kNoStealthMeter = 0x4000000;
constexpr std::uint32_t kUnderwater = 0x80000000;
// 1 << 19 is 0x80000, so this mask and kNoCollisionFlag name the same bit, once as a mask and once
// as a number.
constexpr std::uint32_t kNoCollision = 0x80000;
constexpr std::uint32_t kCrowdActor = 0x200000;

// The number of the collision flag for the game's actor-flag setter.
constexpr std::uint32_t kNoCollisionFlag = 19;
// Stands for a missing actor. It differs from 0.0, which ConditionValue can return for an actor
// that is there.
constexpr float kNoConditionValue = -1.0f;
constexpr float kInVehicle = 1.0f;
constexpr float kStoppedSpeed = 0.0f;
constexpr std::int32_t kNoUpdateFlags = -1;
constexpr std::uint32_t kUpdateFlagMask = 0xFFFF;

constexpr const char* kHelmetVisible = "bHelmetIsVisible";
constexpr const char* kHelmetLightOn = "bHelmetLightIsOn";

// The member pointer picks the word, so one helper serves all of them; a null actor reads as a
// clear bit. With movementFlags at 0x42, walking (0x40) and moving forward (0x2) are true and
// moving left (0x8) is false.
bool HasBit(const RE::Actor* a_actor, StateWord a_word, std::uint32_t a_mask)
{
    return a_actor && (a_actor->*a_word & a_mask) != 0;
}

// Reads the actor without a null check, so callers must test the pointer first.
bool IsPlayer(const RE::Actor* a_actor)
{
    return a_actor->formID == RE::FormID::kPlayerRef;
}

// The value the game's condition function writes for the actor; 0.0 when it writes none.
float ConditionValue(const RE::Actor* a_actor, const REL::FunctionID<RE::ID::ActorConditions::Function>& a_fn)
{
    // The game function takes the address of a reference pointer. The actor pointer is therefore
    // converted into a local of that type first, since the address of an actor pointer would not
    // convert.
    const RE::TESObjectREFR* subject = a_actor;
    float result = 0.0f;
    a_fn(&subject, nullptr, nullptr, &result);
    return result;
}

// Going through unsigned keeps the bit pattern of negative numbers: -1 becomes 0xFFFFFFFF and then
// 0xFFFF, and 0x12345 becomes 0x2345.
std::uint16_t LowBits(std::int32_t a_flag)
{
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(a_flag) & kUpdateFlagMask);
}

} // namespace

bool IsSwimming(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    return HasBit(a_actor, &RE::Actor::movementFlags, kSwimming);
}

bool IsMovingForward(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    return HasBit(a_actor, &RE::Actor::movementFlags, kMovingForward);
}

bool IsMovingBackward(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    return HasBit(a_actor, &RE::Actor::movementFlags, kMovingBackward);
}

bool IsMovingLeft(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    return HasBit(a_actor, &RE::Actor::movementFlags, kMovingLeft);
}

bool IsMovingRight(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    return HasBit(a_actor, &RE::Actor::movementFlags, kMovingRight);
}

bool IsWalking(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    return HasBit(a_actor, &RE::Actor::movementFlags, kWalking);
}

bool IsStaggered(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    return HasBit(a_actor, &RE::Actor::stateFlags, kStaggered);
}

bool IsInWater(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    return HasBit(a_actor, &RE::Actor::alertFlags, kInWater);
}

bool IsInCombatSearch(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    return HasBit(a_actor, &RE::Actor::alertFlags, kInCombatSearch);
}

bool IsMurderAlarmed(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    return HasBit(a_actor, &RE::Actor::alertFlags, kMurderAlarm);
}

bool IsParalyzed(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    return HasBit(a_actor, &RE::Actor::alertFlags, kParalyzed);
}

// Uses another word than IsInWater, so the two answers are read independently.
bool IsUnderwater(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    return HasBit(a_actor, &RE::Actor::perceptionFlags, kUnderwater);
}

// The bit means "no stealth meter", so the answer is inverted. The null test must come first:
// HasBit gives false for a null actor, which the inversion would turn into true.
bool DoesAffectStealthMeter(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    if (!a_actor || IsPlayer(a_actor)) {
        return false;
    }
    return !HasBit(a_actor, &RE::Actor::perceptionFlags, kNoStealthMeter);
}

bool IsCrowdActor(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    return HasBit(a_actor, &RE::Actor::actorFlags, kCrowdActor);
}

bool HasNoCollision(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    return HasBit(a_actor, &RE::Actor::actorFlags, kNoCollision);
}

// The result says only that there was an actor to write to, not whether the bit changed.
bool SetForceSneak(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor, bool a_forceSneak)
{
    if (!a_actor) {
        return false;
    }
    // a plain read, modify and write of the game's word, as the game's own code does it
    if (a_forceSneak) {
        // Touches one bit and leaves the others: 0x42 becomes 0x8000042, and clearing it gives
        // 0x42 again.
        a_actor->movementFlags |= kForceSneak;
    } else {
        a_actor->movementFlags &= ~kForceSneak;
    }
    return true;
}

float GetKnockStateEnum(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    return a_actor ? ConditionValue(a_actor, RE::ID::ActorConditions::GetKnockState) : kNoConditionValue;
}

float GetActorGunState(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    return a_actor ? ConditionValue(a_actor, RE::ID::ActorConditions::GetGunState) : kNoConditionValue;
}

float GetMovementState(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    return a_actor ? ConditionValue(a_actor, RE::ID::ActorConditions::GetMovementState) : kNoConditionValue;
}

bool IsInVehicle(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    // An exact comparison, so the 0.0 left when the game writes nothing counts as not being in a
    // vehicle.
    return a_actor && ConditionValue(a_actor, RE::ID::ActorConditions::IsInVehicle) == kInVehicle;
}

bool IsJumping(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    return a_actor && RE::ID::ActorMovement::IsJumping(a_actor);
}

bool IsPathing(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    return a_actor && RE::ID::ActorMovement::IsPathing(a_actor);
}

bool IsFloating(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    return a_actor && RE::ID::ActorMovement::IsFloating(a_actor);
}

// True means that the request was passed to the game, not that the actor has come to rest.
bool StopMovement(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    if (!a_actor) {
        return false;
    }
    RE::ID::ActorMovement::StopMovement(a_actor, kStoppedSpeed);
    return true;
}

bool ForcePathFailure(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    if (!a_actor) {
        return false;
    }
    RE::ID::ActorMovement::ForcePathFailure(nullptr, 0, a_actor);
    return true;
}

// Unlike StopMovement, this returns the game function's own answer; false can also mean a null
// actor.
bool ChangeActorProcessLevel(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor, std::int32_t a_processLevel)
{
    return a_actor && RE::ID::ActorMovement::ChangeProcessLevel(a_actor, a_processLevel);
}

// Takes one of two routes: other actors go through the game's flag setter, while for the player a
// single global byte is written.
bool DisableCollision(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor, bool a_disable)
{
    if (!a_actor) {
        return false;
    }
    if (!IsPlayer(a_actor)) {
        RE::ID::ActorMovement::SetActorFlag(a_actor, kNoCollisionFlag, a_disable);
        return true;
    }
    // the player's collision is the game's byte, not an actor flag
    *RE::ID::ActorMovement::PlayerCollisionOff.get() = a_disable ? 1 : 0;
    return true;
}

// Needs a non-negative flag and an actor with a current AI process, and returns false otherwise.
// Only the low 16 bits are passed on, so 0x10001 sets the same flag as 1.
bool Set3DUpdateFlag(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor, std::int32_t a_flag)
{
    if (!a_actor || a_flag < 0 || !a_actor->currentProcess) {
        return false;
    }
    RE::ID::AIProcess::Set3DUpdateFlag(a_actor->currentProcess, LowBits(a_flag));
    return true;
}

bool Get3DUpdateFlag(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor, std::int32_t a_flag)
{
    // a negative flag is not refused: -1 tests every one of the 16 bits
    return a_actor && a_actor->currentProcess &&
           RE::ID::AIProcess::Get3DUpdateFlag(a_actor->currentProcess, LowBits(a_flag));
}

// With -1 for a missing actor or process, 0 is left to mean that no flag is set.
std::int32_t Get3DUpdateFlags(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    if (!a_actor || !a_actor->currentProcess) {
        return kNoUpdateFlags;
    }
    return RE::ID::AIProcess::Get3DUpdateFlags(a_actor->currentProcess);
}

bool IsSpacesuitHelmetVisible(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    return GetGraphVariableBool(a_actor, kHelmetVisible);
}

// The helmet is checked before its light, because the helmet light variable counts only while a
// helmet is visible.
bool IsSpacesuitHelmetLightOn(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    if (!a_actor) {
        return false;
    }
    if (!GetGraphVariableBool(a_actor, kHelmetVisible)) {
        // without a helmet the player's light is the flashlight; nobody else has one
        return IsPlayer(a_actor) && IsFlashlightOn();
    }
    return GetGraphVariableBool(a_actor, kHelmetLightOn);
}

// Passes the request to the flashlight helper for the given actor, whether or not a helmet is
// visible, and reports nothing back.
void SetHelmetLight(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor, bool a_on)
{
    SetFlashlightState(a_actor, a_on);
}

} // namespace Velmirante
