// The game's process lists: the handles of the actors processed at high detail.

#include <algorithm>
#include <mutex>
#include <new>

#include "Areas.h"
#include "ModuleImage.h"
#include "ProcessLayout.h"
#include "RE/IDs.h"
#include "RE/P/ProcessLists.h"
#include "sim/World.h"

namespace sim::world {
namespace {

// Only the variable's address outlives a reset. The lists object and the handle array belong to
// one game, and ResetProcessLists sets them anew.
struct ProcessListsArea
{
    RE::ProcessLists** variable{nullptr};
    RE::ProcessLists* lists{nullptr};
    std::uint32_t* highHandles{nullptr};
};
std::mutex g_lock; // over g_area
ProcessListsArea g_area;

} // namespace

void PlaceProcessLists(ModuleImage& a_image)
{
    g_area.variable = static_cast<RE::ProcessLists**>(a_image.PlaceGlobal(
        RE::ID::ProcessLists::Singleton, sizeof(RE::ProcessLists*), alignof(RE::ProcessLists*)));
}

void ResetProcessLists()
{
    std::lock_guard guard(g_lock);
    g_area = ProcessListsArea{.variable = g_area.variable};
    // With no heap available the game's variable is set to null, and SetHighProcessHandles then
    // stops the game instead of writing through a null object.
    g_area.lists = HeapAvailable() ? ::new (Allocate(sizeof(RE::ProcessLists), alignof(RE::ProcessLists),
                                                     "process lists")) RE::ProcessLists{}
                                   : nullptr;
    *g_area.variable = g_area.lists;
}

} // namespace sim::world

namespace sim {

void World::SetHighProcessHandles(const std::vector<std::uint32_t>& a_handles)
{
    auto& area = world::g_area;
    if (!area.lists) {
        detail::Fail("the world has no process lists (an exhausted game heap)");
    }
    std::uint32_t* array = nullptr;
    // An empty vector leaves the array null with a count of 0. Otherwise the block is filled
    // before the lists object points at it.
    if (!a_handles.empty()) {
        array = static_cast<std::uint32_t*>(world::Allocate(a_handles.size() * sizeof(std::uint32_t),
                                                            alignof(std::uint32_t), "the handle array"));
        std::ranges::copy(a_handles, array);
    }
    std::lock_guard guard(world::g_lock);
    world::Free(area.highHandles);
    area.highHandles = array;
    // Pointer and count change under one lock, because the count is the only bound a reader of the
    // array has.
    area.lists->highActorHandles = array;
    area.lists->numberHighActors = static_cast<std::uint32_t>(a_handles.size());
}

// Changes only what the game's variable shows. The lists object and its handles stay, so handles
// set while it is absent appear once it is present again.
void World::SetProcessListsPresent(bool a_present)
{
    *world::g_area.variable = a_present ? world::g_area.lists : nullptr;
}

} // namespace sim
