// Eye tracking: scene-graph nodes with counts, target nodes, the player-eye object, face controllers and
// the game's eye-tracking and face-archetype calls.

#include <atomic>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <vector>

#include <fmt/format.h>

#include "Areas.h"
#include "GameIDs.h"
#include "ModuleImage.h"
#include "ProcessLayout.h"
#include "RE/A/AIProcess.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSKeyword.h"
#include "RE/B/BSFixedString.h"
#include "RE/H/HighProcessData.h"
#include "RE/IDs.h"
#include "RE/N/NiRefObject.h"
#include "RE/P/PlayerEyeObject.h"
#include "sim/CallRecords.h"
#include "sim/EyeTracking.h"
#include "sim/Faces.h"

namespace sim::world {
namespace {

// Kept per node address. Entries are not removed when a node is deleted, so the count can still be
// read afterwards.
struct NodeState
{
    std::size_t destroyed{0};
};

// What the area keeps for one game; a new game replaces it whole.
struct EyeTrackingGame
{
    // Kept apart from the game's global, so that the global can be set to null and later restored
    // to the same object.
    RE::PlayerEyeObject* object{nullptr};
    std::map<const void*, NodeState> nodes;
    std::map<const void*, RE::NiNode*> targetNodes; // by actor
    std::map<const void*, void*> controllers;       // by actor
    // Holds the exceptions only: an actor not listed here can get a controller. trackingOff works
    // the same way, so an actor nobody has switched counts as tracking.
    std::set<const void*> withoutController;
    std::map<const void*, const RE::NiNode*> eyeTargets; // by actor
    std::set<const void*> trackingOff;
    bool archetypeAccepted{true};
    std::vector<EyeTracking::Call> calls;
    std::size_t controllerLookups{0};
};

// Adds to the per-game state what must outlive a game. A reset assigns only the base part, which
// leaves the mutex and the placed variable untouched.
struct EyeTrackingArea : EyeTrackingGame
{
    // Guards the per-game state. It is not recursive, so code holding it must not call Remember,
    // MakeNode or GetFaceControllerCall, which lock it themselves.
    std::mutex lock;
    RE::PlayerEyeObject** variable{nullptr}; // placed once
};

EyeTrackingArea& TheArea()
{
    // never destroyed: game functions may run while the process ends
    static EyeTrackingArea* area = new EyeTrackingArea();
    return *area;
}

// Takes the lock itself. The game functions below therefore call it before they lock, or after
// their own guarded block has closed.
void Remember(EyeTracking::Call a_call)
{
    auto& area = TheArea();
    std::lock_guard guard(area.lock);
    RecordCall(area.calls, std::move(a_call));
}

// Makes a node with the given starting count and registers it with a destroyed count of zero. Its
// vtable is the one PlaceEyeTracking puts into the image, so a virtual delete on the node arrives
// in NodeDeleteThis.
RE::NiNode* MakeNode(std::uint32_t a_count)
{
    auto* node = ::new (Allocate(sizeof(RE::NiNode), alignof(RE::NiNode), "a scene-graph node")) RE::NiNode{};
    node->vtable = reinterpret_cast<void*>(ModuleImage::Get().AddressOf(ID::EyeTracking::NodeVtable));
    node->refCount = a_count;
    auto& area = TheArea();
    std::lock_guard guard(area.lock);
    area.nodes[node] = {};
    return node;
}

// ---- the game's functions ----

void NodeUnexpected(RE::NiRefObject* a_node)
{
    detail::Fail(fmt::format("unexpected virtual call: slot 0 of the scene-graph node at {}",
                             static_cast<const void*>(a_node)));
}

// The node stays readable: the world frees its nodes when it is reset.
void NodeDeleteThis(RE::NiRefObject* a_node)
{
    // Only counts the deletion. A node deleted twice shows 2 in Destroyed instead of touching
    // freed memory.
    auto& area = TheArea();
    std::lock_guard guard(area.lock);
    ++area.nodes[a_node].destroyed;
}

// Returns the actor's controller and creates it on first request, so later lookups for the same
// actor get the same pointer.
RE::FaceAnimationController* GetFaceControllerCall(const RE::AIProcess* a_process, const RE::Actor* a_actor)
{
    auto& area = TheArea();
    {
        std::lock_guard guard(area.lock);
        // Counted before any early return, so lookups that end in null are included.
        ++area.controllerLookups;
        // The exclusion is checked before the stored controllers. An actor whose controller was
        // hidden gets the same pointer back once it is made present again.
        if (!a_process || area.withoutController.contains(a_actor)) {
            return nullptr;
        }
        if (const auto it = area.controllers.find(a_actor); it != area.controllers.end()) {
            return static_cast<RE::FaceAnimationController*>(it->second);
        }
    }
    // The guarded block has ended here, so the allocation runs without the area's lock.
    void* controller = Allocate(0x10, 16, "a face controller");
    std::lock_guard guard(area.lock);
    area.controllers[a_actor] = controller;
    return static_cast<RE::FaceAnimationController*>(controller);
}

void SetEyeTargetCall(RE::HighProcessData* a_record, RE::Actor* a_actor, RE::NiNode* a_node,
                      RE::FaceAnimationController* a_controller)
{
    Remember({.kind = EyeTracking::Call::Kind::kSetTarget,
              .actor = a_actor,
              .process = a_record,
              .node = a_node,
              .controller = a_controller});
    auto& area = TheArea();
    std::lock_guard guard(area.lock);
    // A null node is stored as well; EyeTarget then returns null, just as it does for an actor
    // with no entry.
    area.eyeTargets[a_actor] = a_node;
}

void SetEyeTrackingActiveCall(RE::AIProcess* a_process, bool a_active, RE::Actor* a_actor)
{
    Remember({.kind = EyeTracking::Call::Kind::kSwitch,
              .actor = a_actor,
              .process = a_process,
              .active = a_active});
    auto& area = TheArea();
    std::lock_guard guard(area.lock);
    if (a_active) {
        area.trackingOff.erase(a_actor);
    } else {
        area.trackingOff.insert(a_actor);
    }
}

void ClearEyeTrackingCall(RE::AIProcess* a_process, RE::Actor* a_actor)
{
    Remember({.kind = EyeTracking::Call::Kind::kClear, .actor = a_actor, .process = a_process});
    auto& area = TheArea();
    std::lock_guard guard(area.lock);
    // Drops the target only. Whether tracking is switched on for the actor stays as it was.
    area.eyeTargets.erase(a_actor);
}

// Looks up the node set through SetTargetNode and hands it out as a counted reference. An actor
// without one leaves a_out unchanged.
void GetEyeTargetNodeCall(const RE::Actor* a_target, RE::NiRefPointer<RE::NiNode>* a_out)
{
    RE::NiNode* node = nullptr;
    {
        auto& area = TheArea();
        std::lock_guard guard(area.lock);
        if (const auto it = area.targetNodes.find(a_target); it != area.targetNodes.end()) {
            node = it->second;
        }
    }
    // Recorded even when no node was found or a_out cannot take it, so the record shows what the
    // lookup found and not what was handed out.
    Remember({.kind = EyeTracking::Call::Kind::kTargetNode, .actor = a_target, .node = node});
    // Only an empty pointer is filled. Overwriting a held node would lose the reference counted
    // for it.
    if (node && a_out && !a_out->ptr) {
        // The new holder is counted before the pointer is stored: a node added with count 1 stands
        // at 2 after this call.
        std::atomic_ref<std::uint32_t>(node->refCount).fetch_add(1, std::memory_order_relaxed);
        a_out->ptr = node;
    }
}

// The result depends only on the switch set by SetArchetypeAccepted. An actor without a face-morph
// block still gets true, but no name is written.
bool SetFaceAnimArchetypeCall(RE::AIProcess* a_process, RE::Actor* a_actor,
                              const RE::BSFixedString* a_archetype)
{
    const std::string name = a_archetype ? a_archetype->c_str() : "";
    Remember({.kind = EyeTracking::Call::Kind::kArchetype,
              .actor = a_actor,
              .process = a_process,
              .archetype = name});
    bool accepted = false;
    {
        auto& area = TheArea();
        std::lock_guard guard(area.lock);
        accepted = area.archetypeAccepted;
    }
    // SetArchetype fails for an actor without a morph block, so the block is checked first. Both
    // calls run after the area's lock is released.
    if (accepted && Faces::MorphBlock(a_actor)) {
        Faces::SetArchetype(a_actor, name);
    }
    return accepted;
}

} // namespace

// Must run before ResetEyeTracking, which writes through the variable stored here.
void PlaceEyeTracking(ModuleImage& a_image)
{
    auto& area = TheArea();
    area.variable = a_image.PlaceGlobal(RE::ID::PlayerEyeObject::Singleton);
    // Both slots are filled before the table is placed: slot 0 reports an unexpected call, the
    // other counts deletions.
    std::uintptr_t slots[2]{};
    a_image.PlaceSlot(slots, ID::EyeTracking::kSlot_Unexpected, ID::EyeTracking::NodeUnexpected,
                      &NodeUnexpected);
    a_image.PlaceSlot(slots, RE::NiRefObject::kSlot_DeleteThis, ID::EyeTracking::NodeDeleteThis,
                      &NodeDeleteThis);
    a_image.PlaceVtable(ID::EyeTracking::NodeVtable, slots);
    a_image.PlaceFunction(RE::ID::AIProcess::GetFaceController, &GetFaceControllerCall);
    a_image.PlaceFunction(RE::ID::AIProcess::SetEyeTarget, &SetEyeTargetCall);
    a_image.PlaceFunction(RE::ID::AIProcess::SetEyeTrackingActive, &SetEyeTrackingActiveCall);
    a_image.PlaceFunction(RE::ID::AIProcess::ClearEyeTracking, &ClearEyeTrackingCall);
    a_image.PlaceFunction(RE::ID::AIProcess::SetFaceAnimArchetype, &SetFaceAnimArchetypeCall);
    a_image.PlaceFunction(RE::ID::Actor::GetEyeTargetNode, &GetEyeTargetNodeCall);
}

// Starts a new game in two locked steps. The state is emptied first; then, if a heap is available,
// a new player-eye object is built and published.
void ResetEyeTracking()
{
    auto& area = TheArea();
    {
        std::lock_guard guard(area.lock);
        // The cast limits the assignment to the per-game base; the area as a whole could not be
        // assigned, because a mutex is not assignable.
        static_cast<EyeTrackingGame&>(area) = EyeTrackingGame{};
        *area.variable = nullptr;
    }
    // Without a heap the game starts with no player-eye object, and the global stays null.
    if (!HeapAvailable()) {
        return;
    }
    auto* object =
        ::new (Allocate(sizeof(RE::PlayerEyeObject), alignof(RE::PlayerEyeObject), "the player-eye object"))
            RE::PlayerEyeObject{};
    // MakeNode takes the area's lock, so this has to run between the two guarded parts; inside
    // either one it would lock the mutex twice.
    object->eyeNode = MakeNode(1);
    std::lock_guard guard(area.lock);
    area.object = object;
    *area.variable = object;
}

} // namespace sim::world

