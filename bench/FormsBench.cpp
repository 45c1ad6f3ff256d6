// The form searches and the all-forms dump over worlds of 1,000, 10,000 and 100,000 forms from 300
// plugin files, each beside a bare walk of the all-forms map in the same run: the searches' cost per form
// is their time over the number of forms (items per second), and the fitted complexity tells how each
// grows with the number of forms. Each search is also measured where nothing matches (X_NoMatch) beside
// X_NoMatch_GameCalls: the game calls that search makes, in its order over the same world, and a read
// of the first byte of each name they give (the least any compare reads), with none of the plugin's own
// work; the ratio of the two is the plugin's share. allocs_per_item counts the heap
// allocations of the timed loop per form.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchGame.h"
#include "Helpers/Forms.h"
#include "Helpers/Globals.h"
#include "Helpers/Logging.h"
#include "Papyrus/Binding.h"
#include "PluginNatives.h"
#include "RE/B/BSScript/IVirtualMachine.h"
#include "RE/RTTI.h"
#include "RE/T/TESDataHandler.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESFullName.h"
#include "RE/T/TESPackedFile.h"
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

// Items per form of the world, the fitted growth and the allocations per form.
void ReportPerForm(benchmark::State& a_state, const vpe::bench::AllocationsPerItem& a_allocations)
{
    a_allocations.Report(a_state, a_state.range(0));
    a_state.SetItemsProcessed(a_state.iterations() * a_state.range(0));
    a_state.SetComplexityN(a_state.range(0));
}

// a_found: how many forms the call must find (negative: any number).
void CallNative(benchmark::State& a_state, const char* a_native, const std::vector<sim::Value>& a_args,
                std::int64_t a_found = -1)
{
    MakeWorld(a_state.range(0));
    auto& machine = g_setup->bench.game().Machine();
    const vpe::bench::AllocationsPerItem allocations;
    for (auto _ : a_state) {
        auto result = machine.Call(kClass, a_native, a_args);
        benchmark::DoNotOptimize(result);
    }
    ReportPerForm(a_state, allocations);
    const auto check = machine.Call(kClass, a_native, a_args);
    if (!check.called) {
        a_state.SkipWithError("the native was not called");
    } else if (a_found >= 0 && check.result.elements.size() != static_cast<std::size_t>(a_found)) {
        a_state.SkipWithError("the native found other forms than expected");
    }
}

// Times a_walk(sum), which makes a search's game calls over the world and adds what they give to sum.
template <class Walk> void GameCalls(benchmark::State& a_state, Walk a_walk)
{
    MakeWorld(a_state.range(0));
    const vpe::bench::AllocationsPerItem allocations;
    for (auto _ : a_state) {
        std::uintptr_t sum = 0;
        a_walk(sum);
        benchmark::DoNotOptimize(sum);
    }
    ReportPerForm(a_state, allocations);
}

// The slots of the all-forms map under its read lock, as the game gives them.
template <class Visit> void WalkAllFormsMap(Visit a_visit)
{
    auto [map, lock] = RE::TESForm::GetAllForms();
    RE::BSAutoReadLock guard(lock);
    if (map) {
        for (const auto& slot : map->Slots()) {
            a_visit(slot.value);
        }
    }
}

// The forms of one type in the data handler's array.
template <class Visit> void WalkFormArray(std::size_t a_type, Visit a_visit)
{
    for (RE::TESForm* form :
         RE::TESDataHandler::GetSingleton()->GetFormArray(static_cast<std::uint8_t>(a_type))) {
        a_visit(form);
    }
}

// A text's address and first byte, as a compare of it needs them.
std::uintptr_t FirstByte(const char* a_text)
{
    return a_text ? reinterpret_cast<std::uintptr_t>(a_text) + static_cast<unsigned char>(a_text[0]) : 0;
}

// The full-name calls on one form: the component's query, and the form's own query when that is empty.
std::uintptr_t FullNameCalls(const RE::TESForm* a_form)
{
    const char* name = nullptr;
    if (const auto* component = RE::starfield_cast<const RE::TESFullName*>(a_form)) {
        name = component->GetFullName();
    }
    if (!name || name[0] == '\0') {
        name = a_form->GetFormFullName();
    }
    return FirstByte(name);
}

