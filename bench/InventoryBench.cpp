// The inventory natives through the simulated script machine over inventories of 250 and 2,000
// entries of two stacks each: the Nth-item natives at the last entry, the walks over every entry, and
// the text dump (its routine, as the native forwards to it), whose allocs_per_item counts the heap
// allocations of the timed loop per entry.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchGame.h"
#include "Helpers/Globals.h"
#include "Helpers/Inventory.h"
#include "Helpers/Logging.h"
#include "Papyrus/Binding.h"
#include "PluginNatives.h"
#include "RE/B/BSScript/IVirtualMachine.h"
#include "RE/T/TESObjectREFR.h"
#include "sim/Game.h"
#include "sim/Inventory.h"
#include "sim/ScriptMachine.h"
#include "sim/World.h"

namespace {

// Script class the natives are called under; machine.Call is given it with each native's name.
constexpr const char* kClass = "VelmirantePapyrusExtender";
constexpr std::uint8_t kWeapon = 0x30;

// One per run. The game is declared first, so it is made before the other members and outlives
// them; entries is the size of the last fill, 0 while the chest has had none.
struct Setup
{
    vpe::bench::BenchGame bench;
    RE::TESObjectREFR* chest{nullptr};
    std::int64_t entries{0};
};

// The benchmarks read this without a null test, so it must point at a Setup with its chest made
// before the first one runs.
Setup* g_setup = nullptr;

// Gives the chest that many entries (once per size): named weapons with a keyword, each with a named
// stack carrying instance keywords and a stack without a list.
void FillChest(std::int64_t a_entries)
{
    // The library enters a benchmark function several times while it settles the iteration count,
    // and this keeps those entries from filling again. Only the last size is remembered: sizes
    // 250, 2,000, 250 fill three times.
    if (g_setup->entries == a_entries) {
        return;
    }
    auto& world = sim::World::Get();
    // The id depends on the size, so the two sizes use different keywords: 250 gives 0x00F000FA,
    // 2,000 gives 0x00F007D0.
    RE::BGSKeyword* keyword = world.AddKeyword(0x00F00000 + static_cast<std::uint32_t>(a_entries));
    std::vector<sim::EntryData> entries;
    for (std::int64_t i = 0; i < a_entries; ++i) {
        // Each size has its own id range: 250 entries take 0x01FA0000 to 0x01FA00F9, 2,000 take
        // 0x08D00000 to 0x08D007CF. The sum must fit 32 bits, so a size has to stay below 65,280.
        const auto id = static_cast<std::uint32_t>(0x01000000 + a_entries * 0x10000 + i);
        RE::TESForm* item = world.AddForm({.id = id,
                                           .type = kWeapon,
                                           .editorID = "Weapon" + std::to_string(i),
                                           .fullName = "Weapon " + std::to_string(i),
                                           .keywords = std::vector<RE::BGSKeyword*>{keyword}});
        entries.push_back({.object = item,
                           .instance = sim::InstanceData{},
                           .stacks = {{.count = 3,
                                       .displayName = "Named " + std::to_string(i),
                                       .instance = sim::InstanceData{std::vector<RE::BGSKeyword*>{keyword}}},
                                      {.count = 1, .extraDataList = false}}});
    }
    sim::Inventories::Get().Fill(g_setup->chest, entries);
    g_setup->entries = a_entries;
}

// Takes the arguments by value because it puts the chest in front of them: GetItemStackCount at
// 250 entries is called with the chest and 249. a_walk marks natives whose cost is to be read per
// entry.
void CallNative(benchmark::State& a_state, const char* a_native, std::vector<sim::Value> a_args,
                bool a_walk = false)
{
    FillChest(a_state.range(0));
    auto& machine = g_setup->bench.game().Machine();
    a_args.insert(a_args.begin(), sim::Value::Form(g_setup->chest));
    for (auto _ : a_state) {
        auto result = machine.Call(kClass, a_native, a_args);
        benchmark::DoNotOptimize(result);
    }
    // The timed loop does not look at the outcome, so one more call after it tells whether the
    // native was reached at all; otherwise the time of a failed lookup would pass for a result.
    if (!machine.Call(kClass, a_native, a_args).called) {
        a_state.SkipWithError("the native was not called");
    }
    if (a_walk) {
        a_state.SetItemsProcessed(a_state.iterations() * a_state.range(0));
    }
}

// Indexes count from 0, so 250 entries give 249. The size must be at least 1.
sim::Value Last(benchmark::State& a_state)
{
    return sim::Value::Int(static_cast<std::int32_t>(a_state.range(0) - 1));
}

void GetItemStackCount_Last(benchmark::State& a_state)
{
    CallNative(a_state, "GetItemStackCount", {Last(a_state)});
}

void GetDisplayNameOfItem_Last(benchmark::State& a_state)
{
    CallNative(a_state, "GetDisplayNameOfItem", {Last(a_state), sim::Value::Int(0), sim::Value::Bool(true)});
}

void GetKeywordsOfItem_Last(benchmark::State& a_state)
{
    CallNative(a_state, "GetKeywordsOfItem", {Last(a_state), sim::Value::Int(0)});
}

void GetInventoryItems_Unique(benchmark::State& a_state)
{
    CallNative(a_state, "GetInventoryItems", {sim::Value::Bool(false)}, true);
}

// FillChest sets no quest mark on an entry, so there is no match at which a search could end
// early.
void DoesInventoryContainQuestItem_None(benchmark::State& a_state)
{
    CallNative(a_state, "DoesInventoryContainQuestItem", {}, true);
}

void PrintInventoryToFile_Dump(benchmark::State& a_state)
{
    FillChest(a_state.range(0));
    auto& game = g_setup->bench.game();
    vpe::bench::AllocationsPerItem allocations;
    for (auto _ : a_state) {
        benchmark::DoNotOptimize(InventoryUtils::PrintInventoryToFile(g_setup->chest, "", "BenchDump.txt"));
        // Removing the file is kept out of both the time and the allocation count, and lets each
        // dump start without the previous one's file.
        a_state.PauseTiming();
        allocations.Skip([&] { std::filesystem::remove(game.Folder() / "BenchDump.txt"); });
        a_state.ResumeTiming();
    }
    allocations.Report(a_state, a_state.range(0));
    a_state.SetItemsProcessed(a_state.iterations() * a_state.range(0));
}

BENCHMARK(GetItemStackCount_Last)->Arg(250)->Arg(2000);
BENCHMARK(GetDisplayNameOfItem_Last)->Arg(250)->Arg(2000);
BENCHMARK(GetKeywordsOfItem_Last)->Arg(250)->Arg(2000);
BENCHMARK(GetInventoryItems_Unique)->Arg(250)->Arg(2000);
BENCHMARK(DoesInventoryContainQuestItem_None)->Arg(250)->Arg(2000);
BENCHMARK(PrintInventoryToFile_Dump)->Arg(250)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Runs on the new Setup: the base form is added first because the reference is made from it.
    // Both ids lie below those FillChest uses, and the chest gets its entries only when a
    // benchmark asks for a size.
    return vpe::bench::RunNativeBenchmarks(argc, argv, g_setup, [](Setup& a_setup) {
        a_setup.chest = sim::World::Get().AddReference(
            sim::World::Get().AddForm({.id = 0x00E00000, .type = 0x1D, .fullName = "Chest"}),
            {.id = 0x00E00001});
    });
}
