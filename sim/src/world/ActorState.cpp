// Actor state: the game's condition functions on actors, its jumping, pathing and floating tests, the
// movement and process-level calls, the actor-flag setter, the 3D-update flags of AI processes, the
// animation graphs' bool variables, the helmet light and the player's collision and flashlight bytes.

#include <array>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>

#include "Areas.h"
#include "ModuleImage.h"
#include "RE/A/AIProcess.h"
#include "RE/A/Actor.h"
#include "RE/B/BSFixedString.h"
#include "RE/FormIDs.h"
#include "RE/I/IAnimationGraphManagerHolder.h"
#include "RE/IDs.h"
#include "RE/Layout.h"
#include "sim/ActorState.h"

namespace sim::world {
namespace {

using Condition = ActorState::Condition;
using Activity = ActorState::Activity;

constexpr std::uint32_t kDirectionBits = 0xF; // backward, forward, right, left
constexpr std::int32_t kHighestProcessLevel = 0;
constexpr std::int32_t kLowestProcessLevel = 3;
// One flag number for each bit of a 32-bit word; the valid numbers are 0 to 31.
constexpr std::uint32_t kActorFlagCount = 32;
constexpr const char* kHelmetLightOn = "bHelmetLightIsOn";

RE_OFFSET_CONSTANT(kGraphHolderOffset, RE::TESObjectREFR, animGraphHolder);

// What the game keeps for one actor or reference.
struct ActorEntry
{
    // Indexed by the Condition value, so its enumerators must stay below 4. An empty slot makes
    // the condition function leave the caller's result alone, which differs from a stored 0.
    std::array<std::optional<float>, 4> conditions{};
    // Indexed by the Activity value, which must stay below 3.
    std::array<bool, 3> activities{};
    // Empty until ChangeProcessLevel accepts a level for the actor.
    std::optional<std::int32_t> processLevel;
    // The transparent comparison lets lookups use a string_view without building a std::string.
    std::map<std::string, bool, std::less<>> graphBools;
};

// The two pointers lead into the module image and outlive a reset, while the counts start again
// with each new game.
struct ActorStateArea
{
    std::uint8_t* collisionOff{nullptr};
    std::uint8_t* flashlight{nullptr};
    ActorState::Calls calls{};
};
std::mutex g_lock; // over g_area and the entries of g_actors
ActorStateArea g_area;
State<ActorEntry> g_actors;
State<std::uint16_t> g_updateFlags; // by AI process

// Each condition gets its own instantiation, so each has a separate address to place in the image.
// The return value tells only whether the arguments were usable: with no stored value the function
// still returns true and does not write the result.
template <Condition kCondition>
bool ConditionFunction(const RE::TESObjectREFR* const* a_subject, const void*, const void*, float* a_result)
{
    {
        // Counted before the null checks, so rejected calls are included.
        std::lock_guard guard(g_lock);
        ++g_area.calls.conditions;
    }
    if (!a_subject || !*a_subject || !a_result) {
        return false;
    }
    std::optional<float> value;
    {
        std::lock_guard guard(g_lock);
        const ActorEntry* entry = g_actors.Find(*a_subject);
        value = entry ? entry->conditions[static_cast<std::size_t>(kCondition)] : std::nullopt;
    }
    if (value) {
        *a_result = *value;
    }
    return true;
}

// The counting lock must be released before HasActivity runs, because that takes the same
// non-recursive mutex and would otherwise deadlock.
template <Activity kActivity> bool ActivityTest(const RE::Actor* a_actor)
{
    {
        std::lock_guard guard(g_lock);
        ++g_area.calls.activityTests;
    }
    return ActorState::HasActivity(a_actor, kActivity);
}

void StopMovement(RE::Actor* a_actor, float a_speed)
{
    std::lock_guard guard(g_lock);
    ++g_area.calls.stopMovement;
    g_area.calls.lastStopSpeed = a_speed;
    // Clears just the low four direction bits: 0x1F becomes 0x10. The speed has no effect on the
    // actor and is kept only as the last one seen.
    a_actor->movementFlags &= ~kDirectionBits;
}

void ForcePathFailure(void*, std::uint32_t, RE::Actor* a_actor)
{
    {
        std::lock_guard guard(g_lock);
        ++g_area.calls.pathFailures;
    }
    // From here on the placed IsPathing test answers false, until SetActivity turns pathing on
    // again. SetActivity locks g_lock itself, hence the closed scope above.
    ActorState::SetActivity(a_actor, Activity::kPathing, false);
}

bool ChangeProcessLevel(RE::Actor* a_actor, std::int32_t a_level)
{
    std::lock_guard guard(g_lock);
    ++g_area.calls.processLevel;
    // Levels 0 to 3 are accepted. A call with -1 or 4 is counted but returns false and keeps the
    // level stored before.
    if (a_level < kHighestProcessLevel || a_level > kLowestProcessLevel) {
        return false;
    }
    g_actors.Of(a_actor).processLevel = a_level;
    return true;
}

void SetActorFlag(RE::Actor* a_actor, std::uint32_t a_flag, bool a_set)
{
    std::lock_guard guard(g_lock);
    ++g_area.calls.actorFlag;
    // Shifting a 32-bit value by 32 or more is undefined, so such numbers are counted and then
    // ignored. Flag 5 gives the bit 0x20.
    if (a_flag >= kActorFlagCount) {
        return;
    }
    const std::uint32_t bit = 1u << a_flag;
    a_actor->actorFlags = a_set ? a_actor->actorFlags | bit : a_actor->actorFlags & ~bit;
}

void Set3DUpdateFlag(RE::AIProcess* a_process, std::uint16_t a_flags)
{
    std::lock_guard guard(g_lock);
    ++g_area.calls.updateFlags;
    // Adds bits to those already set: 0x1 followed by 0x4 leaves 0x5. Clearing a bit takes
    // SetUpdateFlags, which replaces the word.
    g_updateFlags.Of(a_process) |= a_flags;
}

bool Get3DUpdateFlag(const RE::AIProcess* a_process, std::uint16_t a_flags)
{
    std::lock_guard guard(g_lock);
    ++g_area.calls.updateFlags;
    const std::uint16_t* flags = g_updateFlags.Find(a_process);
    // True when at least one requested bit is set; a process without an entry, or a request for 0,
    // gives false.
    return flags && (*flags & a_flags) != 0;
}

std::uint16_t Get3DUpdateFlags(const RE::AIProcess* a_process)
{
    std::lock_guard guard(g_lock);
    // The setter and both getters share this one counter, so it cannot tell reads from writes.
    ++g_area.calls.updateFlags;
    const std::uint16_t* flags = g_updateFlags.Find(a_process);
    return flags ? *flags : 0;
}

bool GetGraphVariableBool(const RE::IAnimationGraphManagerHolder* a_holder, const RE::BSFixedString& a_name,
                          bool* a_out)
{
    {
        std::lock_guard guard(g_lock);
        ++g_area.calls.graphReads;
    }
    if (!a_holder || !a_out) {
        return false;
    }
    // The holder is a member inside the reference, so subtracting its offset recovers the
    // reference under which the variables are stored. A holder that is not part of a TESObjectREFR
    // would lead to a wrong key.
    const auto* ref = reinterpret_cast<const RE::TESObjectREFR*>(
        reinterpret_cast<const std::byte*>(a_holder) - kGraphHolderOffset);
    const auto value = ActorState::GraphBool(ref, a_name.view());
    // An unset variable is reported as failure and the caller's output keeps its old value, unlike
    // a variable stored as false.
    if (!value) {
        return false;
    }
    *a_out = *value;
    return true;
}

std::uint64_t SetFlashlight(RE::TESObjectREFR* a_ref, bool a_on)
{
    {
        std::lock_guard guard(g_lock);
        ++g_area.calls.flashlight;
    }
    // An empty optional differs from both true and false, so the first call on a reference returns
    // 1 even when it switches the light off. Repeating the same state returns 0. The comparison
    // must come before the store below.
    const bool changed = ActorState::GraphBool(a_ref, kHelmetLightOn) != a_on;
    ActorState::SetGraphBool(a_ref, kHelmetLightOn, a_on);
    // The global byte mirrors the player's light alone; other references change only their graph
    // variable.
    if (a_ref->formID == RE::FormID::kPlayerRef) {
        *g_area.flashlight = a_on ? 1 : 0;
    }
    return changed ? 1 : 0;
}

} // namespace

void PlaceActorState(ModuleImage& a_image)
{
    using namespace RE::ID;
    a_image.PlaceFunction(ActorConditions::GetKnockState, &ConditionFunction<Condition::kKnockState>);
    a_image.PlaceFunction(ActorConditions::GetGunState, &ConditionFunction<Condition::kGunState>);
    a_image.PlaceFunction(ActorConditions::GetMovementState, &ConditionFunction<Condition::kMovementState>);
    a_image.PlaceFunction(ActorConditions::IsInVehicle, &ConditionFunction<Condition::kInVehicle>);
    a_image.PlaceFunction(ActorMovement::IsJumping, &ActivityTest<Activity::kJumping>);
    a_image.PlaceFunction(ActorMovement::IsPathing, &ActivityTest<Activity::kPathing>);
    a_image.PlaceFunction(ActorMovement::IsFloating, &ActivityTest<Activity::kFloating>);
    a_image.PlaceFunction(ActorMovement::StopMovement, &StopMovement);
    a_image.PlaceFunction(ActorMovement::ForcePathFailure, &ForcePathFailure);
    a_image.PlaceFunction(ActorMovement::ChangeProcessLevel, &ChangeProcessLevel);
    a_image.PlaceFunction(ActorMovement::SetActorFlag, &SetActorFlag);
    a_image.PlaceFunction(AIProcess::Set3DUpdateFlag, &Set3DUpdateFlag);
    a_image.PlaceFunction(AIProcess::Get3DUpdateFlag, &Get3DUpdateFlag);
    a_image.PlaceFunction(AIProcess::Get3DUpdateFlags, &Get3DUpdateFlags);
    a_image.PlaceFunction(IAnimationGraphManagerHolder::GetGraphVariableBool, &GetGraphVariableBool);
    a_image.PlaceFunction(Flashlight::SetState, &SetFlashlight);
    // ResetActorState and the byte accessors write and read through these two pointers, so placing
    // has to come before them.
    g_area.collisionOff = a_image.PlaceGlobal(ActorMovement::PlayerCollisionOff);
    g_area.flashlight = a_image.PlaceGlobal(Flashlight::State);
}

void ResetActorState()
{
    std::lock_guard guard(g_lock);
    // The right-hand side is built from the old pointers before the assignment, which keeps the
    // image addresses and sets the counts back to zero.
    g_area = ActorStateArea{.collisionOff = g_area.collisionOff, .flashlight = g_area.flashlight};
    *g_area.collisionOff = 0;
    *g_area.flashlight = 0;
}

} // namespace sim::world

