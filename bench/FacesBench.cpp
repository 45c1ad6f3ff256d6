// Faces: finding a morph slot by name (the first slot's name, the last one's, one that matches none) and
// a weight read by name through the script machine; the keyword list over 10,000 keywords from 300 plugin
// files, whole and filtered by plugin, and the archetype search over it (its keyword is the last one); the
// plugin filter and the archetype search where nothing matches (X_NoMatch) over up to 100,000 keywords,
// each beside X_NoMatch_GameCalls, the game calls it makes in its order and a read of the first byte of
// each name they give (the least any compare reads), with none of the plugin's own work; and the morph map
// dump. allocs_per_item counts the heap allocations of the timed loop per keyword (per line for the dump).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchGame.h"
#include "Helpers/Faces.h"
#include "PluginNatives.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSKeyword.h"
#include "RE/F/FaceMorphData.h"
#include "RE/T/TESDataHandler.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESPackedFile.h"
#include "sim/Faces.h"
#include "sim/ScriptMachine.h"
#include "sim/World.h"

namespace {

// Form-type codes of the forms made here.
constexpr std::uint8_t kKeyword = static_cast<std::uint8_t>(RE::FormType::kKYWD);

constexpr const char* kClass = "VelmirantePapyrusExtender";
constexpr std::size_t kPluginFiles = 300;
constexpr std::uint32_t kFirstKeyword = 0x01000000;

struct Setup
{
    vpe::bench::BenchGame bench;
    std::int64_t keywords{-1};
};

Setup* g_setup = nullptr;

// That many keywords (made again when the count changes), keyword i from plugin file i mod 300 with the
// editor ID "FaceArchetype<i>"; the player's archetype names the last one, in other letters.
void MakeKeywords(std::int64_t a_count, bool a_archetypeKnown = true)
{
    if (g_setup->keywords == a_count) {
        sim::Faces::SetArchetype(sim::World::Get().Player(),
                                 a_archetypeKnown ? "FACEARCHETYPE" + std::to_string(a_count - 1)
                                                  : std::string("FACEARCHETYPENONE"));
        return;
    }
    auto& world = sim::World::Get();
    world.Reset();
    for (std::int64_t i = 0; i < a_count; ++i) {
        world.AddForm({.id = kFirstKeyword + static_cast<std::uint32_t>(i),
                       .type = kKeyword,
                       .editorID = "FaceArchetype" + std::to_string(i),
                       .files = {"Plugin" + std::to_string(i % kPluginFiles) + ".esm"}});
    }
    g_setup->keywords = a_count;
    sim::Faces::SetArchetype(world.Player(), a_archetypeKnown ? "FACEARCHETYPE" + std::to_string(a_count - 1)
                                                              : std::string("FACEARCHETYPENONE"));
}

std::span<RE::TESForm*> KeywordArray()
{
    return RE::TESDataHandler::GetSingleton()->GetFormArray(static_cast<std::uint8_t>(RE::FormType::kKYWD));
}

void ReportPerKeyword(benchmark::State& a_state, const vpe::bench::AllocationsPerItem& a_allocations)
{
    a_allocations.Report(a_state, a_state.range(0));
    a_state.SetItemsProcessed(a_state.iterations() * a_state.range(0));
    a_state.SetComplexityN(a_state.range(0));
}

void FindMorphSlot_ByName(benchmark::State& a_state, const char* a_name)
{
    const std::string name = a_name;
    for (auto _ : a_state) {
        auto slot = FindMorphSlot(name);
        benchmark::DoNotOptimize(slot);
    }
}
BENCHMARK_CAPTURE(FindMorphSlot_ByName, first, "browLowererL");
BENCHMARK_CAPTURE(FindMorphSlot_ByName, last, "LookLeft");
BENCHMARK_CAPTURE(FindMorphSlot_ByName, unknown, "lifTightenerR");

void GetMorphValue_Native(benchmark::State& a_state)
{
    MakeKeywords(1);
    auto& machine = g_setup->bench.game().Machine();
    const std::vector<sim::Value> args{sim::Value::Form(sim::World::Get().Player()),
                                       sim::Value::String("LookLeft")};
    for (auto _ : a_state) {
        auto result = machine.Call(kClass, "GetMorphValue", args);
        benchmark::DoNotOptimize(result);
    }
    if (machine.Call(kClass, "GetMorphValue", args).result.f != 0.0f) {
        a_state.SkipWithError("the native did not read the weight");
    }
}
BENCHMARK(GetMorphValue_Native);

void GetAllKeywords_All(benchmark::State& a_state)
{
    MakeKeywords(a_state.range(0));
    for (auto _ : a_state) {
        auto keywords = GetAllKeywords({});
        benchmark::DoNotOptimize(keywords);
    }
    // the world holds the game's own keywords beside those made here: the list is the array's non-null
    // entries in their order
    std::vector<RE::BGSKeyword*> expected;
    for (RE::TESForm* keyword : KeywordArray()) {
        if (keyword) {
            expected.push_back(static_cast<RE::BGSKeyword*>(keyword));
        }
    }
    if (GetAllKeywords({}) != expected) {
        a_state.SkipWithError("the list is not the keyword array's keywords");
    }
    a_state.SetItemsProcessed(a_state.iterations() * a_state.range(0));
}
BENCHMARK(GetAllKeywords_All)->Arg(1'000)->Arg(10'000);

void GetAllKeywords_OnePlugin(benchmark::State& a_state)
{
    MakeKeywords(a_state.range(0));
    for (auto _ : a_state) {
        auto keywords = GetAllKeywords("PLUGIN7.ESM");
        benchmark::DoNotOptimize(keywords);
    }
    a_state.SetItemsProcessed(a_state.iterations() * a_state.range(0));
}
BENCHMARK(GetAllKeywords_OnePlugin)->Arg(1'000)->Arg(10'000);

void GetAnimFaceArchetype_LastKeyword(benchmark::State& a_state)
{
    MakeKeywords(a_state.range(0));
    auto& machine = g_setup->bench.game().Machine();
    const std::vector<sim::Value> args{sim::Value::Form(sim::World::Get().Player())};
    for (auto _ : a_state) {
        auto result = machine.Call(kClass, "GetAnimFaceArchetype", args);
        benchmark::DoNotOptimize(result);
    }
    if (!machine.Call(kClass, "GetAnimFaceArchetype", args).result.form) {
        a_state.SkipWithError("the archetype's keyword was not found");
    }
    a_state.SetItemsProcessed(a_state.iterations() * a_state.range(0));
}
BENCHMARK(GetAnimFaceArchetype_LastKeyword)->Arg(1'000)->Arg(10'000);

void Sizes(benchmark::internal::Benchmark* a_bench)
{
    a_bench->Arg(1'000)->Arg(10'000)->Arg(100'000)->Complexity()->Unit(benchmark::kMicrosecond);
}

void GetAllKeywords_OnePlugin_NoMatch(benchmark::State& a_state)
{
    MakeKeywords(a_state.range(0));
    const vpe::bench::AllocationsPerItem allocations;
    for (auto _ : a_state) {
        auto keywords = GetAllKeywords("PLUGINNONE.ESM");
        benchmark::DoNotOptimize(keywords);
    }
    ReportPerKeyword(a_state, allocations);
    if (!GetAllKeywords("PLUGINNONE.ESM").empty()) {
        a_state.SkipWithError("a keyword was found");
    }
}
BENCHMARK(GetAllKeywords_OnePlugin_NoMatch)->Apply(Sizes);

// The keyword array and each keyword's last overriding file.
void GetAllKeywords_OnePlugin_NoMatch_GameCalls(benchmark::State& a_state)
{
    MakeKeywords(a_state.range(0));
    const vpe::bench::AllocationsPerItem allocations;
    for (auto _ : a_state) {
        std::uintptr_t sum = 0;
        for (const RE::TESForm* keyword : KeywordArray()) {
            if (keyword) {
                const RE::TESPackedFile* file =
                    RE::TESPackedFile::LookupByFileIndex(&keyword->fileIndex, false);
                sum += file ? static_cast<unsigned char>(file->fileName[0]) : 0;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    ReportPerKeyword(a_state, allocations);
}
BENCHMARK(GetAllKeywords_OnePlugin_NoMatch_GameCalls)->Apply(Sizes);

void GetAnimFaceArchetype_NoMatch(benchmark::State& a_state)
{
    MakeKeywords(a_state.range(0), false);
    auto& machine = g_setup->bench.game().Machine();
    const std::vector<sim::Value> args{sim::Value::Form(sim::World::Get().Player())};
    const vpe::bench::AllocationsPerItem allocations;
    for (auto _ : a_state) {
        auto result = machine.Call(kClass, "GetAnimFaceArchetype", args);
        benchmark::DoNotOptimize(result);
    }
    ReportPerKeyword(a_state, allocations);
    const auto check = machine.Call(kClass, "GetAnimFaceArchetype", args);
    if (!check.called || check.result.form) {
        a_state.SkipWithError("a keyword was found");
    }
}
BENCHMARK(GetAnimFaceArchetype_NoMatch)->Apply(Sizes);

// The actor's face-morph block and its archetype name, then the editor ID of every keyword.
void GetAnimFaceArchetype_NoMatch_GameCalls(benchmark::State& a_state)
{
    MakeKeywords(a_state.range(0), false);
    RE::Actor* player = sim::World::Get().Player();
    const vpe::bench::AllocationsPerItem allocations;
    for (auto _ : a_state) {
        const RE::FaceMorphData* block = GetFaceMorphData(player);
        auto sum = reinterpret_cast<std::uintptr_t>(block ? block->archetypeName.data() : nullptr);
        for (const RE::TESForm* keyword : KeywordArray()) {
            if (keyword) {
                const char* editorID = keyword->GetFormEditorID();
                sum += editorID ? static_cast<unsigned char>(editorID[0]) : 0;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    ReportPerKeyword(a_state, allocations);
}
BENCHMARK(GetAnimFaceArchetype_NoMatch_GameCalls)->Apply(Sizes);

// The player's morph map: a header line and one line per morph slot; allocs_per_item is per line.
void ExportMorphMap_Dump(benchmark::State& a_state)
{
    MakeKeywords(1);
    RE::Actor* player = sim::World::Get().Player();
    const auto folder = g_setup->bench.game().Folder();
    const auto removeMaps = [&] {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with("MorphMap_")) {
                std::filesystem::remove(entry.path());
            }
        }
    };
    const std::int64_t lines = 1 + static_cast<std::int64_t>(kMorphSlotCount);
    vpe::bench::AllocationsPerItem allocations;
    for (auto _ : a_state) {
        benchmark::DoNotOptimize(ExportMorphMap(player));
        a_state.PauseTiming();
        allocations.Skip(removeMaps);
        a_state.ResumeTiming();
    }
    allocations.Report(a_state, lines);
    a_state.SetItemsProcessed(a_state.iterations() * lines);
    if (!ExportMorphMap(player)) {
        a_state.SkipWithError("the map was not written");
    }
    removeMaps();
}
BENCHMARK(ExportMorphMap_Dump)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return vpe::bench::RunNativeBenchmarks(argc, argv, g_setup, [](Setup&) {});
}
