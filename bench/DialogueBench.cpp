// The last-said topic info through the simulated script machine: the search over every topic, its 20
// infos and their responses for what an actor said last, at 500 topics (the figure the native is judged
// by) and at 100 and 2,000 to show how the cost grows; the actor's line matches the last response of the
// last topic's last info (the whole walk), the first topic's first response, or nothing at all. Where
// nothing matches it is also measured as X_NoMatch beside X_NoMatch_GameCalls: the game calls and reads of
// game data the search makes, in its order, and a read of the first byte of each response text (the least
// any compare reads), with none of the plugin's own work (the text compares).
// allocs_per_item counts the heap allocations of the timed loop per topic info.

#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchGame.h"
#include "PluginNatives.h"
#include "RE/A/AIProcess.h"
#include "RE/A/Actor.h"
#include "RE/H/HighProcessData.h"
#include "RE/T/TESDataHandler.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESTopic.h"
#include "RE/T/TESTopicInfo.h"
#include "sim/Actors.h"
#include "sim/DataHandler.h"
#include "sim/Dialogue.h"
#include "sim/Game.h"
#include "sim/ScriptMachine.h"
#include "sim/World.h"

namespace {

// Form-type codes of the forms made here.
constexpr std::uint8_t kNPC = static_cast<std::uint8_t>(RE::FormType::kNPC_);

constexpr const char* kClass = "VelmirantePapyrusExtender";
constexpr std::size_t kMostTopics = 2000;
constexpr std::size_t kInfosPerTopic = 20;
constexpr std::size_t kResponsesPerInfo = 3;
constexpr std::uint8_t kTopicType = 0x59;

struct Setup
{
    vpe::bench::BenchGame bench;
    std::vector<RE::TESForm*> topics;
    RE::Actor* speaker{nullptr};
};

Setup* g_setup = nullptr;

std::string Line(std::size_t a_topic, std::size_t a_info, std::size_t a_response)
{
    return "Topic " + std::to_string(a_topic) + ", info " + std::to_string(a_info) + ": line " +
           std::to_string(a_response) + " of what settlers say to strangers.";
}

void Build(Setup& a_setup)
{
    auto& world = sim::World::Get();
    std::uint32_t id = 0x01000000;
    for (std::size_t t = 0; t < kMostTopics; ++t) {
        sim::TopicData topic{.form = {.id = id++}};
        for (std::size_t i = 0; i < kInfosPerTopic; ++i) {
            std::vector<sim::ResponseData> responses;
            for (std::size_t r = 0; r < kResponsesPerInfo; ++r) {
                responses.push_back({.text = Line(t, i, r)});
            }
            topic.infos.push_back(sim::Dialogue::AddTopicInfo({.id = id++}, responses));
        }
        a_setup.topics.push_back(sim::Dialogue::AddTopic(topic));
    }
    RE::TESForm* npc = world.AddForm({.id = 0x00E00000, .type = kNPC});
    a_setup.speaker = world.AddActor(npc, {.id = 0x00E00001});
    sim::Actors::GiveProcess(a_setup.speaker);
}

enum class Said : std::int64_t
{
    kLastLine = 0,  // the last response of the last info of the last topic walked
    kFirstLine = 1, // the first response of the first topic
    kUnknown = 2,   // a line no info has
};

// Lists that many topics and has the actor say the line; the text said.
std::string Prepare(std::size_t a_topics, Said a_said)
{
    sim::DataHandler::SetForms(kTopicType, {g_setup->topics.begin(),
                                            g_setup->topics.begin() + static_cast<std::ptrdiff_t>(a_topics)});
    const std::string text = a_said == Said::kLastLine
                                 ? Line(a_topics - 1, kInfosPerTopic - 1, kResponsesPerInfo - 1)
                             : a_said == Said::kFirstLine ? Line(0, 0, 0)
                                                          : std::string("Nobody says this.");
    sim::Dialogue::SetLastSaid(g_setup->speaker, text);
    return text;
}

void GetLastSaidTopicInfo(benchmark::State& a_state)
{
    const auto topics = static_cast<std::size_t>(a_state.range(0));
    const auto said = static_cast<Said>(a_state.range(1));
    Prepare(topics, said);
    auto& machine = g_setup->bench.game().Machine();
    const std::vector<sim::Value> args{sim::Value::Form(g_setup->speaker)};
    for (auto _ : a_state) {
        auto result = machine.Call(kClass, "GetLastSaidTopicInfo", args);
        benchmark::DoNotOptimize(result);
    }
    const auto check = machine.Call(kClass, "GetLastSaidTopicInfo", args);
    if (!check.called || (said == Said::kUnknown) != (check.result.form == nullptr)) {
        a_state.SkipWithError("the native did not find what the actor said");
    }
    a_state.SetItemsProcessed(static_cast<std::int64_t>(a_state.iterations() * topics * kInfosPerTopic));
}

BENCHMARK(GetLastSaidTopicInfo)
    ->ArgsProduct({{100, 500, 2000}, {0, 1, 2}})
    ->ArgNames({"topics", "said"})
    ->Unit(benchmark::kMicrosecond);

void ReportPerInfo(benchmark::State& a_state, const vpe::bench::AllocationsPerItem& a_allocations)
{
    const auto infos = a_state.range(0) * static_cast<std::int64_t>(kInfosPerTopic);
    a_allocations.Report(a_state, infos);
    a_state.SetItemsProcessed(a_state.iterations() * infos);
    a_state.SetComplexityN(infos);
}

void GetLastSaidTopicInfo_NoMatch(benchmark::State& a_state)
{
    Prepare(static_cast<std::size_t>(a_state.range(0)), Said::kUnknown);
    auto& machine = g_setup->bench.game().Machine();
    const std::vector<sim::Value> args{sim::Value::Form(g_setup->speaker)};
    const vpe::bench::AllocationsPerItem allocations;
    for (auto _ : a_state) {
        auto result = machine.Call(kClass, "GetLastSaidTopicInfo", args);
        benchmark::DoNotOptimize(result);
    }
    ReportPerInfo(a_state, allocations);
    const auto check = machine.Call(kClass, "GetLastSaidTopicInfo", args);
    if (!check.called || check.result.form) {
        a_state.SkipWithError("an info was found");
    }
}

// The actor's last line, then every topic's and info's type query and each response's text.
void GetLastSaidTopicInfo_NoMatch_GameCalls(benchmark::State& a_state)
{
    Prepare(static_cast<std::size_t>(a_state.range(0)), Said::kUnknown);
    const RE::Actor* actor = g_setup->speaker;
    const vpe::bench::AllocationsPerItem allocations;
    for (auto _ : a_state) {
        auto sum = reinterpret_cast<std::uintptr_t>(actor->currentProcess->high->lastSaidText.data());
        for (const RE::TESForm* form : RE::TESDataHandler::GetSingleton()->GetFormArray(kTopicType)) {
            if (!form || form->GetFormTypeCode() != kTopicType) {
                continue;
            }
            for (const RE::TESTopicInfo* info : static_cast<const RE::TESTopic*>(form)->GetTopicInfos()) {
                if (!info || info->GetFormTypeCode() != static_cast<std::uint8_t>(RE::FormType::kINFO)) {
                    continue;
                }
                for (const RE::TESTopicInfo::Response* node = info->responses; node; node = node->next) {
                    const char* text = node->text.data();
                    sum += text ? static_cast<unsigned char>(text[0]) : 0;
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    ReportPerInfo(a_state, allocations);
}

BENCHMARK(GetLastSaidTopicInfo_NoMatch)
    ->Arg(100)
    ->Arg(500)
    ->Arg(2000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(GetLastSaidTopicInfo_NoMatch_GameCalls)
    ->Arg(100)
    ->Arg(500)
    ->Arg(2000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return vpe::bench::RunNativeBenchmarks(argc, argv, g_setup, Build);
}
