// The reference natives through the simulated script machine: listing the references of 50 loaded
// cells holding 20,000 references, and each filter over 10,000 references. Each filter is also called as
// the machine calls its callback, over 1,000 and 10,000 references that are not deleted, where nothing
// matches (X_NoMatch), beside X_NoMatch_GameCalls: the game calls the filter makes, in its order over the
// same references (and a read of the first byte of each name, the least a compare reads), with none of the
// plugin's own work; the ratio of the two is the plugin's share.
// SortReferencesByName_LongName searches 1,000 references whose display names are 16 KiB long (mixed case,
// the needle's first letter in them but never the needle) for a short text: over 1,000 distinct references
// (Distinct) and over one reference listed 1,000 times (Repeated), the shape of the huge arrays scripts
// build by repeating one element.
// allocs_per_item counts the heap allocations of the timed loop per reference.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchGame.h"
#include "Helpers/Globals.h"
#include "Helpers/Logging.h"
#include "Papyrus/Binding.h"
#include "Papyrus/ReferenceFilterNatives.h"
#include "PluginNatives.h"
#include "RE/B/BGSConditionForm.h"
#include "RE/B/BGSKeyword.h"
#include "RE/B/BSScript/IVirtualMachine.h"
#include "RE/E/ExtraDataList.h"
#include "RE/E/ExtraTextDisplayData.h"
#include "RE/IDs.h"
#include "RE/P/PlayerCharacter.h"
#include "RE/RTTI.h"
#include "RE/T/TESFullName.h"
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
// Must divide kReferences: Build gives each cell kReferences / kCells references, here 20,000 / 50
// = 400, and a remainder would sit in no cell while GetLoadedReferences_50Cells still counts
// kReferences items.
constexpr std::size_t kCells = 50;
constexpr std::size_t kReferences = 20000;
// At most kReferences, since Build takes the first kFiltered of the references it made.
constexpr std::size_t kFiltered = 10000;
constexpr std::size_t kLongNamed = 1000;
constexpr std::size_t kLongName = 16 * 1024;

// The data the benchmarks share, built once before the first of them runs, so a benchmark that
// changed it would alter the figures of the later ones. The sim::Value members are arguments for
// CallNative, which goes through the script machine; the plain vectors are for the filters called
// directly.
struct Setup
{
    vpe::bench::BenchGame bench;
    sim::Value filtered; // the first 10,000 references, as a script passes them
    sim::Value keywords; // two keywords
    // one condition form, made to hold for every seventh reference
    sim::Value conditions;
    // for the callbacks: references that are not deleted, keywords none of them has, the condition
    std::vector<RE::TESObjectREFR*> plain;
    std::vector<RE::BGSKeyword*> unusedKeywords;
    std::vector<RE::BGSConditionForm*> conditionForms;
    std::vector<RE::TESObjectREFR*> longNamed; // distinct references with 16 KiB display names
    RE::BSScript::IVirtualMachine* vm{nullptr};
};

// Null until RunNativeBenchmarks has run Build, and null again after the last benchmark, so only
// code running inside a benchmark may read it. Build works on its parameter instead.
Setup* g_setup = nullptr;

