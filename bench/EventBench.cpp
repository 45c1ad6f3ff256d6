// Dispatch of one event occurrence against registries of several sizes, occurrences nobody registered
// for through the real sinks, and the registration natives.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <algorithm>
#include <cstddef>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchGame.h"
#include "Classes/EventSinks.h"
#include "Helpers/Globals.h"
#include "Helpers/Logging.h"
#include "Papyrus/EventNatives.h"
#include "PapyrusEventManager/VelmiranteEventManager.h"
#include "RE/A/Actor.h"
#include "RE/B/BSScript/IVirtualMachine.h"
#include "RE/T/TESForm.h"
#include "sim/Game.h"
#include "sim/ScriptMachine.h"
#include "sim/World.h"

namespace {

// Form-type codes of the forms made here.
constexpr std::uint8_t kWeapon = static_cast<std::uint8_t>(RE::FormType::kWEAP);

using VelmiranteEvents::NativeEventManager;

// Dispatches between two drains of the machine's queue: the timer pauses once per batch, not per call.
constexpr std::int64_t kBatch = 256;
// Calls a batch may leave queued: many recipients make shorter batches, so the queue drained stays
// the same size at every registry size and the measure is of dispatch, not of a growing heap.
constexpr std::int64_t kBatchCalls = 25600;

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
    const std::int64_t batch =
        std::clamp<std::int64_t>(kBatchCalls / std::max<std::int64_t>(a_state.range(0), 1), 1, kBatch);
    std::int64_t pending = 0;
    for (auto _ : a_state) {
        benchmark::DoNotOptimize(NativeEventManager.Dispatch("TESEquipEvent", &forms, g_setup->wanted));
        if (++pending == batch) {
            a_state.PauseTiming();
            machine.TakeQueued();
            a_state.ResumeTiming();
            pending = 0;
        }
    }
    machine.TakeQueued();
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

// One matching registration, alone (0) or among 10,000 registrations for other events.
void Dispatch_OneAmongOthers(benchmark::State& a_state)
{
    NativeEventManager.ClearRegistrations();
    const auto& names = NativeEventManager.allEventNames;
    for (std::int64_t i = 0; i < a_state.range(0); ++i) {
        const auto& event = names[static_cast<std::size_t>(i) % names.size()];
        if (event != "tesequipevent") {
            NativeEventManager.Register("other" + std::to_string(i), event, {});
        }
    }
    NativeEventManager.Register("script0", "tesequipevent", {});
    auto& machine = g_setup->game->Machine();
    std::int64_t pending = 0;
    for (auto _ : a_state) {
        benchmark::DoNotOptimize(NativeEventManager.Dispatch("TESEquipEvent", nullptr, g_setup->wanted));
        if (++pending == kBatch) {
            a_state.PauseTiming();
            machine.TakeQueued();
            a_state.ResumeTiming();
            pending = 0;
        }
    }
    machine.TakeQueued();
}

// Occurrences nobody registered for, through the real ProcessEvent of a plain and a richer sink, with
// the game module handle set as at load; "allocs" is heap allocations per occurrence.
template <class Sink, class Event> void SinkNobodyRegistered(benchmark::State& a_state, const Event& a_event)
{
    Fill(100, false);
    Sink sink;
    const auto before = vpe::bench::AllocationCount();
    for (auto _ : a_state) {
        benchmark::DoNotOptimize(sink.ProcessEvent(a_event, nullptr));
    }
    a_state.counters["allocs"] = benchmark::Counter(
        static_cast<double>(vpe::bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void Sink_NobodyRegistered_Plain(benchmark::State& a_state)
{
    SinkNobodyRegistered<VelmiranteEvent_TESPlayerFollowerWarpEvent>(a_state,
                                                                     Events::TESPlayerFollowerWarpEvent{});
}

void Sink_NobodyRegistered_Rich(benchmark::State& a_state)
{
    RE::TESObjectREFR* player = sim::World::Get().Player();
    const Events::TESActivateEvent event{player, player};
    SinkNobodyRegistered<VelmiranteEvent_TESActivateEvent>(a_state, event);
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
BENCHMARK(Dispatch_OneAmongOthers)->Arg(0)->Arg(10000);
BENCHMARK(Sink_NobodyRegistered_Plain);
BENCHMARK(Sink_NobodyRegistered_Rich);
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
    setup.wanted = sim::World::Get().AddForm({.id = 0x100, .type = kWeapon});
    setup.other = sim::World::Get().AddForm({.id = 0x101, .type = kWeapon});
    NativeEventManager.BuildNativeEventNames();
    bLogging = 0;
    GameModuleHandle = REL::Module::get().base();

    g_setup = &setup;
    benchmark::RunSpecifiedBenchmarks();
    g_setup = nullptr;
    benchmark::Shutdown();

    NativeEventManager.ClearRegistrations();
    return 0;
}
