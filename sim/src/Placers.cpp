#include "Placers.h"

#include <cstdint>

#include "EventSources.h"
#include "Input.h"
#include "ModuleImage.h"
#include "RE/IDs.h"
#include "ScriptMachineImpl.h"
#include "Strings.h"
#include "sim/Console.h"
#include "sim/Game.h"
#include "sim/MenuSounds.h"
#include "sim/Menus.h"
#include "sim/PhotoMode.h"
#include "sim/Settings.h"
#include "sim/Switches.h"
#include "sim/World.h"

namespace sim {
namespace {

void ResetGameHeap(const GameOptions& a_options)
{
    GameHeap::SetExhausted(a_options.faults.gameHeapExhausted);
    GameHeap::ResetLedger();
}

void ResetScriptMachine(const GameOptions& a_options)
{
    detail::ResetScriptMachine(a_options.faults);
    detail::SetPoolIgnoresCase(a_options.poolIgnoresCase);
}

void ResetInput(const GameOptions&)
{
    detail::ResetInput();
}

void ResetInterface(const GameOptions&)
{
    // a new game starts with its UI and no menu open
    Menus::Get().Reset();
    Menus::Get().SetUIPresent(true);
}

void ResetWorld(const GameOptions&)
{
    World::Get().Reset();
}

void ResetEventSources(const GameOptions&)
{
    detail::ResetEventSources();
}

void ResetConsole(const GameOptions&)
{
    Console::Reset();
}

void ResetSettings(const GameOptions&)
{
    Settings::Get().Reset();
}

void ResetMenuSounds(const GameOptions&)
{
    MenuSounds::Reset();
}

void ResetPhotoMode(const GameOptions&)
{
    PhotoMode::Reset();
}

void ResetSwitches(const GameOptions&)
{
    Switches::Reset();
}

// One row per part, in the order parts are placed and, for a new game, reset; reset null: the part
// keeps nothing between games.
struct Part
{
    const char* name;
    void (*place)(ModuleImage&);
    void (*reset)(const GameOptions&);
};

constexpr Part kParts[] = {
    {"game heap", &PlaceGameHeap, &ResetGameHeap},
    {"script machine", &PlaceScriptMachine, &ResetScriptMachine},
    {"input", &PlaceInput, &ResetInput},
    {"route plotting", &PlaceRoutePlotting, nullptr},
    {"interface", &PlaceInterface, &ResetInterface},
    {"console", &PlaceConsole, &ResetConsole},
    {"HUD notifications", &PlaceHUDNotifications, nullptr},
    {"menu sounds", &PlaceMenuSounds, &ResetMenuSounds},
    {"photo mode", &PlacePhotoMode, &ResetPhotoMode},
    {"world", &PlaceWorld, &ResetWorld},
    {"event sources", &PlaceEventSources, &ResetEventSources},
    {"settings", &PlaceSettings, &ResetSettings},
    {"switches", &PlaceSwitches, &ResetSwitches},
};

} // namespace

void PlaceAll(ModuleImage& a_image)
{
    for (const auto& part : kParts) {
        part.place(a_image);
    }
}

void ResetAll(const GameOptions& a_options)
{
    for (const auto& part : kParts) {
        if (part.reset) {
            part.reset(a_options);
        }
    }
}

void PlaceGameHeap(ModuleImage& a_image)
{
    a_image.PlaceFunction(RE::ID::MemoryManager::Allocate, &GameHeap::GameAllocate);
    a_image.PlaceFunction(RE::ID::MemoryManager::Deallocate, &GameHeap::GameDeallocate);
}

} // namespace sim
