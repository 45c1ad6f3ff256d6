#pragma once

// Starts the benchmark game's scripts and binds the plugin's natives as the game's script start-up
// binds them, with logging off so that log writes stay out of the figures. The game module's base is
// kept as the plugin's load keeps it, so natives that test pointers against it read game data.

#include <cstdio>

#include "Helpers/Globals.h"
#include "Helpers/Logging.h"
#include "OS/OS.h"
#include "Papyrus/Binding.h"
#include "RE/B/BSScript/IVirtualMachine.h"
#include "sim/Game.h"

namespace vpe::bench {

inline bool BindPluginNatives(sim::Game& a_game)
{
    a_game.StartScripts();
    auto* owner = RE::GameVM::GetSingleton();
    if (!owner || !owner->impl) {
        std::fprintf(stderr, "the game has no script machine\n");
        return false;
    }
    GameModuleHandle = OS::GetModuleHandle();
    RegisterPapyrusScripts(&owner->impl);
    bLogging = 0;
    return true;
}

} // namespace vpe::bench
