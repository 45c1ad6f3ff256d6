/*
 * Keeps one actor list as a global of the module image and lets callers set its entries and count.
 * The list itself lives in image memory while its entry array comes from the game heap, so each
 * replacement frees the old array first. The setters and the reset share one lock.
 */
#include "sim/PhotoMode.h"

#include <cstring>
#include <mutex>

#include "ModuleImage.h"
#include "Placers.h"
#include "ProcessLayout.h"
#include "RE/IDs.h"
#include "RE/P/PhotoModeActorList.h"

namespace sim {
namespace {

using Entry = RE::PhotoModeActorList::Entry;

struct State
{
    std::mutex lock;
    RE::PhotoModeActorList* list{nullptr};
};

State& PlacedState()
{
    // never destroyed: game functions may run while the process ends
    static State* state = new State();
    // Lays out the image on first use, so that List() finds a placed address. The placer runs
    // inside that layout and so works on its argument instead.
    ModuleImage::Get();
    return *state;
}

void FreeEntries(RE::PhotoModeActorList& a_list)
{
    if (a_list.entries) {
        GameHeap::Deallocate(a_list.entries);
    }
    a_list.entries = nullptr;
    a_list.count = 0;
}

} // namespace

void PlacePhotoMode(ModuleImage& a_image)
{
    void* memory = a_image.PlaceGlobal(RE::ID::PhotoMode::Actors, sizeof(RE::PhotoModeActorList));
    std::memset(memory, 0, sizeof(RE::PhotoModeActorList));
}

namespace PhotoMode {

namespace {
RE::PhotoModeActorList& List()
{
    return *reinterpret_cast<RE::PhotoModeActorList*>(
        ModuleImage::Get().AddressOf(RE::ID::PhotoMode::Actors));
}
} // namespace

bool SetEntries(const std::vector<const void*>& a_objects)
{
    auto& state = PlacedState();
    std::lock_guard guard(state.lock);
    auto& list = List();
    // Freed before the new allocation, so a failed one leaves an empty list: null entries, count
    // 0.
    FreeEntries(list);
    if (a_objects.empty()) {
        return true;
    }
    auto* entries = static_cast<Entry*>(GameHeap::Allocate(a_objects.size() * sizeof(Entry), alignof(Entry)));
    if (!entries) {
        return false;
    }
    std::memset(entries, 0, a_objects.size() * sizeof(Entry));
    for (std::size_t i = 0; i < a_objects.size(); ++i) {
        entries[i].object = static_cast<RE::TESObjectREFR*>(const_cast<void*>(a_objects[i]));
    }
    list.entries = entries;
    list.count = static_cast<std::int32_t>(a_objects.size());
    return true;
}

// Leaves the entry array as it is, which is why only 0 or a negative count is accepted.
void SetCount(std::int32_t a_count)
{
    if (a_count > 0) {
        detail::Fail("a photo-mode count above 0 comes with its entries");
    }
    auto& state = PlacedState();
    std::lock_guard guard(state.lock);
    List().count = a_count;
}

// With a_count 3 the list claims three entries while its pointer is null.
void SetNullEntries(std::int32_t a_count)
{
    auto& state = PlacedState();
    std::lock_guard guard(state.lock);
    FreeEntries(List());
    List().count = a_count;
}

} // namespace PhotoMode

void ResetPhotoMode(const GameOptions&)
{
    auto& state = PlacedState();
    std::lock_guard guard(state.lock);
    FreeEntries(PhotoMode::List());
}

} // namespace sim
