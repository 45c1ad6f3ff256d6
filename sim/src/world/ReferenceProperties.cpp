// The game's tests on one reference, its bounds functions, the animation-graph query and the calls that
// change its 3D, its physics and its model's visibility.

#include <algorithm>
#include <array>
#include <mutex>
#include <new>

#include <fmt/format.h>

#include "Areas.h"
#include "ModuleImage.h"
#include "ProcessLayout.h"
#include "RE/A/Actor.h"
#include "RE/B/BSAnimationGraphManager.h"
#include "RE/IDs.h"
#include "RE/T/TESObjectREFR.h"
#include "sim/CallRecords.h"
#include "sim/ReferenceProperties.h"
#include "sim/World.h"

namespace sim::ID::World {
// Takes its signature from the slot's declaration, so the two are not spelled out separately.
inline constexpr REL::FunctionID<decltype(RE::TESObjectREFR::kSlot_GetAnimationGraphManager)::Signature>
    ReferenceGetAnimationGraphManager{2017002};
} // namespace sim::ID::World

namespace sim::world {
namespace {

// The manager block the world makes for a reference whose model has animation graphs.
struct GraphManager
{
    // Leads from a manager back to its reference, which is how SetModelHidden finds the state to
    // record in.
    const RE::TESObjectREFR* ref{nullptr};
};

// InitReferenceProperties fills this when a reference is made. After that the calls here change
// only the effects, under g_lock; the rest is read without it.
struct PropertyState
{
    bool crimeToActivate{false};
    bool vehicle{false};
    bool vehicleSeat{false};
    // Width, length and height, in that order.
    std::array<float, 3> bounds{};
    // Null for a reference made without an animation graph.
    GraphManager* manager{nullptr};
    ReferenceProperties::Effects effects{};
};
State<PropertyState> g_properties;

std::mutex g_lock; // guards the effects and the carryable queries
std::vector<std::uint8_t> g_carryableQueries;

// The state of a reference of the world (a deleted one stays readable); stops the game for anything
// else, as the game's calls would fault.
PropertyState& StateOf(const RE::TESObjectREFR* a_ref, const char* a_call)
{
    // Null is sorted out before the lookup, so a null reference and an unknown one end in the same
    // message, which names the call and the address.
    PropertyState* state = a_ref ? g_properties.Find(a_ref) : nullptr;
    if (!state) {
        detail::Fail(fmt::format("the game's {} was handed {}, not a reference", a_call,
                                 static_cast<const void*>(a_ref)));
    }
    return *state;
}

bool IsCrimeToActivate(const RE::TESObjectREFR* a_ref)
{
    return StateOf(a_ref, "crime test").crimeToActivate;
}

bool HasVehicleKeyword(const RE::TESObjectREFR* a_ref)
{
    return StateOf(a_ref, "vehicle-keyword test").vehicle;
}

bool HasVehicleSeatKeyword(const RE::TESObjectREFR* a_ref)
{
    return StateOf(a_ref, "vehicle-seat-keyword test").vehicleSeat;
}

float GetWidth(void*, std::uint32_t, const RE::TESObjectREFR* a_ref)
{
    return StateOf(a_ref, "width function").bounds[0];
}

float GetLength(void*, std::uint32_t, const RE::TESObjectREFR* a_ref)
{
    return StateOf(a_ref, "length function").bounds[1];
}

float GetHeight(void*, std::uint32_t, const RE::TESObjectREFR* a_ref)
{
    return StateOf(a_ref, "height function").bounds[2];
}

// Logs each type asked about, whether or not it is carryable. The lock is needed for the log
// alone; the table searched afterwards is constant.
bool IsCarryableType(std::uint8_t a_type)
{
    {
        std::lock_guard guard(g_lock);
        RecordCall(g_carryableQueries, a_type);
    }
    return std::ranges::find(ReferenceProperties::kCarryableTypes, a_type) !=
           std::end(ReferenceProperties::kCarryableTypes);
}

void Update3D(RE::TESObjectREFR* a_ref)
{
    PropertyState& state = StateOf(a_ref, "3D update");
    {
        std::lock_guard guard(g_lock);
        ++state.effects.updates3D;
    }
    // The update is counted for any reference, but only an actor is passed on. The form type has
    // to be tested first because the cast down checks nothing itself, and g_lock is already
    // released when the actor code runs.
    if (RE::Actor::MatchesFormType(a_ref->formTypeCode)) {
        NoteActor3DUpdate(static_cast<const RE::Actor*>(a_ref));
    }
}

// Only records the flag it was given. The state is looked up before the lock is taken, so a bad
// reference is reported without holding it.
void InitHavok(RE::TESObjectREFR* a_ref, bool a_flag)
{
    PropertyState& state = StateOf(a_ref, "physics set-up");
    std::lock_guard guard(g_lock);
    RecordCall(state.effects.havokFlags, a_flag);
}

// A reference without animation graphs is a normal case: the answer written is null and the caller
// has to test for it. The last argument has no effect.
void GetAnimationGraphManager(RE::TESObjectREFR* a_ref, RE::BSAnimationGraphManager** a_out, bool)
{
    PropertyState& state = StateOf(a_ref, "animation-graph query");
    if (!a_out) {
        detail::Fail("the animation-graph query takes a place for its answer");
    }
    *a_out = reinterpret_cast<RE::BSAnimationGraphManager*>(state.manager);
}

void SetModelHidden(RE::BSAnimationGraphManager* a_manager, bool a_hidden)
{
    // The game sees an opaque manager pointer, but the block behind it is the GraphManager handed
    // out by GetAnimationGraphManager.
    const auto* manager = reinterpret_cast<const GraphManager*>(a_manager);
    PropertyState* state = manager ? g_properties.Find(manager->ref) : nullptr;
    // The link must hold both ways: the manager names a reference, and that reference's state
    // names this same manager. A block whose reference has since been given another manager is
    // refused.
    if (!state || state->manager != manager) {
        detail::Fail(fmt::format("the game's model-hiding call was handed {}, no animation-graph manager",
                                 static_cast<const void*>(a_manager)));
    }
    std::lock_guard guard(g_lock);
    RecordCall(state->effects.hiddenSets, a_hidden);
}

} // namespace

void InitReferenceProperties(Record& a_record, const RE::TESObjectREFR& a_ref, const ReferenceData& a_data)
{
    PropertyState& state = g_properties.Of(&a_ref);
    // Replaces the whole state, so no effects are left over from an earlier use of the same
    // address. The values go by position: the order must follow PropertyState's fields, and
    // swapping two of the flags would still compile.
    state = {a_data.crimeToActivate, a_data.vehicle, a_data.vehicleSeat, a_data.bounds, nullptr, {}};
    if (a_data.animationGraph) {
        // Allocated for the reference's record and tied to the reference from the start, as
        // SetModelHidden requires.
        state.manager = ::new (AllocateFor(a_record, sizeof(GraphManager), alignof(GraphManager),
                                           "an animation-graph manager")) GraphManager{&a_ref};
    }
}

void PlaceReferenceProperties(ModuleImage& a_image)
{
    namespace Ref = RE::ID::TESObjectREFR;
    a_image.PlaceFunction(Ref::IsCrimeToActivate, &IsCrimeToActivate);
    a_image.PlaceFunction(Ref::HasVehicleKeyword, &HasVehicleKeyword);
    a_image.PlaceFunction(Ref::HasVehicleSeatKeyword, &HasVehicleSeatKeyword);
    a_image.PlaceFunction(Ref::GetWidth, &GetWidth);
    a_image.PlaceFunction(Ref::GetLength, &GetLength);
    a_image.PlaceFunction(Ref::GetHeight, &GetHeight);
    a_image.PlaceFunction(Ref::Update3D, &Update3D);
    a_image.PlaceFunction(Ref::InitHavok, &InitHavok);
    a_image.PlaceFunction(RE::ID::TESBoundObject::IsCarryableType, &IsCarryableType);
    a_image.PlaceFunction(RE::ID::BSAnimationGraphManager::SetModelHidden, &SetModelHidden);
    a_image.PlaceFunction(ID::World::ReferenceGetAnimationGraphManager, &GetAnimationGraphManager);
    // This query is a virtual function, so besides being placed its address goes into the
    // reference class's slot. The functions above are reached by their IDs.
    SetSlot(Class::kReference, RE::TESObjectREFR::kSlot_GetAnimationGraphManager.index(),
            a_image.AddressOf(ID::World::ReferenceGetAnimationGraphManager));
}

// Clears only the shared query log. Effects are kept per reference and start empty in
// InitReferenceProperties.
void ResetReferenceProperties()
{
    std::lock_guard guard(g_lock);
    g_carryableQueries.clear();
}

} // namespace sim::world

namespace sim {

// Unlike the game's calls, this accepts a null or unknown reference and answers with empty
// effects. The copy is made while the lock is still held.
ReferenceProperties::Effects ReferenceProperties::EffectsOn(const RE::TESObjectREFR* a_ref)
{
    const world::PropertyState* state = a_ref ? world::g_properties.Find(a_ref) : nullptr;
    std::lock_guard guard(world::g_lock);
    return state ? state->effects : Effects{};
}

std::vector<std::uint8_t> ReferenceProperties::CarryableQueries()
{
    std::lock_guard guard(world::g_lock);
    return world::g_carryableQueries;
}

} // namespace sim
