/*
 * Answers the game's route search and panel update with host functions that read the Plot active
 * on the calling thread and record their arguments in one locked state. PlotRoute sets that Plot
 * and calls the placed entries, so control passes through real call instructions at three sites.
 * Placement stores the address and starting bytes of each site; BreakSite overwrites a site and
 * Reset writes all of them back. Destination values are kept per reference pointer.
 */
#include "sim/RoutePlotting.h"

#include <array>
#include <cstring>
#include <map>
#include <mutex>

#include <fmt/format.h>

#include "ModuleImage.h"
#include "Placers.h"
#include "ProcessLayout.h"
#include "RE/IDs.h"
#include "RE/T/TESObjectREFR.h"
#include "sim/World.h"

namespace sim {
namespace {

namespace Route = RE::ID::PlotRoute;
using RoutePlotting::DestinationValues;
using RoutePlotting::Site;

// One E8 opcode byte plus a four-byte displacement. kNoCall has the same length, so the
// instruction after a site still starts where it did.
constexpr std::size_t kCallSize = 5;
using CallBytes = std::array<std::uint8_t, kCallSize>;
// nop dword ptr [rax + rax + 0]: what a build without the call holds there
constexpr CallBytes kNoCall{0x0F, 0x1F, 0x44, 0x00, 0x00};

// The route plotting's calls and destination values, with its call sites placed once; a reset replaces the
// value whole.
struct RoutePlottingState
{
    RoutePlotting::GameCalls calls{};
    std::map<const RE::TESObjectREFR*, DestinationValues> values{};
    std::array<std::uintptr_t, RoutePlotting::kSiteCount> sites{};
    std::array<CallBytes, RoutePlotting::kSiteCount> original{};
};

struct State : RoutePlottingState
{
    std::mutex lock;
};

// Does not touch the image: the placer runs inside ModuleImage::Get() and needs this state before
// that call has returned.
State& TheState()
{
    // never destroyed: game functions may run while the process ends
    static State* state = new State();
    return *state;
}

// The plotting that runs on this thread: what the game's search answers.
thread_local const RoutePlotting::Plot* t_plot = nullptr;

// ---- the game's functions ----

std::int32_t SearchRoute(RE::TESForm* a_destination, std::int32_t* a_jumpsOut, std::uint64_t a_arg3,
                         std::uint64_t a_arg4, std::uint8_t a_arg5, std::uint8_t a_arg6)
{
    auto& state = TheState();
    {
        std::lock_guard guard(state.lock);
        auto& calls = state.calls;
        ++calls.searches;
        calls.searchDestination = a_destination;
        calls.searchJumpsOut = a_jumpsOut;
        calls.searchArg3 = a_arg3;
        calls.searchArg4 = a_arg4;
        calls.searchArg5 = a_arg5;
        calls.searchArg6 = a_arg6;
    }
    // t_plot belongs to this thread and needs no lock. With jumps 3 and searchResult 1 the
    // caller's integer becomes 3 and 1 is returned; with no plotting on this thread both are 0.
    if (a_jumpsOut) {
        *a_jumpsOut = t_plot ? t_plot->jumps : 0;
    }
    return t_plot ? t_plot->searchResult : 0;
}

void SetRangeText(const char* a_text, void* a_panel)
{
    auto& state = TheState();
    std::lock_guard guard(state.lock);
    // only the pointer: outside a plotting it may point anywhere
    ++state.calls.rangeTexts;
    state.calls.rangeText = a_text;
    state.calls.rangePanel = a_panel;
}

std::uintptr_t ShowRoute(void* a_argument)
{
    auto& state = TheState();
    std::lock_guard guard(state.lock);
    state.calls.shownArgument = a_argument;
    // outside a plotting there is no route to show
    return t_plot ? ++state.calls.shown : 0;
}

DestinationValues ValuesOf(const RE::TESObjectREFR* a_destination)
{
    auto& state = TheState();
    std::lock_guard guard(state.lock);
    // A lookup with find adds no entry for an unknown reference, which gets a default
    // DestinationValues.
    const auto it = state.values.find(a_destination);
    return it == state.values.end() ? DestinationValues{} : it->second;
}

// A script function: called with no machine and stack ID 0.
float DestinationValueA(void*, std::uint32_t, RE::TESObjectREFR* const* a_destination)
{
    // The argument is the address of a reference pointer, unlike in B and C, so a null one is
    // answered before the lookup.
    return a_destination ? ValuesOf(*a_destination).a : 0.0f;
}

float DestinationValueB(RE::TESObjectREFR* a_destination)
{
    return ValuesOf(a_destination).b;
}

float DestinationValueC(RE::TESObjectREFR* a_destination)
{
    return ValuesOf(a_destination).c;
}

void WriteCode(std::uintptr_t a_address, const CallBytes& a_bytes)
{
    ModuleImage::Get().WriteCode(a_address, a_bytes);
}

// For callers outside placement: the site addresses exist only once the image has been laid out.
State& PlacedState()
{
    ModuleImage::Get();
    return TheState();
}

} // namespace

void PlaceRoutePlotting(ModuleImage& a_image)
{
    a_image.PlaceFunction(Route::TargetFuncCallee, &SearchRoute);
    a_image.PlaceFunction(Route::TargetFunc2Callee, &SetRangeText);
    a_image.PlaceFunction(Route::TargetFunc3Callee, &ShowRoute);
    a_image.PlaceFunction(Route::DestinationValueA, &DestinationValueA);
    a_image.PlaceFunction(Route::DestinationValueB, &DestinationValueB);
    a_image.PlaceFunction(Route::DestinationValueC, &DestinationValueC);

    const ModuleImage::CallSite search[] = {
        {Route::TargetFuncCallOffset, Route::TargetFuncCallee},
    };
    const std::uintptr_t searchEntry = a_image.PlaceCallThrough(Route::TargetFunc, search);

    // Both targets receive the entry's two arguments, so the text pointer that SetRangeText
    // records also arrives as ShowRoute's a_argument. ShowRoute comes last, which makes its result
    // the entry's result.
    const ModuleImage::CallSite panel[] = {
        {Route::TargetFunc2CallOffset, Route::TargetFunc2Callee},
        {Route::TargetFunc3CallOffset, Route::TargetFunc3Callee},
    };
    const std::uintptr_t panelEntry = a_image.PlaceCallThrough(Route::TargetFunc2And3, panel);

    auto& state = TheState();
    // A Site value is used as the index into this array, so the order here has to match the
    // enum's.
    state.sites = {searchEntry + Route::TargetFuncCallOffset, panelEntry + Route::TargetFunc2CallOffset,
                   panelEntry + Route::TargetFunc3CallOffset};
    for (std::size_t i = 0; i < RoutePlotting::kSiteCount; ++i) {
        // Taken while the image is still being placed, so these are the bytes PlaceCallThrough
        // wrote.
        std::memcpy(state.original[i].data(), reinterpret_cast<const void*>(state.sites[i]), kCallSize);
    }
}

namespace RoutePlotting {

PlotResult PlotRoute(const Plot& a_plot)
{
    auto& image = ModuleImage::Get();
    using SearchFn = std::int32_t (*)(RE::TESForm*, std::int32_t*, std::uint64_t, std::uint64_t, std::uint8_t,
                                      std::uint8_t);
    using PanelFn = std::uintptr_t (*)(const char*, void*);
    const auto search = reinterpret_cast<SearchFn>(image.AddressOf(Route::TargetFunc));
    const auto panel = reinterpret_cast<PanelFn>(image.AddressOf(Route::TargetFunc2And3));

    // Saved and put back below, so a plotting started within another on the same thread leaves the
    // outer one its Plot.
    const Plot* outer = t_plot;
    t_plot = &a_plot;
    std::int32_t jumps = 0;
    PlotResult result{};
    result.searchResult = search(a_plot.destination, a_plot.noJumpsOut ? nullptr : &jumps, a_plot.arg3,
                                 a_plot.arg4, a_plot.arg5, a_plot.arg6);
    result.jumps = jumps;
    // the panel the game updates: only its address travels
    std::uint64_t routePanel = 0;
    result.shown = panel(a_plot.rangeText ? a_plot.rangeText->c_str() : nullptr, &routePanel);
    t_plot = outer;
    return result;
}

// Returns a copy made under the lock. Pointers in it, such as searchJumpsOut and rangePanel, may
// refer to locals of a PlotRoute that has returned: compare them, but do not read through them.
GameCalls Calls()
{
    auto& state = TheState();
    std::lock_guard guard(state.lock);
    return state.calls;
}

void SetDestinationValues(const RE::TESObjectREFR* a_destination, const DestinationValues& a_values)
{
    auto& state = TheState();
    std::lock_guard guard(state.lock);
    state.values[a_destination] = a_values;
}

RE::TESObjectREFR* AddStarSystem(std::uint32_t a_formID, const DestinationValues& a_values)
{
    auto& world = World::Get();
    RE::TESForm* base = world.AddForm({.id = 0, .type = kDestinationBaseType});
    // a_formID goes to the reference, not to its base form. If either cannot be made, the result
    // is null and no values are stored.
    RE::TESObjectREFR* system = base ? world.AddReference(base, {.id = a_formID}) : nullptr;
    if (system) {
        SetDestinationValues(system, a_values);
    }
    return system;
}

std::uintptr_t SiteAddress(Site a_site)
{
    return PlacedState().sites.at(static_cast<std::size_t>(a_site));
}

void BreakSite(Site a_site)
{
    WriteCode(SiteAddress(a_site), kNoCall);
}

void Reset()
{
    auto& state = PlacedState();
    for (std::size_t i = 0; i < kSiteCount; ++i) {
        WriteCode(state.sites[i], state.original[i]);
    }
    std::lock_guard guard(state.lock);
    // The temporary copies sites and original before the assignment, so they survive while calls
    // and values return to their defaults. The cast limits the assignment to the base part, since
    // the mutex held here cannot be assigned.
    static_cast<RoutePlottingState&>(state) =
        RoutePlottingState{.sites = state.sites, .original = state.original};
}

} // namespace RoutePlotting
} // namespace sim
