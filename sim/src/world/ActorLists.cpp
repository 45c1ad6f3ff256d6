// Actor lists and perception: the sorted high-process list, the crowd list, the last SLM target, and
// the game's tests of detection, line of sight, hostility, teammates and talking.

#include <algorithm>
#include <mutex>
#include <new>
#include <set>
#include <utility>

#include "Areas.h"
#include "ModuleImage.h"
#include "ProcessLayout.h"
#include "RE/A/Actor.h"
#include "RE/C/CrowdActorList.h"
#include "RE/IDs.h"
#include "RE/S/SortedHighProcessList.h"
#include "sim/ActorLists.h"

namespace sim::world {
namespace {

using Pair = std::pair<const void*, const void*>;

// The globals the area keeps in the image.
struct Placed
{
    // Addresses of the game's variables, not of the lists: writing null through them makes a list
    // absent while the area still holds it.
    RE::SortedHighProcessList** sortedVariable{nullptr};
    RE::CrowdActorList** crowdVariable{nullptr};
    const void** lastSLMTarget{nullptr};
};

// One game's actor lists; a new game replaces the value whole.
struct ActorListsArea
{
    // The one member that ResetActorLists carries over, since the variables stay where they were
    // placed.
    Placed placed;
    // Null until a reset finds a heap to allocate from. Kept apart from the game's variable so
    // that a hidden list can be shown again.
    RE::SortedHighProcessList* sorted{nullptr};
    RE::CrowdActorList* crowd{nullptr};
    // Pairs are ordered, asking actor first: {A, B} says nothing about {B, A}. A pair that is not
    // in the set answers false.
    std::set<Pair> detected{};
    std::set<Pair> lineOfSight{};
    std::set<Pair> hostile{};
    std::set<const void*> teammates{};
    std::set<const void*> talking{};
    ActorLists::Calls calls{};
};
// Not recursive: Answer and Mark take it themselves, so their callers must not hold it.
std::mutex g_lock; // over g_area
ActorListsArea g_area;

// The references are bound before the lock is taken, which works because g_area is assigned in
// place and its members never move. Set and counter are touched only under the lock, and a call
// counts whether the answer is true or false.
bool Answer(const std::set<Pair>& a_set, std::size_t& a_count, const void* a_self, const void* a_other)
{
    std::lock_guard guard(g_lock);
    ++a_count;
    return a_set.contains({a_self, a_other});
}

bool Answer(const std::set<const void*>& a_set, std::size_t& a_count, const void* a_actor)
{
    std::lock_guard guard(g_lock);
    ++a_count;
    return a_set.contains(a_actor);
}

// The two leading arguments play no part in the answer. The pair is looked up in the order in
// which SetDetected stores it.
bool IsDetectedBy(void*, std::uint32_t, const RE::Actor* a_self, const RE::Actor* a_other)
{
    return Answer(g_area.detected, g_area.calls.detection, a_self, a_other);
}

bool HasLineOfSight(void*, std::uint32_t, const RE::Actor* a_self, const RE::Actor* a_other)
{
    return Answer(g_area.lineOfSight, g_area.calls.lineOfSight, a_self, a_other);
}

bool IsHostileToActor(const RE::Actor* a_self, const RE::Actor* a_other)
{
    return Answer(g_area.hostile, g_area.calls.hostility, a_self, a_other);
}

bool IsPlayerTeammate(void*, std::uint32_t, const RE::Actor* a_actor)
{
    return Answer(g_area.teammates, g_area.calls.teammate, a_actor);
}

bool IsTalking(void*, std::uint32_t, const RE::Actor* a_actor)
{
    return Answer(g_area.talking, g_area.calls.talking, a_actor);
}

// Gives raw heap memory without constructing the entries, so the caller fills in the fields. A
// count of 0 allocates nothing and gives null.
template <class Entry> Entry* MakeEntries(std::size_t a_count, const char* a_what)
{
    return a_count ? static_cast<Entry*>(Allocate(a_count * sizeof(Entry), alignof(Entry), a_what)) : nullptr;
}

// Turns a missing list into a failure that names it, before a setter would write through null.
template <class T> T* Required(T* a_list, const char* a_what)
{
    if (!a_list) {
        detail::Fail(std::string("the world has no ") + a_what + " (an exhausted game heap)");
    }
    return a_list;
}

} // namespace

// Only records addresses and registers functions. It must run before ResetActorLists, which writes
// through the recorded pointers.
void PlaceActorLists(ModuleImage& a_image)
{
    g_area.placed.sortedVariable = a_image.PlaceGlobal(RE::ID::SortedHighProcessList::Singleton);
    g_area.placed.crowdVariable = a_image.PlaceGlobal(RE::ID::CrowdActorList::Singleton);
    g_area.placed.lastSLMTarget = const_cast<const void**>(a_image.PlaceGlobal(RE::ID::LastSLMTarget::Slot));
    a_image.PlaceFunction(RE::ID::Actor::IsDetectedBy, &IsDetectedBy);
    a_image.PlaceFunction(RE::ID::Actor::HasLineOfSight, &HasLineOfSight);
    a_image.PlaceFunction(RE::ID::Actor::IsHostileToActor, &IsHostileToActor);
    a_image.PlaceFunction(RE::ID::Actor::IsPlayerTeammate, &IsPlayerTeammate);
    a_image.PlaceFunction(RE::ID::Actor::IsTalking, &IsTalking);
}

void ResetActorLists()
{
    auto& area = g_area;
    std::lock_guard guard(g_lock);
    // Replaces everything but the placed addresses: sets become empty, counters 0 and both list
    // pointers null.
    area = ActorListsArea{.placed = area.placed};
    *area.placed.lastSLMTarget = nullptr;
    // Without a heap both pointers stay null and the game's variables are set to null as well; the
    // handle setters then fail in Required.
    if (HeapAvailable()) {
        area.sorted = ::new (Allocate(sizeof(RE::SortedHighProcessList), alignof(RE::SortedHighProcessList),
                                      "the sorted high-process list")) RE::SortedHighProcessList{};
        area.crowd =
            ::new (Allocate(sizeof(RE::CrowdActorList), alignof(RE::CrowdActorList), "the crowd list"))
                RE::CrowdActorList{};
    }
    *area.placed.sortedVariable = area.sorted;
    *area.placed.crowdVariable = area.crowd;
}

} // namespace sim::world