namespace sim {

// Overwrites only the words that carry a value; an empty optional writes the actor's current word
// back.
void ActorState::SetWords(RE::Actor* a_actor, const Words& a_words)
{
    std::lock_guard guard(world::g_lock);
    a_actor->movementFlags = a_words.movement.value_or(a_actor->movementFlags);
    a_actor->stateFlags = a_words.state.value_or(a_actor->stateFlags);
    a_actor->alertFlags = a_words.alert.value_or(a_actor->alertFlags);
    a_actor->perceptionFlags = a_words.perception.value_or(a_actor->perceptionFlags);
    a_actor->actorFlags = a_words.flags.value_or(a_actor->actorFlags);
}

void ActorState::SetCondition(const RE::Actor* a_actor, Condition a_condition, std::optional<float> a_value)
{
    std::lock_guard guard(world::g_lock);
    world::g_actors.Of(a_actor).conditions[static_cast<std::size_t>(a_condition)] = a_value;
}

void ActorState::SetActivity(const RE::Actor* a_actor, Activity a_activity, bool a_on)
{
    std::lock_guard guard(world::g_lock);
    world::g_actors.Of(a_actor).activities[static_cast<std::size_t>(a_activity)] = a_on;
}

// Does not raise the activityTests count, so a test can look at the state without disturbing what
// it measures.
bool ActorState::HasActivity(const RE::Actor* a_actor, Activity a_activity)
{
    std::lock_guard guard(world::g_lock);
    const world::ActorEntry* entry = world::g_actors.Find(a_actor);
    return entry && entry->activities[static_cast<std::size_t>(a_activity)];
}

// An actor without an entry and one whose level was never accepted both read as empty.
std::optional<std::int32_t> ActorState::ProcessLevel(const RE::Actor* a_actor)
{
    std::lock_guard guard(world::g_lock);
    const world::ActorEntry* entry = world::g_actors.Find(a_actor);
    return entry ? entry->processLevel : std::nullopt;
}

std::uint16_t ActorState::UpdateFlags(const RE::AIProcess* a_process)
{
    std::lock_guard guard(world::g_lock);
    const std::uint16_t* flags = world::g_updateFlags.Find(a_process);
    return flags ? *flags : 0;
}

void ActorState::SetUpdateFlags(const RE::AIProcess* a_process, std::uint16_t a_flags)
{
    std::lock_guard guard(world::g_lock);
    world::g_updateFlags.Of(a_process) = a_flags;
}

// An empty value removes the variable altogether, after which GetGraphVariableBool fails for that
// name instead of reading false.
void ActorState::SetGraphBool(const RE::TESObjectREFR* a_ref, std::string_view a_name,
                              std::optional<bool> a_value)
{
    std::lock_guard guard(world::g_lock);
    auto& bools = world::g_actors.Of(a_ref).graphBools;
    if (a_value) {
        bools.insert_or_assign(std::string(a_name), *a_value);
    } else if (const auto it = bools.find(a_name); it != bools.end()) {
        // Erases through the iterator because the lookup by string_view already found the element
        // and no std::string key is needed.
        bools.erase(it);
    }
}

std::optional<bool> ActorState::GraphBool(const RE::TESObjectREFR* a_ref, std::string_view a_name)
{
    std::lock_guard guard(world::g_lock);
    const world::ActorEntry* entry = world::g_actors.Find(a_ref);
    if (!entry) {
        return std::nullopt;
    }
    const auto it = entry->graphBools.find(a_name);
    return it != entry->graphBools.end() ? std::optional<bool>(it->second) : std::nullopt;
}

std::uint8_t ActorState::PlayerCollisionOff()
{
    return *world::g_area.collisionOff;
}

// Writes only the byte in the image; the player's helmet-light variable is not touched, so the two
// can be made to disagree.
void ActorState::SetFlashlightByte(std::uint8_t a_value)
{
    *world::g_area.flashlight = a_value;
}

std::uint8_t ActorState::FlashlightByte()
{
    return *world::g_area.flashlight;
}

ActorState::Calls ActorState::CallCount()
{
    std::lock_guard guard(world::g_lock);
    return world::g_area.calls;
}

} // namespace sim
