// Faces: finding a morph slot by name (the first slot's name, the last one's, one that matches none) and
// a weight read by name through the script machine; the keyword list over 10,000 keywords from 300 plugin
// files, whole and filtered by plugin, and the archetype search over it (its keyword is the last one).

#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "Helpers/Faces.h"
#include "PluginNatives.h"
#include "RE/A/Actor.h"
#include "sim/Faces.h"
#include "sim/ScriptMachine.h"
#include "sim/World.h"

namespace {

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
void MakeKeywords(std::int64_t a_count)
{
    if (g_setup->keywords == a_count) {
        return;
    }
    auto& world = sim::World::Get();
    world.Reset();
    for (std::int64_t i = 0; i < a_count; ++i) {
        world.AddForm({.id = kFirstKeyword + static_cast<std::uint32_t>(i),
                       .type = 0x04,
                       .editorID = "FaceArchetype" + std::to_string(i),
                       .files = {"Plugin" + std::to_string(i % kPluginFiles) + ".esm"}});
    }
    sim::Faces::SetArchetype(world.Player(), "FACEARCHETYPE" + std::to_string(a_count - 1));
    g_setup->keywords = a_count;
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
    if (GetAllKeywords({}).size() != static_cast<std::size_t>(a_state.range(0))) {
        a_state.SkipWithError("the list misses keywords");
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

} // namespace

int main(int argc, char** argv)
{
    return vpe::bench::RunNativeBenchmarks(argc, argv, g_setup, [](Setup&) {});
}
