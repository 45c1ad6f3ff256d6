// The all-forms map: a slot array on the game heap with open addressing by form ID, the map's lock in
// the image, and what the world notes about readers.

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "Areas.h"
#include "ModuleImage.h"
#include "RE/B/BSReadWriteLock.h"
#include "RE/IDs.h"
#include "RE/T/TESForm.h"
#include "sim/AllForms.h"

namespace sim::world {
namespace {

using Map = RE::AllFormsMap;
using Slot = Map::Slot;

constexpr std::uint64_t kFirstCapacity = 16;

// One game's all-forms map with the globals it is placed at; a new game replaces the value whole.
struct AllFormsArea
{
    // The game's own pointer variable in the image. It is separate from map below, so SetPresent
    // can hide the map without losing it.
    Map** variable{nullptr};
    RE::BSReadWriteLock* mapLock{nullptr};
    Map* map{nullptr};
    // Every insertion in order, duplicate keys included; Rebuild lays out the slots from this list
    // and not from the old array.
    std::vector<std::pair<std::uint32_t, RE::TESForm*>> entries{};
    Counter editorIDQueries{};
    Counter editorIDQueriesUnderLock{};
};
std::mutex g_lock; // over g_area
AllFormsArea g_area;

std::uint64_t Home(std::uint32_t a_key, std::uint64_t a_capacity)
{
    // Widening to 64 bits keeps the product from overflowing. At capacity 16, keys 0x14 and 0x24
    // both land on slot 4.
    return (std::uint64_t{a_key} * 0x9E3779B1u) % a_capacity;
}

// Probes linearly from the home slot and wraps at the end: with slot 4 taken, the next key homed
// there goes to slot 5. The loop ends only if a free slot exists, which Insert ensures by its fill
// limit. An equal key takes a further slot and overwrites nothing.
void Place(Slot* a_slots, std::uint64_t a_capacity, std::uint32_t a_key, RE::TESForm* a_form)
{
    std::uint64_t at = Home(a_key, a_capacity);
    while (!a_slots[at].IsEmpty()) {
        at = (at + 1) % a_capacity;
    }
    a_slots[at].key = a_key;
    a_slots[at].value = a_form;
    a_slots[at].chain = 0;
}

// Lays every entry out again in a slot array of the capacity.
void Rebuild(std::uint64_t a_capacity)
{
    Map& map = *g_area.map;
    auto* slots =
        static_cast<Slot*>(Allocate(a_capacity * sizeof(Slot), alignof(Slot), "the all-forms slots"));
    // Place looks for empty slots, so all of them must be marked before the first entry goes in.
    for (std::uint64_t i = 0; i < a_capacity; ++i) {
        slots[i].chain = Slot::kEmptyChain;
    }
    for (const auto& [key, form] : g_area.entries) {
        Place(slots, a_capacity, key, form);
    }
    Free(map.slots);
    map.slots = slots;
    map.capacity = a_capacity;
}

void Insert(std::uint32_t a_key, RE::TESForm* a_form)
{
    std::lock_guard guard(g_lock);
    // Without a map, as after a reset with no heap, the form is silently left out.
    if (!g_area.map) {
        return;
    }
    g_area.entries.emplace_back(a_key, a_form);
    Map& map = *g_area.map;
    // at most half full
    if (!map.slots || g_area.entries.size() * 2 > map.capacity) {
        // The new entry is already in the list, so Rebuild places it too and Place must not run
        // again. At capacity 16 the eighth entry still fits; the ninth gives 18 > 16 and grows the
        // array to 32, leaving a freeCount of 23.
        Rebuild(std::max<std::uint64_t>(kFirstCapacity, map.capacity * 2));
    } else {
        Place(map.slots, map.capacity, a_key, a_form);
    }
    map.freeCount = static_cast<std::uint32_t>(map.capacity - g_area.entries.size());
}

} // namespace

void ListInAllForms(std::uint32_t a_id, RE::TESForm* a_form)
{
    Insert(a_id, a_form);
}

bool AllFormsLockHeld() noexcept
{
    // The count is a plain field in the image, so atomic_ref supplies the atomic read. Before
    // placing there is no lock, and the answer is false.
    return g_area.mapLock && std::atomic_ref<std::uint32_t>(g_area.mapLock->lockCount).load() != 0;
}

void NoteEditorIDQuery() noexcept
{
    ++g_area.editorIDQueries.value;
    if (AllFormsLockHeld()) {
        ++g_area.editorIDQueriesUnderLock.value;
    }
}

void PlaceAllForms(ModuleImage& a_image)
{
    g_area.variable =
        static_cast<Map**>(a_image.PlaceGlobal(RE::ID::TESForm::AllForms, sizeof(Map*), alignof(Map*)));
    g_area.mapLock = ::new (a_image.PlaceGlobal(RE::ID::TESForm::AllFormsLock, sizeof(RE::BSReadWriteLock),
                                                alignof(RE::BSReadWriteLock))) RE::BSReadWriteLock{};
}

void ResetAllForms()
{
    std::lock_guard guard(g_lock);
    // Carries over the two image addresses and drops entries, counts and the map pointer of the
    // last game.
    g_area = AllFormsArea{.variable = g_area.variable, .mapLock = g_area.mapLock};
    *g_area.mapLock = {};
    g_area.map =
        HeapAvailable() ? ::new (Allocate(sizeof(Map), alignof(Map), "the all-forms map")) Map{} : nullptr;
    *g_area.variable = g_area.map;
}

} // namespace sim::world

namespace sim {

void AllForms::SetPresent(bool a_present)
{
    *world::g_area.variable = a_present ? world::g_area.map : nullptr;
}

// Adding a key twice keeps both slots, and probing meets the earlier one first, even after a
// rebuild.
void AllForms::AddSlot(std::uint32_t a_key, RE::TESForm* a_form)
{
    world::Insert(a_key, a_form);
}

std::uint32_t AllForms::ReadersHolding()
{
    return std::atomic_ref<std::uint32_t>(world::g_area.mapLock->lockCount).load();
}

AllForms::EditorIDQueries AllForms::EditorIDQueryCount()
{
    return {world::g_area.editorIDQueries.value.load(), world::g_area.editorIDQueriesUnderLock.value.load()};
}

} // namespace sim