// Gives the references traits that repeat at different steps of i, so what each filter finds is
// known beforehand. Reference 30 has a display name and both keywords, reference 7 only the flag
// and the condition, reference 1 none of them.
void Build(Setup& a_setup)
{
    auto& world = sim::World::Get();
    RE::BGSKeyword* even = world.AddKeyword(0x00F00001);
    RE::BGSKeyword* third = world.AddKeyword(0x00F00002);
    RE::BGSConditionForm* condition = sim::Conditions::AddForm(0x00F00003);
    RE::TESForm* base = world.AddForm({.id = 0x00E00000, .type = 0x24, .fullName = "Crate"});
    std::vector<RE::TESObjectREFR*> refs;
    for (std::size_t i = 0; i < kReferences; ++i) {
        // Lays the references out in rows of 1,000 with whole-number coordinates: reference 12345
        // stands at (345, 12, 0). The integer division in y is intended, as it gives the row.
        sim::ReferenceData data{
            .id = static_cast<std::uint32_t>(0x01000000 + i),
            .position = {static_cast<float>(i % 1000), static_cast<float>(i / 1000), 0.0f}};
        // The other four in five get no display name, so a name search on them has to go on to the
        // base object's "Crate".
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
        // The flag and the condition fall on the same references, so leaving out the multiples of
        // 7 gives a list on which neither the deleted filter nor the condition filter finds
        // anything.
        if (i % 7 == 0) {
            refs.back()->formFlags |= 0x20;
            sim::Conditions::HoldsFor(condition, refs.back());
        }
    }
    const std::size_t perCell = kReferences / kCells;
    for (std::size_t c = 0; c < kCells; ++c) {
        RE::TESObjectCELL* cell = world.AddCell({.id = static_cast<std::uint32_t>(0x02000000 + c)});
        // Cell c takes the half-open range from c * 400 to (c + 1) * 400: cell 0 holds references
        // 0 to 399, cell 49 holds 19,600 to 19,999. No reference is in two cells, so the listing
        // has 20,000 distinct ones to find.
        sim::Cells::SetReferences(cell, {refs.begin() + c * perCell, refs.begin() + (c + 1) * perCell});
        sim::Cells::SetGridCell(c, cell);
    }
    // Taken from the full list, so 1,429 of these 10,000 carry the flag, unlike those in plain.
    std::vector<RE::TESForm*> filtered(refs.begin(), refs.begin() + kFiltered);
    std::vector<sim::Value> elements;
    for (RE::TESForm* ref : filtered) {
        elements.push_back(sim::Value::Form(ref));
    }
    a_setup.filtered = sim::Value::Array(sim::Value::Kind::kForm, std::move(elements));
    a_setup.keywords =
        sim::Value::Array(sim::Value::Kind::kForm, {sim::Value::Form(even), sim::Value::Form(third)});
    a_setup.conditions = sim::Value::Array(sim::Value::Kind::kForm, {sim::Value::Form(condition)});
    // Leaves 17,142 of the 20,000, which is the upper limit for the sizes the direct benchmarks
    // may ask for through Plain.
    for (std::size_t i = 0; i < kReferences; ++i) {
        if (i % 7 != 0) {
            a_setup.plain.push_back(refs[i]);
        }
    }
    // Made after the references and added to none of them, so each keyword test has to come out
    // negative.
    a_setup.unusedKeywords = {world.AddKeyword(0x00F00004), world.AddKeyword(0x00F00005)};
    a_setup.conditionForms = {condition};
    std::string longName;
    // The piece is 20 characters long, so 820 rounds give 16,400 and the resize below cuts that to
    // exactly 16,384. Ignoring case, "wIn " agrees with the needle "window" for three letters and
    // then fails at the space, so a search keeps meeting false starts.
    while (longName.size() < kLongName) {
        longName += "Wall WIDE Crate wIn ";
    }
    longName.resize(kLongName);
    for (std::size_t i = 0; i < kLongNamed; ++i) {
        // These stay out of refs and so out of the cells, which keeps the listing at kReferences.
        // Their ids start at 0x03000000, clear of the references from 0x01000000 and the cells
        // from 0x02000000.
        a_setup.longNamed.push_back(world.AddReference(
            base, {.id = static_cast<std::uint32_t>(0x03000000 + i), .displayName = longName}));
    }
    // Needs no null test here: BindPluginNatives has already checked the singleton and its impl,
    // and ends the program's run before Build if either is missing.
    a_setup.vm = RE::GameVM::GetSingleton()->impl;
}

