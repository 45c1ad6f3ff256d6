// The reference natives through the simulated script machine: listing the references of 50 loaded
// cells holding 20,000 references, and each filter over 10,000 references.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "Helpers/Globals.h"
#include "Helpers/Logging.h"
#include "Papyrus/Binding.h"
#include "PluginNatives.h"
#include "RE/B/BGSConditionForm.h"
#include "RE/B/BGSKeyword.h"
#include "RE/B/BSScript/IVirtualMachine.h"
#include "RE/T/TESObjectCELL.h"
#include "RE/T/TESObjectREFR.h"
#include "REL/Relocation.h"
#include "sim/Cells.h"
#include "sim/Conditions.h"
#include "sim/Game.h"
#include "sim/ScriptMachine.h"
#include "sim/World.h"

namespace {

constexpr const char* kClass = "VelmirantePapyrusExtender";
constexpr std::size_t kCells = 50;
constexpr std::size_t kReferences = 20000;
constexpr std::size_t kFiltered = 10000;

struct Setup
{
    vpe::bench::BenchGame bench;
    sim::Value filtered; // the first 10,000 references, as a script passes them
    sim::Value keywords; // two keywords
    sim::Value conditions;
};

Setup* g_setup = nullptr;

void Build(Setup& a_setup)
{
    auto& world = sim::World::Get();
    RE::BGSKeyword* even = world.AddKeyword(0x00F00001);
    RE::BGSKeyword* third = world.AddKeyword(0x00F00002);
    RE::BGSConditionForm* condition = sim::Conditions::AddForm(0x00F00003);
    RE::TESForm* base = world.AddForm({.id = 0x00E00000, .type = 0x24, .fullName = "Crate"});
    std::vector<RE::TESObjectREFR*> refs;
    for (std::size_t i = 0; i < kReferences; ++i) {
        sim::ReferenceData data{
            .id = static_cast<std::uint32_t>(0x01000000 + i),
            .position = {static_cast<float>(i % 1000), static_cast<float>(i / 1000), 0.0f}};
        if (i % 5 == 0) {
            data.displayName = "Door " + std::to_string(i);
        }
        if (i % 2 == 0) {
            data.keywords.push_back(even);
        }
        if (i % 3 == 0) {
            data.keywords.push_back(third);
        }
        refs.push_back(world.AddReference(base, data));
        if (i % 7 == 0) {
            refs.back()->formFlags |= 0x20;
            sim::Conditions::HoldsFor(condition, refs.back());
        }
    }
    const std::size_t perCell = kReferences / kCells;
    for (std::size_t c = 0; c < kCells; ++c) {
        RE::TESObjectCELL* cell = world.AddCell({.id = static_cast<std::uint32_t>(0x02000000 + c)});
        sim::Cells::SetReferences(cell, {refs.begin() + c * perCell, refs.begin() + (c + 1) * perCell});
        sim::Cells::SetGridCell(c, cell);
    }
    std::vector<RE::TESForm*> filtered(refs.begin(), refs.begin() + kFiltered);
    std::vector<sim::Value> elements;
    for (RE::TESForm* ref : filtered) {
        elements.push_back(sim::Value::Form(ref));
    }
    a_setup.filtered = sim::Value::Array(sim::Value::Kind::kForm, std::move(elements));
    a_setup.keywords =
        sim::Value::Array(sim::Value::Kind::kForm, {sim::Value::Form(even), sim::Value::Form(third)});
    a_setup.conditions = sim::Value::Array(sim::Value::Kind::kForm, {sim::Value::Form(condition)});
}

void CallNative(benchmark::State& a_state, const char* a_native, const std::vector<sim::Value>& a_args,
                std::size_t a_items)
{
    auto& machine = g_setup->bench.game().Machine();
    for (auto _ : a_state) {
        auto result = machine.Call(kClass, a_native, a_args);
        benchmark::DoNotOptimize(result);
    }
    if (!machine.Call(kClass, a_native, a_args).called) {
        a_state.SkipWithError("the native was not called");
    }
    a_state.SetItemsProcessed(static_cast<std::int64_t>(a_state.iterations() * a_items));
}

void GetLoadedReferences_50Cells(benchmark::State& a_state)
{
    CallNative(a_state, "GetLoadedReferences", {}, kReferences);
}

void SortReferencesByDeleted_10k(benchmark::State& a_state)
{
    CallNative(a_state, "SortReferencesByDeleted", {g_setup->filtered, sim::Value::Bool(true)}, kFiltered);
}

void SortReferencesByName_10k(benchmark::State& a_state)
{
    CallNative(
        a_state, "SortReferencesByName",
        {g_setup->filtered, sim::Value::String("door"), sim::Value::Bool(false), sim::Value::Bool(false)},
        kFiltered);
}

void SortReferencesByKeywords_10k(benchmark::State& a_state)
{
    CallNative(a_state, "SortReferencesByKeywords",
               {g_setup->filtered, g_setup->keywords, sim::Value::Bool(true)}, kFiltered);
}

void SortReferencesByConditions_10k(benchmark::State& a_state)
{
    CallNative(a_state, "SortReferencesByConditions",
               {g_setup->filtered, sim::Value::Array(sim::Value::Kind::kForm, {}), g_setup->conditions,
                sim::Value::Bool(false)},
               kFiltered);
}

void SortReferencesByDistance_10k(benchmark::State& a_state)
{
    CallNative(a_state, "SortReferencesByDistance",
               {g_setup->filtered, sim::Value::Float(500.0f), sim::Value::Bool(true)}, kFiltered);
}

BENCHMARK(GetLoadedReferences_50Cells)->Unit(benchmark::kMillisecond);
BENCHMARK(SortReferencesByDeleted_10k)->Unit(benchmark::kMillisecond);
BENCHMARK(SortReferencesByName_10k)->Unit(benchmark::kMillisecond);
BENCHMARK(SortReferencesByKeywords_10k)->Unit(benchmark::kMillisecond);
BENCHMARK(SortReferencesByConditions_10k)->Unit(benchmark::kMillisecond);
BENCHMARK(SortReferencesByDistance_10k)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return vpe::bench::RunNativeBenchmarks(argc, argv, g_setup, [](Setup& a_setup) {
        // what the plugin's load takes from the game: the grid walk bounds its pointers by it
        GameModuleHandle = REL::Module::get().base();
        Build(a_setup);
    });
}
