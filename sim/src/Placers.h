#pragma once

// The parts of the simulated game, in one table: each puts its functions, virtual tables and globals
// into the module image (ModuleImage::Get() calls PlaceAll once, before it seals the image), and each
// makes its state afresh when a new game starts (sim::Game calls ResetAll).

namespace sim {

class ModuleImage;
struct GameOptions;

void PlaceAll(ModuleImage& a_image);
void ResetAll(const GameOptions& a_options);

// Each part places itself and, for a new game, makes its state afresh from the game's options.
void PlaceGameHeap(ModuleImage& a_image);              // MemoryManager functions
void ResetGameHeap(const GameOptions& a_options);      // the heap's fault switch, a fresh ledger
void PlaceScriptMachine(ModuleImage& a_image);         // string pool, machine vtable, owner global, start-up
void ResetScriptMachine(const GameOptions& a_options); // a fresh machine with the game's refusal switches
void PlaceInput(ModuleImage& a_image);                 // input handler virtual table
// the game's own function back in the handler's slot, fresh devices and control map on the game heap
// (none when the heap is exhausted), nothing held, every key up
void ResetInput(const GameOptions& a_options);
void PlaceRoutePlotting(ModuleImage& a_image);      // the three route-plotting call sites
void PlaceInterface(ModuleImage& a_image);          // the UI object, menus, movie roots, fixed strings
void ResetInterface(const GameOptions& a_options);  // the UI present, no menu open
void PlaceConsole(ModuleImage& a_image);            // the console log and its print call
void ResetConsole(const GameOptions& a_options);    // no line, nothing selected, the object present
void PlaceHUDNotifications(ModuleImage& a_image);   // the notification code with its five call sites
void PlaceMenuSounds(ModuleImage& a_image);         // the interface sounds' play call and data
void ResetMenuSounds(const GameOptions& a_options); // no sound played
void PlacePhotoMode(ModuleImage& a_image);          // the photo-mode actor list
void ResetPhotoMode(const GameOptions& a_options);  // an empty list
void PlaceWorld(ModuleImage& a_image);              // the world's areas: forms, references, actors, ...
void ResetWorld(const GameOptions& a_options);      // every area afresh
void PlaceEventSources(ModuleImage& a_image);       // event-source getters and the sink registration
// every source with its sinks and every registration forgotten
void ResetEventSources(const GameOptions& a_options);
void PlaceSwitches(ModuleImage& a_image);         // the god-mode byte and the distant-LOD object
void ResetSwitches(const GameOptions& a_options); // god mode off, distant LOD on, AI detection on
void PlaceSettings(ModuleImage& a_image);         // setting collections, the setting and language lookups
// empty collections, all present, "sLanguage:General" = "en" among the INI settings
void ResetSettings(const GameOptions& a_options);

} // namespace sim
