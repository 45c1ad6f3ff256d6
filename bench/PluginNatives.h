#pragma once

// Starts the benchmark game's scripts and binds the plugin's natives as the game's script start-up
// binds them, with logging off so that log writes stay out of the figures.

#include <cstdio>

#include "Helpers/Globals.h"
#include "Helpers/Logging.h"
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
    RegisterPapyrusScripts(&owner->impl);
    bLogging = 0;
    return true;
}

} // namespace vpe::bench
