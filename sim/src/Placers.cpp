#include "Placers.h"

#include <cstdint>

#include "ModuleImage.h"
#include "RE/IDs.h"

namespace sim {

void PlaceAll(ModuleImage& a_image)
{
    PlaceGameHeap(a_image);
    PlaceScriptMachine(a_image);
    PlaceInput(a_image);
    PlaceRoutePlotting(a_image);
    PlaceInterface(a_image);
    PlaceConsole(a_image);
    PlaceHUDNotifications(a_image);
    PlaceMenuSounds(a_image);
    PlacePhotoMode(a_image);
    PlaceInventories(a_image);
    PlaceWorld(a_image);
    PlaceEventSources(a_image);
    PlaceSettings(a_image);
    PlaceSwitches(a_image);
    PlaceQuests(a_image);
}

void PlaceGameHeap(ModuleImage& a_image)
{
    a_image.PlaceFunction(RE::ID::MemoryManager::Allocate, &GameHeap::Allocate);
    a_image.PlaceFunction(RE::ID::MemoryManager::Deallocate, &GameHeap::Deallocate);
}

} // namespace sim