namespace sim {

// Replaces the whole list and numbers the entries by position: handles {7, 9} become {0, 7} and
// {1, 9}. Handles are taken as given, in the caller's order, duplicates included.
void ActorLists::SetSortedHighHandles(const std::vector<std::uint32_t>& a_handles)
{
    auto& area = world::g_area;
    auto* list = world::Required(area.sorted, "sorted high-process list");
    auto* entries = world::MakeEntries<RE::SortedHighProcessList::Entry>(a_handles.size(), "sorted entries");
    for (std::size_t i = 0; i < a_handles.size(); ++i) {
        entries[i] = {static_cast<std::uint32_t>(i), a_handles[i]};
    }
    // Allocation and filling are done by now, so the lock covers only the exchange of array and
    // count.
    std::lock_guard guard(world::g_lock);
    world::Free(list->entries);
    list->entries = entries;
    list->count = static_cast<std::uint32_t>(a_handles.size());
}

// Works like SetSortedHighHandles, but an entry gets only its handle and no position. An empty
// vector leaves a null array with count 0.
void ActorLists::SetCrowdHandles(const std::vector<std::uint32_t>& a_handles)
{
    auto& area = world::g_area;
    auto* list = world::Required(area.crowd, "crowd list");
    auto* entries = world::MakeEntries<RE::CrowdActorList::Entry>(a_handles.size(), "crowd entries");
    for (std::size_t i = 0; i < a_handles.size(); ++i) {
        entries[i].handle = a_handles[i];
    }
    std::lock_guard guard(world::g_lock);
    world::Free(list->entries);
    list->entries = entries;
    list->count = static_cast<std::uint32_t>(a_handles.size());
}

// Changes only what the game's variable points to. The entries survive, so hiding and showing the
// list brings back the same handles, and handles can be set while it is hidden. If the reset found
// no heap, true still leaves null.
void ActorLists::SetSortedHighListPresent(bool a_present)
{
    *world::g_area.placed.sortedVariable = a_present ? world::g_area.sorted : nullptr;
}

void ActorLists::SetCrowdListPresent(bool a_present)
{
    *world::g_area.placed.crowdVariable = a_present ? world::g_area.crowd : nullptr;
}

// Stores the bare pointer; null clears the target, as a reset does.
void ActorLists::SetLastSLMTarget(const void* a_object)
{
    *world::g_area.placed.lastSLMTarget = a_object;
}

namespace {

// Setting the same state twice changes nothing: inserting a present key and erasing an absent one
// have no effect.
template <class Set, class Key> void Mark(Set& a_set, const Key& a_key, bool a_on)
{
    std::lock_guard guard(world::g_lock);
    if (a_on) {
        a_set.insert(a_key);
    } else {
        a_set.erase(a_key);
    }
}

} // namespace

// Sets one direction only. After SetDetected(A, B, true), asking with B as self still gives false
// until that pair is set too.
void ActorLists::SetDetected(const RE::Actor* a_self, const RE::Actor* a_other, bool a_detected)
{
    Mark(world::g_area.detected, world::Pair{a_self, a_other}, a_detected);
}

void ActorLists::SetLineOfSight(const RE::Actor* a_self, const RE::Actor* a_other, bool a_sees)
{
    Mark(world::g_area.lineOfSight, world::Pair{a_self, a_other}, a_sees);
}

// Hostility is one-sided here; two actors hostile to each other need two calls.
void ActorLists::SetHostile(const RE::Actor* a_self, const RE::Actor* a_other, bool a_hostile)
{
    Mark(world::g_area.hostile, world::Pair{a_self, a_other}, a_hostile);
}

// The actor's address is the key and the object is not read, so a mark stays with the address
// until it is cleared or the lists are reset.
void ActorLists::SetTeammate(const RE::Actor* a_actor, bool a_teammate)
{
    Mark(world::g_area.teammates, static_cast<const void*>(a_actor), a_teammate);
}

void ActorLists::SetTalking(const RE::Actor* a_actor, bool a_talking)
{
    Mark(world::g_area.talking, static_cast<const void*>(a_actor), a_talking);
}

// Returns a copy made under the lock, so the counters belong to one moment. They run from the last
// reset.
ActorLists::Calls ActorLists::CallCount()
{
    std::lock_guard guard(world::g_lock);
    return world::g_area.calls;
}

} // namespace sim
