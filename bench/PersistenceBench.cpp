// The walk over a reference's promoter storage: the promoter list of references held persistent by 1,
// 50 and 500 forms of the promoter classes (the reference itself last), read directly and through the
// force-persistence native, which walks the list and finds the reference already its own promoter; the
// walk beside Walk_GameCalls, the lookup of the promoter entry and the reads of each entry's form and
// virtual table with none of the plugin's own work. allocs_per_item counts the heap allocations of the
// timed loop per promoter.

#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchGame.h"
#include "Helpers/Globals.h"
#include "Helpers/Logging.h"
#include "Helpers/Persistence.h"
#include "PluginNatives.h"
#include "RE/B/BSExtraData.h"
#include "RE/E/ExtraDataList.h"
#include "RE/IDs.h"
#include "RE/T/TESObjectREFR.h"
#include "REL/Relocation.h"
#include "sim/Game.h"
#include "sim/Persistence.h"
#include "sim/ScriptMachine.h"
#include "sim/World.h"

namespace {

constexpr const char* kClass = "VelmirantePapyrusExtender";
constexpr std::int64_t kSizes[] = {1, 50, 500};

struct Setup
{
    vpe::bench::BenchGame bench;
    std::vector<RE::TESObjectREFR*> refs; // one per size, in the order of kSizes
};

Setup* g_setup = nullptr;

// Promoters of the classes in turn, so the class test finds its table at every place of its list.
void Build(Setup& a_setup)
{
    auto& world = sim::World::Get();
    RE::TESForm* base = world.AddForm({.id = 0x00E00000, .type = 0x24});
    const auto& tables = RE::ID::Persistence::PromoterVtables;
    std::uint32_t id = 0x01000000;
    for (const std::int64_t size : kSizes) {
        std::vector<const void*> promoters;
        for (std::int64_t i = 0; i + 1 < size; ++i) {
            promoters.push_back(sim::persistence::AddObjectWithVtable(
                tables[static_cast<std::size_t>(i) % tables.size()], id++));
        }
        RE::TESObjectREFR* ref =
            world.AddReference(base, {.id = id++, .extra = {sim::extra::Promoters(promoters)}});
        sim::persistence::Promote(ref, ref);
        a_setup.refs.push_back(ref);
    }
}

RE::TESObjectREFR* RefOfSize(std::int64_t a_size)
{
    for (std::size_t i = 0; i < std::size(kSizes); ++i) {
        if (kSizes[i] == a_size) {
            return g_setup->refs[i];
        }
    }
    return nullptr;
}

void GetPersistencePromoters_Walk(benchmark::State& a_state)
{
    RE::TESObjectREFR* ref = RefOfSize(a_state.range(0));
    const vpe::bench::AllocationsPerItem allocations;
    for (auto _ : a_state) {
        auto promoters = GetPersistencePromoters(ref);
        benchmark::DoNotOptimize(promoters);
    }
    allocations.Report(a_state, a_state.range(0));
    a_state.SetComplexityN(a_state.range(0));
    if (GetPersistencePromoters(ref).size() != static_cast<std::size_t>(a_state.range(0))) {
        a_state.SkipWithError("the walk did not find every promoter");
    }
    a_state.SetItemsProcessed(a_state.iterations() * a_state.range(0));
}

// The promoter entry under the extra list's read lock, then each entry's form word and that form's first
// word, as far as the walk goes.
void GetPersistencePromoters_Walk_GameCalls(benchmark::State& a_state)
{
    RE::TESObjectREFR* ref = RefOfSize(a_state.range(0));
    const auto promoters = static_cast<std::size_t>(a_state.range(0));
    const vpe::bench::AllocationsPerItem allocations;
    for (auto _ : a_state) {
        RE::ExtraDataList* list = ref->extraList;
        list->extraRWLock.LockRead();
        const RE::BSExtraData* entry =
            RE::ID::Call<RE::ID::ExtraDataList::GetByType>(&list->entries, RE::ExtraDataType::kPromoters);
        list->extraRWLock.UnlockRead();
        const auto* storage =
            *reinterpret_cast<const std::uintptr_t* const*>(reinterpret_cast<const std::byte*>(entry) + 0x18);
        std::uintptr_t sum = 0;
        for (std::size_t i = 0; i < promoters; ++i) {
            const std::uintptr_t form = storage[2 * i];
            sum += form + *reinterpret_cast<const std::uintptr_t*>(form);
        }
        benchmark::DoNotOptimize(sum);
    }
    allocations.Report(a_state, a_state.range(0));
    a_state.SetItemsProcessed(a_state.iterations() * a_state.range(0));
    a_state.SetComplexityN(a_state.range(0));
}

void ForcePersistent_AlreadyOwnPromoter(benchmark::State& a_state)
{
    auto& machine = g_setup->bench.game().Machine();
    const std::vector<sim::Value> args{sim::Value::Form(RefOfSize(a_state.range(0))), sim::Value::Bool(true),
                                       sim::Value::Bool(true)};
    for (auto _ : a_state) {
        auto result = machine.Call(kClass, "ForcePersistent", args);
        benchmark::DoNotOptimize(result);
    }
    const auto check = machine.Call(kClass, "ForcePersistent", args);
    if (!check.called || check.result.b) {
        a_state.SkipWithError("the native did not find the reference its own promoter");
    }
    a_state.SetItemsProcessed(a_state.iterations() * a_state.range(0));
}

BENCHMARK(GetPersistencePromoters_Walk)
    ->Arg(1)
    ->Arg(50)
    ->Arg(500)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(GetPersistencePromoters_Walk_GameCalls)
    ->Arg(1)
    ->Arg(50)
    ->Arg(500)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ForcePersistent_AlreadyOwnPromoter)->Arg(1)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return vpe::bench::RunNativeBenchmarks(argc, argv, g_setup, [](Setup& a_setup) {
        // what the plugin's load takes from the game: the walk bounds its pointers by it
        GameModuleHandle = REL::Module::get().base();
        Build(a_setup);
    });
}