namespace sim {

RE::NiNode* EyeTracking::AddNode(std::uint32_t a_sceneCount)
{
    return world::MakeNode(a_sceneCount);
}

// Reads atomically because GetEyeTargetNodeCall raises the same count through an atomic_ref.
std::uint32_t EyeTracking::NodeCount(const RE::NiNode* a_node)
{
    return std::atomic_ref<const std::uint32_t>(a_node->refCount).load();
}

std::size_t EyeTracking::Destroyed(const RE::NiNode* a_node)
{
    auto& area = world::TheArea();
    std::lock_guard guard(area.lock);
    // Uses find so that asking about an unknown node gives 0 without adding an entry.
    const auto it = area.nodes.find(a_node);
    return it != area.nodes.end() ? it->second.destroyed : 0;
}

void EyeTracking::SetTargetNode(const RE::Actor* a_actor, RE::NiNode* a_node)
{
    auto& area = world::TheArea();
    std::lock_guard guard(area.lock);
    area.targetNodes[a_actor] = a_node;
}

RE::NiNode* EyeTracking::PlayerEyeNode()
{
    auto& area = world::TheArea();
    std::lock_guard guard(area.lock);
    // Reads the kept object, not the game's global, so the node is still returned while the player
    // eye is set as not present.
    return area.object ? area.object->eyeNode : nullptr;
}

void EyeTracking::SetPlayerEyePresent(bool a_present)
{
    auto& area = world::TheArea();
    std::lock_guard guard(area.lock);
    *area.variable = a_present ? area.object : nullptr;
}

void EyeTracking::SetFaceControllerPresent(const RE::Actor* a_actor, bool a_present)
{
    auto& area = world::TheArea();
    std::lock_guard guard(area.lock);
    if (a_present) {
        area.withoutController.erase(a_actor);
    } else {
        area.withoutController.insert(a_actor);
    }
}

// Goes through the game's own lookup, so it can create the controller, and it returns null for an
// actor without a process. The actor itself must not be null.
const void* EyeTracking::FaceControllerOf(const RE::Actor* a_actor)
{
    auto& area = world::TheArea();
    // The lambda limits the guard to this read; the lookup that follows takes the lock again.
    const std::size_t lookups = [&] {
        std::lock_guard guard(area.lock);
        return area.controllerLookups;
    }();
    const void* controller = world::GetFaceControllerCall(a_actor->currentProcess, a_actor);
    std::lock_guard guard(area.lock);
    area.controllerLookups = lookups; // the world's own look is not the game's
    return controller;
}

void EyeTracking::SetArchetypeAccepted(bool a_accepted)
{
    auto& area = world::TheArea();
    std::lock_guard guard(area.lock);
    area.archetypeAccepted = a_accepted;
}

// Writes the actor's field directly: no call is recorded and the area's state is not involved.
void EyeTracking::SetSpeakingArchetype(RE::Actor* a_actor, RE::BGSKeyword* a_keyword)
{
    a_actor->speakingAnimArchetype = a_keyword;
}

const RE::NiNode* EyeTracking::EyeTarget(const RE::Actor* a_actor)
{
    auto& area = world::TheArea();
    std::lock_guard guard(area.lock);
    const auto it = area.eyeTargets.find(a_actor);
    return it != area.eyeTargets.end() ? it->second : nullptr;
}

bool EyeTracking::EyeTrackingActive(const RE::Actor* a_actor)
{
    auto& area = world::TheArea();
    std::lock_guard guard(area.lock);
    return !area.trackingOff.contains(a_actor);
}

std::vector<EyeTracking::Call> EyeTracking::Calls()
{
    auto& area = world::TheArea();
    std::lock_guard guard(area.lock);
    // Returns a copy made under the lock, so the caller can walk it while game functions record
    // more calls.
    return area.calls;
}

std::size_t EyeTracking::FaceControllerLookups()
{
    auto& area = world::TheArea();
    std::lock_guard guard(area.lock);
    return area.controllerLookups;
}

} // namespace sim
