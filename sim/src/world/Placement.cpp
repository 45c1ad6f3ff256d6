// Placement: the new-reference request, its initialiser, the create-reference call and the temporary
// mark.

#include "sim/Placement.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>

#include <fmt/format.h>

#include "Areas.h"
#include "ModuleImage.h"
#include "ProcessLayout.h"
#include "RE/IDs.h"
#include "RE/N/NewReferenceRequest.h"
#include "RE/T/TESObjectCELL.h"
#include "RE/T/TESObjectREFR.h"
#include "RE/T/TESWorldSpace.h"
#include "sim/CallRecords.h"
#include "sim/DataHandler.h"
#include "sim/GameHeap.h"
#include "sim/World.h"

namespace sim {
namespace world {
namespace {

namespace IDs = RE::ID::Placement;

// Plays the game's side of placing a new reference and records what was asked of it. A request
// passes through InitRequest, which checks it, stores its fields and leaves a mark;
// CreateReference accepts only a marked request, logs it and makes the reference in the world,
// unless an outcome set for that call says otherwise. SetTemporary then changes one bit of a
// reference. The records sit in one state object behind a mutex, which the functions of namespace
// placement read and steer and ResetPlacement clears.
constexpr std::size_t kRequestSlots = 8;
constexpr std::uint64_t kInitialised = 0x5145524E49505653; // the initialiser's mark at 0xA0
constexpr std::uint8_t kTemporaryBit = 0x01;

// What the initialiser writes into a request (the game's own layout is its business).
struct RequestFields
{
    const RE::TESForm* form;       // 10
    RE::NiPoint3 position;         // 18
    RE::NiPoint3 rotation;         // 24
    RE::TESObjectCELL* cell;       // 30
    RE::TESWorldSpace* worldSpace; // 38
};
constexpr std::size_t kFieldsAt = 0x10;
constexpr std::size_t kMarkAt = 0xA0;

// What the area keeps for one game; a new game replaces it whole.
struct PlacementGame
{
    std::vector<placement::Request> requests;
    // Holds the references made and kept; one deleted for a stale handle is not added.
    std::vector<RE::TESObjectREFR*> created;
    // Keyed by the number of the creation call, counted from 1.
    std::map<std::size_t, placement::Outcome> outcomes;
    std::size_t creations{0};
    std::size_t setTemporaryCalls{0};
    bool temporaryIgnored{false};
};

// The mutex stays outside the base, so a reset can assign a fresh PlacementGame while the lock is
// held.
struct PlacementState : PlacementGame
{
    std::mutex lock;
};

PlacementState& TheState()
{
    // never destroyed: game functions may run while the process ends
    static auto* state = new PlacementState();
    return *state;
}

std::byte* BytesOf(RE::NewReferenceRequest* a_request)
{
    return reinterpret_cast<std::byte*>(a_request);
}

void Check(bool a_holds, std::string_view a_what)
{
    if (!a_holds) {
        detail::Fail(fmt::format("the game's request initialiser: {}", a_what));
    }
}

RE::NewReferenceRequest* InitRequest(RE::NewReferenceRequest* a_request, RE::TESForm* a_form,
                                     const RE::NiPoint3* a_position, const RE::NiPoint3* a_rotation,
                                     RE::TESObjectCELL* a_cell, RE::TESWorldSpace* a_worldSpace, void* a_arg7,
                                     void* a_arg8, void* a_arg9, bool a_arg10, bool a_arg11, void* a_arg12,
                                     void* a_arg13, bool a_arg14, bool a_arg15, bool a_arg16, bool a_arg17)
{
    // Comes before the checks that read through the pointer; they rely on Fail not returning.
    Check(a_request != nullptr, "no request");
    Check(reinterpret_cast<std::uintptr_t>(a_request->vtable) ==
              ModuleImage::Get().AddressOf(RE::NewReferenceRequest::kVtable),
          "the request does not carry the request's virtual table");
    const std::byte* bytes = BytesOf(a_request);
    // A request that was already initialised is refused here too, because its mark lies inside
    // this range.
    Check(std::all_of(bytes + RE::NewReferenceRequest::kClearedBegin,
                      bytes + RE::NewReferenceRequest::kClearedEnd,
                      [](std::byte a_byte) { return a_byte == std::byte{0}; }),
          "bytes 0x10 to 0xA7 of the request are not zero");
    Check(a_form && a_position && a_rotation, "no form, position or rotation");
    Check(!a_arg7 && !a_arg8 && !a_arg9 && !a_arg12 && !a_arg13, "arguments 7, 8, 9, 12 and 13 are not none");
    Check(!a_arg10 && a_arg11 && !a_arg14 && !a_arg15 && !a_arg16 && !a_arg17,
          "arguments 10 to 17 are not false, true, none, none, false, false, false, false");
    // Position and rotation are copied by value, so the request does not depend on the caller's
    // vectors afterwards.
    const RequestFields fields{a_form, *a_position, *a_rotation, a_cell, a_worldSpace};
    std::memcpy(BytesOf(a_request) + kFieldsAt, &fields, sizeof(fields));
    std::memcpy(BytesOf(a_request) + kMarkAt, &kInitialised, sizeof(kInitialised));
    return a_request;
}

void CreateReference(RE::TESDataHandler* a_dataHandler, std::uint32_t* a_handle,
                     RE::NewReferenceRequest* a_request)
{
    if (!a_dataHandler || a_dataHandler != DataHandler::Get()) {
        detail::Fail("the create-reference call is made on something other than the data handler");
    }
    if (!a_handle || *a_handle != 0) {
        detail::Fail("the create-reference call takes a handle set to 0");
    }
    // Stays 0 for a null request, so the one comparison below turns away both a missing and an
    // uninitialised request.
    std::uint64_t mark = 0;
    if (a_request) {
        std::memcpy(&mark, BytesOf(a_request) + kMarkAt, sizeof(mark));
    }
    if (mark != kInitialised) {
        detail::Fail("the create-reference call takes a request the game has initialised");
    }
    RequestFields fields{};
    std::memcpy(&fields, BytesOf(a_request) + kFieldsAt, sizeof(fields));

    auto& state = TheState();
    placement::Outcome outcome = placement::Outcome::kMade;
    std::uint32_t id = 0;
    {
        std::lock_guard guard(state.lock);
        // Recorded before the outcome is looked up, so calls that yield no handle are listed and
        // counted as well.
        RecordCall(state.requests, {fields.form, fields.position, fields.rotation, fields.cell,
                                    fields.worldSpace, a_request->requestFlag, HeapLedger::Holds(a_request)});
        ++state.creations;
        // The counter has already gone up, so an outcome set for call 1 meets the first creation
        // after a reset.
        if (const auto it = state.outcomes.find(state.creations); it != state.outcomes.end()) {
            outcome = it->second;
        }
        // Numbered by the references kept so far: with two in created, the next id is
        // kFirstCreatedID + 2.
        id = placement::kFirstCreatedID + static_cast<std::uint32_t>(state.created.size());
    }
    if (outcome == placement::Outcome::kNoHandle) {
        // The caller's handle keeps the 0 it came with, and no reference is made.
        return;
    }
    // A world space takes precedence: its persistent cell is used and the request's own cell is
    // ignored.
    RE::TESObjectCELL* cell = fields.worldSpace ? fields.worldSpace->persistentCell : fields.cell;
    auto& world = World::Get();
    RE::TESObjectREFR* ref = world.AddReference(
        const_cast<RE::TESForm*>(fields.form),
        {.id = id, .position = {fields.position.x, fields.position.y, fields.position.z}, .cell = cell});
    *a_handle = world.HandleOf(ref);
    // The handle was written before the deletion, so the caller is left holding one whose
    // reference has been deleted.
    if (outcome == placement::Outcome::kStaleHandle) {
        world.Delete(ref);
        return;
    }
    std::lock_guard guard(state.lock);
    state.created.push_back(ref);
}

void SetTemporary(RE::TESObjectREFR* a_ref, bool a_temporary)
{
    if (!a_ref) {
        detail::Fail("the set-temporary call takes a reference");
    }
    auto& state = TheState();
    {
        std::lock_guard guard(state.lock);
        ++state.setTemporaryCalls;
        // The call is counted even when it is ignored; only the flag change is skipped.
        if (state.temporaryIgnored) {
            return;
        }
    }
    // script threads may mark one reference at once: the bit changes by one atomic operation, so
    // neither the other marks nor the other bits of the byte are lost
    std::atomic_ref flags(a_ref->changeFlags);
    if (a_temporary) {
        flags.fetch_or(kTemporaryBit);
    } else {
        // The complement is computed as an int; the cast brings it back to the byte 0xFE, which
        // clears bit 0 and keeps the other seven.
        flags.fetch_and(static_cast<std::uint8_t>(~kTemporaryBit));
    }
}

} // namespace

void PlacePlacement(ModuleImage& a_image)
{
    // Every slot gets the same address. InitRequest compares the address of the table and calls
    // none of its slots.
    const std::vector<std::uintptr_t> slots(kRequestSlots, a_image.AddressOf(ID::World::UnexpectedSlots));
    a_image.PlaceVtable(IDs::RequestVtable, slots);
    a_image.PlaceFunction(IDs::InitRequest, &InitRequest);
    a_image.PlaceFunction(IDs::CreateReference, &CreateReference);
    a_image.PlaceFunction(IDs::SetTemporary, &SetTemporary);
}

void ResetPlacement()
{
    auto& state = TheState();
    std::lock_guard guard(state.lock);
    // Assigns only the base part, leaving the held mutex alone. The call count returns to 0 and
    // planned outcomes are dropped, so they have to be set after the reset.
    static_cast<PlacementGame&>(state) = PlacementGame{};
}

} // namespace world

std::vector<placement::Request> placement::Requests()
{
    auto& state = world::TheState();
    std::lock_guard guard(state.lock);
    // Returns a copy made under the lock, so later calls do not change the caller's list.
    return state.requests;
}

void placement::SetOutcome(std::size_t a_call, Outcome a_outcome)
{
    auto& state = world::TheState();
    std::lock_guard guard(state.lock);
    // Setting the same call again replaces its outcome. An entry for call 0 is never met, as
    // counting starts at 1.
    state.outcomes[a_call] = a_outcome;
}

std::vector<RE::TESObjectREFR*> placement::Created()
{
    auto& state = world::TheState();
    std::lock_guard guard(state.lock);
    return state.created;
}

std::size_t placement::SetTemporaryCalls()
{
    auto& state = world::TheState();
    std::lock_guard guard(state.lock);
    return state.setTemporaryCalls;
}

void placement::SetTemporaryIgnored(bool a_ignored)
{
    auto& state = world::TheState();
    std::lock_guard guard(state.lock);
    state.temporaryIgnored = a_ignored;
}

} // namespace sim
