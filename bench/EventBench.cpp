// Dispatch of one event occurrence against registries of several sizes, and the registration natives.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "Helpers/Logging.h"
#include "Papyrus/EventNatives.h"
#include "PapyrusEventManager/VelmiranteEventManager.h"
#include "RE/B/BSScript/IVirtualMachine.h"
#include "sim/Game.h"
#include "sim/ScriptMachine.h"
#include "sim/World.h"

namespace {

using VelmiranteEvents::NativeEventManager;

struct Setup
{
    vpe::bench::BenchGame bench;
    sim::Game* game{nullptr};
    RE::BSScript::IVirtualMachine* vm{nullptr};
    RE::TESForm* wanted{nullptr};
    RE::TESForm* other{nullptr};
};

Setup* g_setup = nullptr;

// Registers `count` scripts for the event, each narrowed to `wanted` when filtered.
void Fill(std::int64_t a_count, bool a_filtered)
{
    NativeEventManager.ClearRegistrations();
    for (std::int64_t i = 0; i < a_count; ++i) {
        std::vector<RE::TESForm*> forms;
        if (a_filtered) {
            forms.push_back(g_setup->wanted);
        }
        NativeEventManager.Register("script" + std::to_string(i), "tesequipevent", forms);
    }
    // an unrelated event with registrations of its own
    NativeEventManager.Register("bystander", "tescombatevent", {});
}

// An occurrence whose forms match every filtered registration.
void DispatchEvent(benchmark::State& a_state, bool a_filtered)
{
    Fill(a_state.range(0), a_filtered);
    const std::vector<RE::TESForm*> forms{g_setup->other, g_setup->wanted};
    auto& machine = g_setup->game->Machine();
    for (auto _ : a_state) {
        benchmark::DoNotOptimize(NativeEventManager.Dispatch("TESEquipEvent", &forms, g_setup->wanted));
        a_state.PauseTiming();
        machine.TakeQueued();
        a_state.ResumeTiming();
    }
    a_state.SetItemsProcessed(a_state.iterations() * a_state.range(0));
}

void Dispatch_Unfiltered(benchmark::State& a_state)
{
    DispatchEvent(a_state, false);
}

void Dispatch_Filtered(benchmark::State& a_state)
{
    DispatchEvent(a_state, true);
}

// An event nobody registered for: the common case of the game's event traffic.
void Dispatch_NobodyRegistered(benchmark::State& a_state)
{
    Fill(100, false);
    for (auto _ : a_state) {
        benchmark::DoNotOptimize(NativeEventManager.Dispatch("BGSCellGridLoadEvent", nullptr));
    }
}

void Native_RegisterForNativeEvent(benchmark::State& a_state)
{
    Fill(a_state.range(0), false);
    const std::string script = "NewScript";
    const std::string event = "TESEquipEvent";
    for (auto _ : a_state) {
        benchmark::DoNotOptimize(
            Velmirante::RegisterForNativeEvent_Velmirante(*g_setup->vm, 1, {}, script, event, {}));
        a_state.PauseTiming();
        NativeEventManager.Unregister("newscript", "tesequipevent");
        a_state.ResumeTiming();
    }
}

void Native_IsRegisteredForNativeEvent(benchmark::State& a_state)
{
    Fill(a_state.range(0), false);
    const std::string script = "Script0";
    const std::string event = "TESEquipEvent";
    for (auto _ : a_state) {
        benchmark::DoNotOptimize(
            Velmirante::IsRegisteredForNativeEvent_Velmirante(*g_setup->vm, 1, {}, script, event));
    }
}

BENCHMARK(Dispatch_NobodyRegistered);
BENCHMARK(Dispatch_Unfiltered)->Arg(1)->Arg(100)->Arg(10000);
BENCHMARK(Dispatch_Filtered)->Arg(1)->Arg(100)->Arg(10000);
BENCHMARK(Native_RegisterForNativeEvent)->Arg(0)->Arg(100);
BENCHMARK(Native_IsRegisteredForNativeEvent)->Arg(1)->Arg(100);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    Setup setup;
    setup.game = &setup.bench.game();
    setup.game->StartScripts();
    setup.vm = RE::GameVM::GetSingleton()->impl;
    setup.wanted = sim::World::Get().AddForm({.id = 0x100, .type = 0x30});
    setup.other = sim::World::Get().AddForm({.id = 0x101, .type = 0x30});
    NativeEventManager.BuildNativeEventNames();
    bLogging = 0;

    g_setup = &setup;
    benchmark::RunSpecifiedBenchmarks();
    g_setup = nullptr;
    benchmark::Shutdown();

    NativeEventManager.ClearRegistrations();
    return 0;
}
