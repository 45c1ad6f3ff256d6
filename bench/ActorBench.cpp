// The actor list natives through the simulated script machine over the high-process list: the actors the
// player sees, those an actor detects and those detecting it, at 500 high-process actors (the figure the
// natives are judged by) and at 100 and 2,000 to show how the cost grows; the bare list as the baseline.

#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "PluginNatives.h"
#include "RE/A/Actor.h"
#include "RE/T/TESNPC.h"
#include "sim/ActorLists.h"
#include "sim/Actors.h"
#include "sim/Camera.h"
#include "sim/Game.h"
#include "sim/ScriptMachine.h"
#include "sim/World.h"

namespace {

constexpr const char* kClass = "VelmirantePapyrusExtender";
constexpr std::size_t kMostActors = 2000;
constexpr std::uint8_t kThirdPerson = 19;

struct Setup
{
    vpe::bench::BenchGame bench;
    std::vector<RE::Actor*> actors;
    std::vector<std::uint32_t> handles;
};

Setup* g_setup = nullptr;

// Every actor has an AI process; the player sees every second actor and detects every third, every
// fourth detects the player, and the first actor sees and detects every fifth.
void Build(Setup& a_setup)
{
    auto& world = sim::World::Get();
    RE::Actor* player = world.Player();
    RE::TESNPC* npc = sim::Actors::AddNPC({.form = {.id = 0x00E00000, .fullName = "Settler"}});
    for (std::size_t i = 0; i < kMostActors; ++i) {
        RE::Actor* actor = world.AddActor(npc, {.id = static_cast<std::uint32_t>(0x01000000 + i),
                                                .position = {static_cast<float>(i % 50) * 10.0f,
                                                             static_cast<float>(i / 50) * 10.0f, 0.0f}});
        sim::Actors::GiveProcess(actor);
        a_setup.actors.push_back(actor);
        a_setup.handles.push_back(world.HandleOf(actor));
    }
    RE::Actor* first = a_setup.actors.front();
    for (std::size_t i = 0; i < kMostActors; ++i) {
        RE::Actor* actor = a_setup.actors[i];
        sim::ActorLists::SetLineOfSight(player, actor, i % 2 == 0);
        sim::ActorLists::SetDetected(actor, player, i % 3 == 0);
        sim::ActorLists::SetDetected(player, actor, i % 4 == 0);
        sim::ActorLists::SetLineOfSight(actor, player, i % 4 == 0);
        sim::ActorLists::SetDetected(actor, first, i % 5 == 0);
        sim::ActorLists::SetLineOfSight(first, actor, i % 5 == 0);
    }
    sim::Camera::SetState(kThirdPerson);
}

// The high-process list holds the first a_count actors.
void Processed(std::size_t a_count)
{
    sim::World::Get().SetHighProcessHandles(
        {g_setup->handles.begin(), g_setup->handles.begin() + static_cast<std::ptrdiff_t>(a_count)});
}

void CallNative(benchmark::State& a_state, const char* a_native, const std::vector<sim::Value>& a_args)
{
    const auto count = static_cast<std::size_t>(a_state.range(0));
    Processed(count);
    auto& machine = g_setup->bench.game().Machine();
    for (auto _ : a_state) {
        auto result = machine.Call(kClass, a_native, a_args);
        benchmark::DoNotOptimize(result);
    }
    if (!machine.Call(kClass, a_native, a_args).called) {
        a_state.SkipWithError("the native was not called");
    }
    a_state.SetItemsProcessed(static_cast<std::int64_t>(a_state.iterations() * count));
}

void GetHighActors(benchmark::State& a_state)
{
    CallNative(a_state, "GetHighActors", {});
}

void GetVisibleActors(benchmark::State& a_state)
{
    CallNative(a_state, "GetVisibleActors", {});
}

void GetActorsDetectedBy(benchmark::State& a_state)
{
    CallNative(a_state, "GetActorsDetectedBy",
               {sim::Value::Form(g_setup->actors.front()), sim::Value::Bool(a_state.range(1) != 0)});
}

void GetActorsDetecting(benchmark::State& a_state)
{
    CallNative(a_state, "GetActorsDetecting",
               {sim::Value::Form(sim::World::Get().Player()), sim::Value::Bool(a_state.range(1) != 0)});
}

BENCHMARK(GetHighActors)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(GetVisibleActors)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(GetActorsDetectedBy)
    ->ArgsProduct({{100, 500, 2000}, {0, 1}})
    ->ArgNames({"actors", "lineOfSight"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(GetActorsDetecting)
    ->ArgsProduct({{100, 500, 2000}, {0, 1}})
    ->ArgNames({"actors", "lineOfSight"})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return vpe::bench::RunNativeBenchmarks(argc, argv, g_setup, Build);
}