std::uintptr_t LastFileCall(const RE::TESForm* a_form)
{
    const RE::TESPackedFile* file = RE::TESPackedFile::LookupByFileIndex(&a_form->fileIndex, false);
    return file ? FirstByte(file->fileName) : 0;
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

void GetFormsByTESFullName_AnyType_NoMatch(benchmark::State& a_state)
{
    CallNative(a_state, "GetFormsByTESFullName", {sim::Value::String("item none"), sim::Value::Int(-1)}, 0);
}

void GetFormsByTESFullName_AnyType_NoMatch_GameCalls(benchmark::State& a_state)
{
    GameCalls(a_state, [](std::uintptr_t& a_sum) {
        for (std::size_t type = 0; type < RE::TESDataHandler::kFormTypeCount; ++type) {
            WalkFormArray(type, [&](RE::TESForm* a_form) { a_sum += a_form ? FullNameCalls(a_form) : 0; });
        }
    });
}

void GetFormsByTESFullName_OneType_NoMatch(benchmark::State& a_state)
{
    CallNative(a_state, "GetFormsByTESFullName", {sim::Value::String("item none"), sim::Value::Int(0x30)}, 0);
}

void GetFormsByTESFullName_OneType_NoMatch_GameCalls(benchmark::State& a_state)
{
    GameCalls(a_state, [](std::uintptr_t& a_sum) {
        for (std::size_t type = 0; type < RE::TESDataHandler::kFormTypeCount; ++type) {
            WalkFormArray(type, [&](RE::TESForm* a_form) {
                if (a_form && a_form->GetFormTypeCode() == 0x30) {
                    a_sum += FullNameCalls(a_form);
                }
            });
        }
    });
}

void GetFormsByEditorID_AllFormsMap_NoMatch(benchmark::State& a_state)
{
    CallNative(a_state, "GetFormsByEditorID", {sim::Value::String("FORMNONE"), sim::Value::Bool(true)}, 0);
}

void GetFormsByEditorID_AllFormsMap_NoMatch_GameCalls(benchmark::State& a_state)
{
    GameCalls(a_state, [](std::uintptr_t& a_sum) {
        WalkAllFormsMap(
            [&](const RE::TESForm* a_form) { a_sum += a_form ? FirstByte(a_form->GetFormEditorID()) : 0; });
    });
}

void GetFormsByEditorID_FormArrays_NoMatch(benchmark::State& a_state)
{
    CallNative(a_state, "GetFormsByEditorID", {sim::Value::String("FORMNONE"), sim::Value::Bool(false)}, 0);
}

// Types 4 to 217 in turn, the cells from the all-forms map.
void GetFormsByEditorID_FormArrays_NoMatch_GameCalls(benchmark::State& a_state)
{
    GameCalls(a_state, [](std::uintptr_t& a_sum) {
        const auto editorID = [&](const RE::TESForm* a_form) {
            a_sum += FirstByte(a_form->GetFormEditorID());
        };
        for (std::size_t type = 4; type < RE::TESDataHandler::kFormTypeCount; ++type) {
            if (type == 0x49) {
                WalkAllFormsMap([&](const RE::TESForm* a_form) {
                    if (a_form && a_form->formTypeCode == 0x49) {
                        editorID(a_form);
                    }
                });
                continue;
            }
            WalkFormArray(type, [&](const RE::TESForm* a_form) {
                if (a_form) {
                    editorID(a_form);
                }
            });
        }
    });
}

void GetAllFormsByFormType_Plugin_NoMatch(benchmark::State& a_state)
{
    CallNative(a_state, "GetAllFormsByFormType",
               {sim::Value::Int(0x30), sim::Value::String("pluginnone.esm")}, 0);
}

void GetAllFormsByFormType_Plugin_NoMatch_GameCalls(benchmark::State& a_state)
{
    GameCalls(a_state, [](std::uintptr_t& a_sum) {
        WalkFormArray(0x30, [&](const RE::TESForm* a_form) { a_sum += a_form ? LastFileCall(a_form) : 0; });
    });
}

void PrintAllFormsMapToFile_Dump(benchmark::State& a_state)
{
    MakeWorld(a_state.range(0));
    auto& game = g_setup->bench.game();
    vpe::bench::AllocationsPerItem allocations;
    for (auto _ : a_state) {
        benchmark::DoNotOptimize(PrintAllFormsMapToFile());
        a_state.PauseTiming();
        allocations.Skip([&] {
            for (const auto& entry : std::filesystem::directory_iterator(game.Folder())) {
                if (entry.path().filename().string().starts_with("AllFormsMap_")) {
                    std::filesystem::remove(entry.path());
                }
            }
        });
        a_state.ResumeTiming();
    }
    ReportPerForm(a_state, allocations);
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
BENCHMARK(GetFormsByTESFullName_AnyType_NoMatch)->Apply(Sizes);
BENCHMARK(GetFormsByTESFullName_AnyType_NoMatch_GameCalls)->Apply(Sizes);
BENCHMARK(GetFormsByTESFullName_OneType_NoMatch)->Apply(Sizes);
BENCHMARK(GetFormsByTESFullName_OneType_NoMatch_GameCalls)->Apply(Sizes);
BENCHMARK(GetFormsByEditorID_AllFormsMap_NoMatch)->Apply(Sizes);
BENCHMARK(GetFormsByEditorID_AllFormsMap_NoMatch_GameCalls)->Apply(Sizes);
BENCHMARK(GetFormsByEditorID_FormArrays_NoMatch)->Apply(Sizes);
BENCHMARK(GetFormsByEditorID_FormArrays_NoMatch_GameCalls)->Apply(Sizes);
BENCHMARK(GetAllFormsByFormType_Plugin_NoMatch)->Apply(Sizes);
BENCHMARK(GetAllFormsByFormType_Plugin_NoMatch_GameCalls)->Apply(Sizes);
BENCHMARK(PrintAllFormsMapToFile_Dump)->Apply(Sizes);

} // namespace

int main(int argc, char** argv)
{
    return vpe::bench::RunNativeBenchmarks(argc, argv, g_setup, [](Setup&) {});
}
