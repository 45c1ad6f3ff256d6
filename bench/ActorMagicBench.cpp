// The actor magic natives through the simulated script machine: the factions of an actor over the data
// handler's faction array (100, 1,000 and 4,000 factions; the actor a member of every tenth), and the
// spells and magic effects of an actor with 10, 50 and 200 active effects (three effect items per spell).

#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "PluginNatives.h"
#include "RE/A/Actor.h"
#include "RE/S/SpellItem.h"
#include "RE/T/TESNPC.h"
#include "sim/ActorMagic.h"
#include "sim/Actors.h"
#include "sim/DataHandler.h"
#include "sim/Game.h"
#include "sim/ScriptMachine.h"
#include "sim/World.h"

namespace {

constexpr const char* kClass = "VelmirantePapyrusExtender";
// Both the number of factions Build makes and the largest GetFactions argument, so the biggest run
// uses the whole vector.
constexpr std::size_t kMostFactions = 4000;
constexpr std::size_t kMostEffects = 200;
constexpr std::size_t kSpells = 20;
constexpr std::uint8_t kFactionType = 0x0D;
constexpr std::uint8_t kMagicEffectType = 0x1B;

struct Setup
{
    vpe::bench::BenchGame bench;
    RE::Actor* actor{nullptr};
    std::vector<RE::TESForm*> factions;
    std::vector<RE::TESForm*> spells;
};

// Handed to RunNativeBenchmarks by main together with Build; the benchmark functions dereference
// it unchecked, so it must point to a built Setup before any of them runs.
Setup* g_setup = nullptr;

void Build(Setup& a_setup)
{
    auto& world = sim::World::Get();
    RE::TESNPC* npc = sim::Actors::AddNPC({.form = {.id = 0x00E00000}});
    a_setup.actor = world.AddActor(npc, {.id = 0x00E00001});
    for (std::size_t i = 0; i < kMostFactions; ++i) {
        // Factions, magic effects and spells count up from separate bases, so their form IDs can't
        // collide at these counts: the last faction is 0x01000F9F, well below the first effect at
        // 0x02000000.
        RE::TESForm* faction =
            world.AddForm({.id = static_cast<std::uint32_t>(0x01000000 + i), .type = kFactionType});
        // Rank -1 stands for no membership here. As members are spread evenly, any prefix
        // GetFactions lists keeps the same share: 10 of 100, 400 of 4,000.
        sim::ActorMagic::SetFactionRank(a_setup.actor, faction, i % 10 == 0 ? 1 : -1);
        a_setup.factions.push_back(faction);
    }
    for (std::size_t i = 0; i < kSpells; ++i) {
        std::vector<sim::EffectItemData> effects;
        for (std::uint32_t e = 0; e < 3; ++e) {
            // i * 3 + e gives each spell three effects of its own: spell 0 has offsets 0 to 2,
            // spell 19 has 57 to 59.
            effects.push_back(
                {.effect = world.AddForm(
                     {.id = static_cast<std::uint32_t>(0x02000000 + i * 3 + e), .type = kMagicEffectType})});
        }
        a_setup.spells.push_back(
            sim::ActorMagic::AddSpell({.id = static_cast<std::uint32_t>(0x03000000 + i)}, effects));
    }
}

void CallNative(benchmark::State& a_state, const char* a_native)
{
    const std::vector<sim::Value> args{sim::Value::Form(g_setup->actor)};
    auto& machine = g_setup->bench.game().Machine();
    for (auto _ : a_state) {
        auto result = machine.Call(kClass, a_native, args);
        benchmark::DoNotOptimize(result);
    }
    // One more call outside the timed loop supplies the called flag and the result size, so
    // neither check adds to the measured time.
    const auto last = machine.Call(kClass, a_native, args);
    if (!last.called) {
        a_state.SkipWithError("the native was not called");
    }
    a_state.counters["results"] = static_cast<double>(last.result.elements.size());
    // Items are the input size, not the results: 1,000 iterations at 4,000 factions count as
    // 4,000,000 items, though 400 of those factions have rank 1.
    a_state.SetItemsProcessed(static_cast<std::int64_t>(a_state.iterations()) * a_state.range(0));
}

void GetFactions(benchmark::State& a_state)
{
    const auto count = static_cast<std::ptrdiff_t>(a_state.range(0));
    // The count must not exceed the vector's size, or the end iterator would run past it.
    sim::DataHandler::SetForms(kFactionType, {g_setup->factions.begin(), g_setup->factions.begin() + count});
    CallNative(a_state, "GetFactions");
}

// The actor carries that many active effects, the spells taken in turn.
void ActiveEffects(std::size_t a_count)
{
    std::vector<sim::ActiveEffectData> effects;
    for (std::size_t i = 0; i < a_count; ++i) {
        // The index wraps after 20 spells: 10 effects use ten different spells, while 200 use each
        // spell ten times. The spell list must not be empty, as the modulo would divide by zero.
        effects.push_back({.spell = g_setup->spells[i % g_setup->spells.size()]});
    }
    sim::ActorMagic::SetActiveEffects(g_setup->actor, effects);
}

void GetSpells(benchmark::State& a_state)
{
    ActiveEffects(static_cast<std::size_t>(a_state.range(0)));
    CallNative(a_state, "GetSpells");
}

void GetMagicEffects(benchmark::State& a_state)
{
    ActiveEffects(static_cast<std::size_t>(a_state.range(0)));
    CallNative(a_state, "GetMagicEffects");
}

BENCHMARK(GetFactions)->Arg(100)->Arg(1000)->Arg(kMostFactions)->Unit(benchmark::kMicrosecond);
BENCHMARK(GetSpells)->Arg(10)->Arg(50)->Arg(kMostEffects)->Unit(benchmark::kMicrosecond);
BENCHMARK(GetMagicEffects)->Arg(10)->Arg(50)->Arg(kMostEffects)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return vpe::bench::RunNativeBenchmarks(argc, argv, g_setup, Build);
}
