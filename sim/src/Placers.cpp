#include "Placers.h"

namespace sim {
namespace {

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

} // namespace sim