// Times a native from the script side, so the figure includes the machine's own work around the
// call, such as handling the arguments. a_items is the number of references one call handles and
// only scales the items-per-second figure.
void CallNative(benchmark::State& a_state, const char* a_native, const std::vector<sim::Value>& a_args,
                std::size_t a_items)
{
    auto& machine = g_setup->bench.game().Machine();
    for (auto _ : a_state) {
        auto result = machine.Call(kClass, a_native, a_args);
        benchmark::DoNotOptimize(result);
    }
    // One more call outside the timed loop, so the test costs the figure nothing. It proves only
    // that the native was found and called under this name with these arguments; the result is not
    // looked at.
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
    // The empty array is the first of the filter's two lists, so the condition form alone decides.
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

using Velmirante::References;

// The first N references that are not deleted, and the allocations per reference.
References Plain(benchmark::State& a_state)
{
    // The size must not exceed the number of plain references, or the end iterator would run past
    // the vector; the largest size registered is 10,000 of 17,142.
    return {g_setup->plain.begin(), g_setup->plain.begin() + a_state.range(0)};
}

void ReportPerReference(benchmark::State& a_state, const vpe::bench::AllocationsPerItem& a_allocations)
{
    // All three figures use the same N, the benchmark's argument, so a benchmark registered
    // without one cannot use this.
    a_allocations.Report(a_state, a_state.range(0));
    a_state.SetItemsProcessed(a_state.iterations() * a_state.range(0));
    a_state.SetComplexityN(a_state.range(0));
}

// Calls a_filter(refs) as the machine calls the callback, on the references it unpacked (the callback
// reads them in place); a_kept: how many the filter must keep.
template <class Filter> void CallFilter(benchmark::State& a_state, std::size_t a_kept, Filter a_filter)
{
    // Copied before the allocation counter starts, so the vector's own allocation is not charged
    // to the filter.
    const References refs = Plain(a_state);
    const vpe::bench::AllocationsPerItem allocations;
    for (auto _ : a_state) {
        auto kept = a_filter(refs);
        benchmark::DoNotOptimize(kept);
    }
    ReportPerReference(a_state, allocations);
    // Runs after the report, so this extra call adds neither time nor allocations. A wrong count
    // marks the run as failed, so a filter that does less work than it should cannot show up as a
    // fast one.
    if (a_filter(refs).size() != a_kept) {
        a_state.SkipWithError("the filter kept other references than expected");
    }
}

// Times a_walk(refs, sum), which makes a filter's game calls on each reference and adds what they give.
template <class Walk> void GameCalls(benchmark::State& a_state, Walk a_walk)
{
    const References refs = Plain(a_state);
    const vpe::bench::AllocationsPerItem allocations;
    for (auto _ : a_state) {
        // Starts at zero in each iteration and is handed to DoNotOptimize afterwards, so the
        // compiler cannot drop the game reads that feed it.
        std::uintptr_t sum = 0;
        a_walk(refs, sum);
        benchmark::DoNotOptimize(sum);
    }
    ReportPerReference(a_state, allocations);
}

void SortReferencesByDeleted_NoMatch(benchmark::State& a_state)
{
    // None is expected because plain leaves out the flagged references. The AllMatch run passes
    // true over the same list and expects all of them, which adds the cost of building the result.
    CallFilter(a_state, 0, [](const References& a_refs) {
        return Velmirante::SortReferencesByDeleted(*g_setup->vm, 0, {}, a_refs, false);
    });
}

void SortReferencesByDeleted_NoMatch_GameCalls(benchmark::State& a_state)
{
    GameCalls(a_state, [](const References& a_refs, std::uintptr_t& a_sum) {
        for (const RE::TESObjectREFR* ref : a_refs) {
            a_sum += ref->formFlags;
        }
    });
}

void SortReferencesByDeleted_AllMatch(benchmark::State& a_state)
{
    CallFilter(a_state, static_cast<std::size_t>(a_state.range(0)), [](const References& a_refs) {
        return Velmirante::SortReferencesByDeleted(*g_setup->vm, 0, {}, a_refs, true);
    });
}

void SortReferencesByName_NoMatch(benchmark::State& a_state)
{
    // "window" occurs in neither "Door N" nor "Crate", the only names these references can show.
    CallFilter(a_state, 0, [](const References& a_refs) {
        return Velmirante::SortReferencesByName(*g_setup->vm, 0, {}, a_refs, "window", false, false);
    });
}

// The display name under the extra list's read lock, else the base object's full-name calls.
void SortReferencesByName_NoMatch_GameCalls(benchmark::State& a_state)
{
    GameCalls(a_state, [](const References& a_refs, std::uintptr_t& a_sum) {
        for (const RE::TESObjectREFR* ref : a_refs) {
            const char* name = nullptr;
            if (RE::ExtraDataList* list = ref->extraList) {
                list->extraRWLock.LockRead();
                // Finds nothing for a reference without a display name; name then stays null and
                // the base object is asked below, as it is when there is no extra list at all.
                const RE::BSExtraData* data = RE::ID::Call<RE::ID::ExtraDataList::GetByType>(
                    &list->entries, RE::ExtraTextDisplayData::kType);
                list->extraRWLock.UnlockRead();
                if (data) {
                    name = static_cast<const RE::ExtraTextDisplayData*>(data)->displayName.data();
                }
            }
            // An empty display name counts as none, so it too leads on to the base object.
            if (!name || name[0] == '\0') {
                const RE::TESForm* base = ref->data_objectReference;
                // The cast gives null for a base object without a full-name part; name is then
                // still null or empty, and the next test falls through to the general call.
                if (const auto* component = RE::starfield_cast<const RE::TESFullName*>(base)) {
                    name = component->GetFullName();
                }
                if (!name || name[0] == '\0') {
                    name = RE::ID::Call<RE::ID::TESForm::GetFullName>(base);
                }
            }
            // The cast to unsigned keeps a byte above 0x7F from being widened as a negative
            // number. Reading the byte also brings the name's memory into the figure, which
            // fetching the pointer alone would not.
            a_sum += name ? static_cast<unsigned char>(name[0]) : 0;
        }
    });
}

void SortReferencesByName_AllMatch(benchmark::State& a_state)
{
    // The same search with the last argument true, which turns the outcome round: no name has the
    // text, so each reference is kept.
    CallFilter(a_state, static_cast<std::size_t>(a_state.range(0)), [](const References& a_refs) {
        return Velmirante::SortReferencesByName(*g_setup->vm, 0, {}, a_refs, "window", false, true);
    });
}

// Shared by the two runs below, which differ only in the list. The counts come from a_refs.size()
// because these benchmarks are registered without an argument, so there is no range(0) to read.
void SortReferencesByName_LongName(benchmark::State& a_state, const References& a_refs)
{
    const vpe::bench::AllocationsPerItem allocations;
    for (auto _ : a_state) {
        auto kept = Velmirante::SortReferencesByName(*g_setup->vm, 0, {}, a_refs, "window", false, false);
        benchmark::DoNotOptimize(kept);
    }
    allocations.Report(a_state, static_cast<std::int64_t>(a_refs.size()));
    a_state.SetItemsProcessed(static_cast<std::int64_t>(a_state.iterations() * a_refs.size()));
    if (!Velmirante::SortReferencesByName(*g_setup->vm, 0, {}, a_refs, "window", false, false).empty()) {
        a_state.SkipWithError("the filter kept a reference whose name lacks the text");
    }
}

void SortReferencesByName_LongName_Distinct(benchmark::State& a_state)
{
    SortReferencesByName_LongName(a_state, g_setup->longNamed);
}

void SortReferencesByName_LongName_Repeated(benchmark::State& a_state)
{
    // Builds 1,000 copies of one pointer before the counter starts. A filter that remembers what
    // it found for a reference could gain here but not in the Distinct run, so comparing the two
    // shows whether repeats are cheaper.
    SortReferencesByName_LongName(a_state, References(kLongNamed, g_setup->longNamed.front()));
}

void SortReferencesByKeywords_NoMatch(benchmark::State& a_state)
{
    CallFilter(a_state, 0, [](const References& a_refs) {
        return Velmirante::SortReferencesByKeywords(*g_setup->vm, 0, {}, a_refs, g_setup->unusedKeywords,
                                                    false);
    });
}

void SortReferencesByKeywords_NoMatch_GameCalls(benchmark::State& a_state)
{
    GameCalls(a_state, [](const References& a_refs, std::uintptr_t& a_sum) {
        for (const RE::TESObjectREFR* ref : a_refs) {
            for (const RE::BGSKeyword* keyword : g_setup->unusedKeywords) {
                // Asks for both keywords on each reference without stopping early, as a filter
                // must when nothing matches: 10,000 references make 20,000 calls.
                a_sum += RE::ID::Call<RE::ID::TESObjectREFR::HasKeyword>(ref, keyword);
            }
        }
    });
}

void SortReferencesByConditions_NoMatch(benchmark::State& a_state)
{
    CallFilter(a_state, 0, [](const References& a_refs) {
        return Velmirante::SortReferencesByConditions(*g_setup->vm, 0, {}, a_refs, {},
                                                      g_setup->conditionForms, false);
    });
}

void SortReferencesByConditions_NoMatch_GameCalls(benchmark::State& a_state)
{
    GameCalls(a_state, [](const References& a_refs, std::uintptr_t& a_sum) {
        for (const RE::TESObjectREFR* ref : a_refs) {
            for (const RE::BGSConditionForm* condition : g_setup->conditionForms) {
                // With a single condition form this is one call per reference. The form holds only
                // for references left out of plain, so each call goes the way of a failed
                // condition.
                a_sum += static_cast<std::uintptr_t>(
                    RE::ID::Call<RE::ID::BGSConditionForm::IsTrue>(nullptr, 0u, condition, ref, nullptr));
            }
        }
    });
}

void SortReferencesByDistance_NoMatch(benchmark::State& a_state)
{
    CallFilter(a_state, 0, [](const References& a_refs) {
        // Reference 0 at the origin is a multiple of 7 and so not in plain; the nearest ones to
        // the origin, 1 and 1000, are one unit away. A radius of 0.5 around a player standing
        // there therefore reaches none.
        return Velmirante::SortReferencesByDistance(*g_setup->vm, 0, {}, a_refs, 0.5f, true);
    });
}

void SortReferencesByDistance_NoMatch_GameCalls(benchmark::State& a_state)
{
    GameCalls(a_state, [](const References& a_refs, std::uintptr_t& a_sum) {
        // Fetched once per walk, outside the loop, so it weighs next to nothing per reference.
        const RE::PlayerCharacter* player = RE::PlayerCharacter::GetSingleton();
        float total = 0.0f;
        for (const RE::TESObjectREFR* ref : a_refs) {
            total += RE::ID::Call<RE::ID::TESObjectREFR::GetDistance>(player, ref, std::uint64_t{0});
        }
        // The distances are summed as floats and converted once here, so no conversion per
        // reference enters the figure.
        a_sum += static_cast<std::uintptr_t>(total);
    });
}

void ReferenceSizes(benchmark::internal::Benchmark* a_bench)
{
    // Two sizes give Complexity() something to fit; it relies on the SetComplexityN call in
    // ReportPerReference.
    a_bench->Arg(1'000)->Arg(10'000)->Complexity()->Unit(benchmark::kMicrosecond);
}

// Each filter and its GameCalls partner get the same sizes and unit, so their rows can be divided
// directly.
BENCHMARK(SortReferencesByDeleted_NoMatch)->Apply(ReferenceSizes);
BENCHMARK(SortReferencesByDeleted_NoMatch_GameCalls)->Apply(ReferenceSizes);
BENCHMARK(SortReferencesByDeleted_AllMatch)->Apply(ReferenceSizes);
BENCHMARK(SortReferencesByName_NoMatch)->Apply(ReferenceSizes);
BENCHMARK(SortReferencesByName_NoMatch_GameCalls)->Apply(ReferenceSizes);
BENCHMARK(SortReferencesByName_AllMatch)->Apply(ReferenceSizes);
// No sizes here: the list length is fixed at kLongNamed.
BENCHMARK(SortReferencesByName_LongName_Distinct)->Unit(benchmark::kMicrosecond);
BENCHMARK(SortReferencesByName_LongName_Repeated)->Unit(benchmark::kMicrosecond);
BENCHMARK(SortReferencesByKeywords_NoMatch)->Apply(ReferenceSizes);
BENCHMARK(SortReferencesByKeywords_NoMatch_GameCalls)->Apply(ReferenceSizes);
BENCHMARK(SortReferencesByConditions_NoMatch)->Apply(ReferenceSizes);
BENCHMARK(SortReferencesByConditions_NoMatch_GameCalls)->Apply(ReferenceSizes);
BENCHMARK(SortReferencesByDistance_NoMatch)->Apply(ReferenceSizes);
BENCHMARK(SortReferencesByDistance_NoMatch_GameCalls)->Apply(ReferenceSizes);

// Fixed-size runs through the script machine, in milliseconds because one call handles 10,000 or
// 20,000 references.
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
        // Comes after the natives are bound and before g_setup is published, so it must not call
        // anything that reads g_setup.
        Build(a_setup);
    });
}
