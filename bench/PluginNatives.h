#pragma once

// Starts the benchmark game's scripts and binds the plugin's natives as the game's script start-up
// binds them, with logging off so that log writes stay out of the figures. The game module's base is
// kept as the plugin's load keeps it, so natives that test pointers against it read game data.

#include <cstdio>

#include <benchmark/benchmark.h>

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

// The main of a benchmark program over the plugin's natives: binds them, lets the program build its
// world on the setup, and publishes the setup through a_current while the benchmarks run.
template <class Setup, class Build>
int RunNativeBenchmarks(int a_argc, char** a_argv, Setup*& a_current, Build a_build)
{
    benchmark::Initialize(&a_argc, a_argv);
    if (benchmark::ReportUnrecognizedArguments(a_argc, a_argv)) {
        return 1;
    }
    Setup setup;
    if (!BindPluginNatives(setup.bench.game())) {
        return 1;
    }
    a_build(setup);
    a_current = &setup;
    benchmark::RunSpecifiedBenchmarks();
    a_current = nullptr;
    benchmark::Shutdown();
    return 0;
}

} // namespace vpe::bench
