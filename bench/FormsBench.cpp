// The form searches and the all-forms dump over worlds of 1,000, 10,000 and 100,000 forms from 300
// plugin files, each beside a bare walk of the all-forms map in the same run: the searches' cost per form
// is their time over the number of forms (items per second), and the fitted complexity tells how each
// grows with the number of forms.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "Helpers/Forms.h"
#include "Helpers/Globals.h"
#include "Helpers/Logging.h"
#include "Papyrus/Binding.h"
#include "PluginNatives.h"
#include "RE/B/BSScript/IVirtualMachine.h"
#include "RE/T/TESForm.h"
#include "sim/Game.h"
#include "sim/ScriptMachine.h"
#include "sim/World.h"

namespace {

constexpr const char* kClass = "VelmirantePapyrusExtender";
constexpr std::size_t kPluginFiles = 300;
// Types the forms cycle through; a cell every tenth form.
constexpr std::uint8_t kTypes[] = {0x30, 0x22, 0x28, 0x04, 0x30, 0x22, 0x1C, 0x2E, 0x32, 0x49};

struct Setup
{
    vpe::bench::BenchGame bench;
    std::int64_t forms{0};
};

Setup* g_setup = nullptr;

// A world of that many forms (made again when the size changes), each from one of the plugin files and
// every fifth one overridden by the next file.
void MakeWorld(std::int64_t a_forms)
{
    if (g_setup->forms == a_forms) {
        return;
    }
    auto& world = sim::World::Get();
    world.Reset();
    std::vector<std::string> files;
    for (std::size_t i = 0; i < kPluginFiles; ++i) {
        files.push_back("Plugin" + std::to_string(i) + ".esm");
    }
    for (std::int64_t i = 0; i < a_forms; ++i) {
        const auto at = static_cast<std::size_t>(i);
        std::vector<std::string> from{files[at % kPluginFiles]};
        if (i % 5 == 0) {
            from.push_back(files[(at + 1) % kPluginFiles]);
        }
        world.AddForm({.id = static_cast<std::uint32_t>(0x01000000 + i),
                       .type = kTypes[at % std::size(kTypes)],
                       .editorID = "Form" + std::to_string(i),
                       .fullName = "Item " + std::to_string(i),
                       .files = std::move(from)});
    }
    g_setup->forms = a_forms;
}

void CallNative(benchmark::State& a_state, const char* a_native, const std::vector<sim::Value>& a_args)
{
    MakeWorld(a_state.range(0));
    auto& machine = g_setup->bench.game().Machine();
    for (auto _ : a_state) {
        auto result = machine.Call(kClass, a_native, a_args);
        benchmark::DoNotOptimize(result);
    }
    if (!machine.Call(kClass, a_native, a_args).called) {
        a_state.SkipWithError("the native was not called");
    }
    a_state.SetItemsProcessed(a_state.iterations() * a_state.range(0));
    a_state.SetComplexityN(a_state.range(0));
}

// The walk every map search makes: the slots under the map's lock, each form's type byte read.
void AllFormsMap_BareWalk(benchmark::State& a_state)
{
    MakeWorld(a_state.range(0));
    for (auto _ : a_state) {
        std::uint64_t sum = 0;
        ForEachAllFormsSlot(
            [&](std::uint32_t, RE::TESForm* a_form) { sum += a_form ? a_form->formTypeCode : 0; });
        benchmark::DoNotOptimize(sum);
    }
    a_state.SetItemsProcessed(a_state.iterations() * a_state.range(0));
    a_state.SetComplexityN(a_state.range(0));
}

void GetFormsByTESFullName_AnyType(benchmark::State& a_state)
{
    CallNative(a_state, "GetFormsByTESFullName", {sim::Value::String("item 77"), sim::Value::Int(-1)});
}

void GetFormsByTESFullName_OneType(benchmark::State& a_state)
{
    CallNative(a_state, "GetFormsByTESFullName", {sim::Value::String("item 77"), sim::Value::Int(0x30)});
}

void GetFormsByEditorID_AllFormsMap(benchmark::State& a_state)
{
    CallNative(a_state, "GetFormsByEditorID", {sim::Value::String("FORM77"), sim::Value::Bool(true)});
}

void GetFormsByEditorID_FormArrays(benchmark::State& a_state)
{
    CallNative(a_state, "GetFormsByEditorID", {sim::Value::String("FORM77"), sim::Value::Bool(false)});
}

void GetAllFormsByFormType_Plugin(benchmark::State& a_state)
{
    CallNative(a_state, "GetAllFormsByFormType", {sim::Value::Int(0x30), sim::Value::String("plugin7.esm")});
}

void GetAllFormsByFormType_AllOfType(benchmark::State& a_state)
{
    CallNative(a_state, "GetAllFormsByFormType", {sim::Value::Int(0x30), sim::Value::String("")});
}

void GetAllFormsByFormType_Cells(benchmark::State& a_state)
{
    CallNative(a_state, "GetAllFormsByFormType", {sim::Value::Int(0x49), sim::Value::String("")});
}

void PrintAllFormsMapToFile_Dump(benchmark::State& a_state)
{
    MakeWorld(a_state.range(0));
    auto& game = g_setup->bench.game();
    for (auto _ : a_state) {
        benchmark::DoNotOptimize(PrintAllFormsMapToFile());
        a_state.PauseTiming();
        for (const auto& entry : std::filesystem::directory_iterator(game.Folder())) {
            if (entry.path().filename().string().starts_with("AllFormsMap_")) {
                std::filesystem::remove(entry.path());
            }
        }
        a_state.ResumeTiming();
    }
    a_state.SetItemsProcessed(a_state.iterations() * a_state.range(0));
    a_state.SetComplexityN(a_state.range(0));
}

// Each over the three world sizes, with the fitted growth.
void Sizes(benchmark::internal::Benchmark* a_bench)
{
    a_bench->Arg(1'000)->Arg(10'000)->Arg(100'000)->Complexity()->Unit(benchmark::kMicrosecond);
}

BENCHMARK(AllFormsMap_BareWalk)->Apply(Sizes);
BENCHMARK(GetFormsByTESFullName_AnyType)->Apply(Sizes);
BENCHMARK(GetFormsByTESFullName_OneType)->Apply(Sizes);
BENCHMARK(GetFormsByEditorID_AllFormsMap)->Apply(Sizes);
BENCHMARK(GetFormsByEditorID_FormArrays)->Apply(Sizes);
BENCHMARK(GetAllFormsByFormType_Plugin)->Apply(Sizes);
BENCHMARK(GetAllFormsByFormType_AllOfType)->Apply(Sizes);
BENCHMARK(GetAllFormsByFormType_Cells)->Apply(Sizes);
BENCHMARK(PrintAllFormsMapToFile_Dump)->Apply(Sizes);

} // namespace

int main(int argc, char** argv)
{
    return vpe::bench::RunNativeBenchmarks(argc, argv, g_setup, [](Setup&) {});
}
