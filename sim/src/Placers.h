#pragma once

// The parts of the simulated game, in one table: each puts its functions, virtual tables and globals
// into the module image (ModuleImage::Get() calls PlaceAll once, before it seals the image), and each
// makes its state afresh when a new game starts (sim::Game calls ResetAll).

namespace sim {

class ModuleImage;
struct GameOptions;

void PlaceAll(ModuleImage& a_image);
void ResetAll(const GameOptions& a_options);

void PlaceGameHeap(ModuleImage& a_image);         // MemoryManager functions
void PlaceScriptMachine(ModuleImage& a_image);    // string pool, machine vtable, owner global, start-up
void PlaceInput(ModuleImage& a_image);            // input handler virtual table
void PlaceRoutePlotting(ModuleImage& a_image);    // the three route-plotting call sites
void PlaceInterface(ModuleImage& a_image);        // the UI object, menus, movie roots, fixed strings
void PlaceConsole(ModuleImage& a_image);          // the console log and its print call
void PlaceHUDNotifications(ModuleImage& a_image); // the notification code with its five call sites
void PlaceMenuSounds(ModuleImage& a_image);       // the interface sounds' play call and data
void PlacePhotoMode(ModuleImage& a_image);        // the photo-mode actor list
void PlaceWorld(ModuleImage& a_image);            // the world's areas: forms, references, actors, ...
void PlaceEventSources(ModuleImage& a_image);     // event-source getters and the sink registration
void PlaceSwitches(ModuleImage& a_image);         // the god-mode byte and the distant-LOD object
void PlaceSettings(ModuleImage& a_image);         // setting collections, the setting and language lookups

} // namespace sim
