#include "Placers.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "GameIDs.h"
#include "ModuleImage.h"
#include "RE/IDs.h"

namespace sim {
namespace {

// The input handler's event function: collects nothing yet and reports the events as handled.
std::uint8_t HandleInputEvents(void*, void*, void*, void*)
{
    return 1;
}

// The handler's other slots are never called by the game's input loop.
[[noreturn]] void UnexpectedInputCall()
{
    std::fputs("unexpected virtual call: input handler\n", stderr);
    std::fflush(stderr);
    std::abort();
}

// What the route-plotting code calls at each of its patch sites: no route found.
std::uintptr_t FindNoRoute(void*, void*, void*, void*)
{
    return 0;
}

} // namespace

void PlaceAll(ModuleImage& a_image)
{
    PlaceGameHeap(a_image);
    PlaceScriptMachine(a_image);
    PlaceInput(a_image);
    PlaceRoutePlotting(a_image);
    PlaceWorld(a_image);
    PlaceEventSources(a_image);
}

void PlaceGameHeap(ModuleImage& a_image)
{
    a_image.PlaceFunction(RE::ID::MemoryManager::Allocate, &GameHeap::Allocate);
    a_image.PlaceFunction(RE::ID::MemoryManager::Deallocate, &GameHeap::Deallocate);
}

void PlaceInput(ModuleImage& a_image)
{
    a_image.PlaceFunction(ID::InputHandler::HandleEvents, &HandleInputEvents);
    a_image.PlaceFunction(ID::InputHandler::UnexpectedSlot, &UnexpectedInputCall);
    const std::uintptr_t unexpected = a_image.AddressOf(ID::InputHandler::UnexpectedSlot);

    std::uintptr_t slots[ID::InputHandler::kSlotCount];
    for (auto& slot : slots) {
        slot = unexpected;
    }
    slots[RE::ID::InputHandler::HandleSlot] = a_image.AddressOf(ID::InputHandler::HandleEvents);
    a_image.PlaceVtable(RE::ID::InputHandler::Vtable, slots);
}

void PlaceRoutePlotting(ModuleImage& a_image)
{
    namespace Route = RE::ID::PlotRoute;
    // each site has a game function of its own
    a_image.PlaceFunction(Route::TargetFuncCallee, &FindNoRoute);
    a_image.PlaceFunction(Route::TargetFunc2Callee, &FindNoRoute);
    a_image.PlaceFunction(Route::TargetFunc3Callee, &FindNoRoute);

    const ModuleImage::CallSite first[] = {
        {Route::TargetFuncCallOffset, Route::TargetFuncCallee},
    };
    a_image.PlaceCallThrough(Route::TargetFunc, first);

    const ModuleImage::CallSite secondAndThird[] = {
        {Route::TargetFunc2CallOffset, Route::TargetFunc2Callee},
        {Route::TargetFunc3CallOffset, Route::TargetFunc3Callee},
    };
    a_image.PlaceCallThrough(Route::TargetFunc2And3, secondAndThird);
}

} // namespace sim
