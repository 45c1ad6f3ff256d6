/*
 * Runs simulated route plotting through three hooked call sites and checks the OnPlayerPlotRoute
 * event that reaches a script. The search hook records destination, result and jumps in the global
 * PlotRouteState, the range text hook adds range and position, and the show hook sends the event
 * and clears the record. The hooks must be installed and a script registered before a plot can
 * produce an event. The tests also check that the game's own calls still receive their arguments
 * and return their results.
 */
#include "Classes/PlotRoute.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/EventHandlers.h"
#include "Helpers/CodeBytes.h"
#include "Helpers/Logging.h"
#include "Papyrus/EventNatives.h"
#include "PapyrusEventManager/VelmiranteEventManager.h"
#include "PluginFixture.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSKeyword.h"
#include "RE/IDs.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESObjectREFR.h"
#include "SFSE/Trampoline.h"
#include "sim/Menus.h"
#include "sim/RoutePlotting.h"
#include "sim/ScriptMachine.h"
#include "sim/World.h"

namespace {

using OnPlayerPlotRoute::PlotRouteState;
using sim::RoutePlotting::Site;
using VelmiranteEvents::NativeEventManager;
using vpe::test::PluginTest;
using Texts = std::vector<std::string>;

constexpr std::uint32_t kSystemID = 0x5000;
constexpr std::uint8_t kWeaponType = static_cast<std::uint8_t>(RE::FormType::kWEAP);

// Works out where a five-byte relative call leads: one opcode byte, then a signed 32-bit
// displacement counted from the next instruction. With the site at 0x1000 and a displacement of
// -0x10 the target is 0x1005 - 0x10 = 0xFF5.
std::uintptr_t CallTarget(std::uintptr_t a_site)
{
    std::int32_t displacement = 0;
    // Copied with memcpy because the displacement starts one byte into the instruction and need
    // not be aligned.
    std::memcpy(&displacement, reinterpret_cast<const void*>(a_site + 1), sizeof(displacement));
    // The cast through std::intptr_t extends the sign; without it a backward call would land 4 GB
    // too high.
    return a_site + 5 + static_cast<std::uintptr_t>(static_cast<std::intptr_t>(displacement));
}

std::uint8_t FirstByte(std::uintptr_t a_site)
{
    return *reinterpret_cast<const std::uint8_t*>(a_site);
}

// Compares the whole record as bytes, so a field added later is covered without a change here.
bool IsZero(const OnPlayerPlotRoute::PlotRouteStateRecord& a_state)
{
    const OnPlayerPlotRoute::PlotRouteStateRecord zero{};
    return std::memcmp(&a_state, &zero, sizeof(zero)) == 0;
}

// The route-plotting code of the image holds the game's own calls at the start of every test: hooks
// written into it would otherwise stay from the test before.
class PlotRoute : public PluginTest
{
protected:
    // The base set-up runs first, then the state that outlives a test is put back: call sites,
    // menus, registrations and the global record.
    void SetUp() override
    {
        PluginTest::SetUp();
        sim::RoutePlotting::Reset();
        sim::Menus::Get().Reset();
        NativeEventManager.ClearRegistrations();
        NativeEventManager.BuildNativeEventNames();
        PlotRouteState = {};
        // The trampoline lasts for the whole process, so only the first test allocates it.
        if (SFSE::GetTrampoline().empty()) {
            SFSE::AllocTrampoline(512);
        }
        // Three different coordinates, each exact as a float, make a swapped pair visible in the
        // event text.
        system_ = sim::RoutePlotting::AddStarSystem(kSystemID, {1.5f, 2.5f, 3.5f});
        ASSERT_NE(system_, nullptr);
    }

    // Resetting the call sites here keeps later tests in the same process from running into the
    // hooks.
    void TearDown() override
    {
        NativeEventManager.ClearRegistrations();
        sim::RoutePlotting::Reset();
        sim::Menus::Get().Reset();
        PluginTest::TearDown();
    }

    // A failed ASSERT leaves only this helper, not the test that called it. The log is cleared at
    // the end so that Lines() shows just what plotting writes.
    void InstallAndListen()
    {
        ASSERT_TRUE(OnPlayerPlotRoute::RegisterOnPlayerPlotRouteEventDispatcher());
        auto& vm = *RE::GameVM::GetSingleton()->impl;
        ASSERT_TRUE(
            Velmirante::RegisterForNativeEvent_Velmirante(vm, 0, {}, "MyScript", "OnPlayerPlotRoute", {}));
        log_.Clear();
    }

    // The arguments of each queued OnPlayerPlotRoute call, as the script machine shows them.
    std::vector<std::string> TakeEvents()
    {
        // The queue is emptied by taking it, so each call returns only the events sent since the
        // one before.
        std::vector<std::string> events;
        for (const auto& call : game_->Machine().TakeQueued()) {
            EXPECT_EQ(call.functionName, "onplayerplotroute");
            // what the events page says the script's function receives
            EXPECT_EQ(vpe::test::KindsOf(call), vpe::test::EventParameterKinds("OnPlayerPlotRoute"));
            std::string text;
            for (const auto& arg : call.args) {
                text += (text.empty() ? "" : ", ") + sim::ToString(arg);
            }
            events.push_back(text);
        }
        return events;
    }

    // A text of std::nullopt stands for a null pointer handed to the range call, which is not the
    // same case as an empty string.
    sim::RoutePlotting::Plot PlotTo(RE::TESForm* a_destination, std::optional<std::string> a_text = "12.5 LY")
    {
        sim::RoutePlotting::Plot plot;
        plot.destination = a_destination;
        plot.rangeText = std::move(a_text);
        return plot;
    }

    RE::TESObjectREFR* system_{nullptr};
};

TEST_F(PlotRoute, RegistrationHooksEverySiteAndKeepsTheFormerTargets)
{
    namespace ID = RE::ID::PlotRoute;
    struct Row
    {
        Site site;
        REL::ID callee;
        std::uintptr_t replaced;
    };
    ASSERT_TRUE(OnPlayerPlotRoute::RegisterOnPlayerPlotRouteEventDispatcher());
    const Row rows[] = {
        {Site::kTargetFunc, ID::TargetFuncCallee,
         reinterpret_cast<std::uintptr_t>(OnPlayerPlotRoute::ReplacedTargetFunc)},
        {Site::kTargetFunc2, ID::TargetFunc2Callee,
         reinterpret_cast<std::uintptr_t>(OnPlayerPlotRoute::ReplacedTargetFunc2)},
        {Site::kTargetFunc3, ID::TargetFunc3Callee,
         reinterpret_cast<std::uintptr_t>(OnPlayerPlotRoute::ReplacedTargetFunc3)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.site));
        const std::uintptr_t site = sim::RoutePlotting::SiteAddress(row.site);
        // 0xE8 is the opcode of a relative call, so the site must still be a call after hooking,
        // only with another target.
        EXPECT_EQ(FirstByte(site), 0xE8);
        EXPECT_NE(CallTarget(site), row.callee.address()) << "the site calls the hook through the trampoline";
        // The hook passes the call on through this saved pointer, so it has to hold the game's own
        // function.
        EXPECT_EQ(row.replaced, row.callee.address());
    }
    EXPECT_TRUE(Lines().empty());
}

TEST_F(PlotRoute, ASiteWithoutACallRefusesAndKeepsTheHooksBeforeIt)
{
    const Site sites[] = {Site::kTargetFunc, Site::kTargetFunc2, Site::kTargetFunc3};
    const char* names[] = {"TargetFunc", "TargetFunc2", "TargetFunc3"};
    for (std::size_t broken = 0; broken < 3; ++broken) {
        SCOPED_TRACE(names[broken]);
        // Restores all three sites, so that hooks written in the round before are gone.
        sim::RoutePlotting::Reset();
        std::uintptr_t original[3];
        for (std::size_t i = 0; i < 3; ++i) {
            // Read after the reset and before registration, while the sites still lead to the
            // game's functions.
            original[i] = CallTarget(sim::RoutePlotting::SiteAddress(sites[i]));
        }
        sim::RoutePlotting::BreakSite(sites[broken]);
        log_.Clear();

        EXPECT_FALSE(OnPlayerPlotRoute::RegisterOnPlayerPlotRouteEventDispatcher());
        const std::uintptr_t at = sim::RoutePlotting::SiteAddress(sites[broken]);
        // The broken site starts with byte 0x0F, which the log prints as F.
        EXPECT_EQ(Lines(),
                  (Texts{
                      "[ReadCompareBytes]    (TargetAddress) original Byte value at (0) [F] is not equal "
                      "to byte to compare with [E8]",
                      "[RegisterOnPlayerPlotRouteEventDispatcher] signature mismatch at " +
                          std::string(names[broken]) + " at address: " + GetAddressAsHex(at, false),
                  }));
        for (std::size_t i = 0; i < 3; ++i) {
            if (i == broken) {
                continue;
            }
            const std::uintptr_t site = sim::RoutePlotting::SiteAddress(sites[i]);
            EXPECT_EQ(FirstByte(site), 0xE8);
            // Sites are hooked in order and earlier ones are not rolled back. With the second site
            // broken, the first has a new target and the third keeps its old one.
            EXPECT_EQ(CallTarget(site) != original[i], i < broken) << "site " << i;
        }
    }
}

TEST_F(PlotRoute, PlottingSendsTheEventThroughTheGamesOwnCode)
{
    InstallAndListen();
    sim::Menus::Get().OpenStarMap("12", "30 LY");
    auto plot = PlotTo(system_, "1.000 LY");
    plot.searchResult = 2;
    plot.jumps = 3;
    // Each argument has its own value, and this one fills all 64 bits, so a hook that swaps or
    // truncates arguments is caught.
    plot.arg3 = 0x1111'2222'3333'4444;
    plot.arg4 = 0x55;
    plot.arg5 = 0xA5;
    plot.arg6 = 0x5A;

    const auto result = sim::RoutePlotting::PlotRoute(plot);
    EXPECT_EQ(result.searchResult, 2) << "the search's result reaches the game unchanged";
    EXPECT_EQ(result.jumps, 3);
    EXPECT_EQ(result.shown, 1u) << "the show call's result reaches the game unchanged";

    const auto calls = sim::RoutePlotting::Calls();
    EXPECT_EQ(calls.searches, 1u);
    EXPECT_EQ(calls.searchDestination, system_);
    EXPECT_NE(calls.searchJumpsOut, nullptr);
    EXPECT_EQ(calls.searchArg3, plot.arg3);
    EXPECT_EQ(calls.searchArg4, plot.arg4);
    EXPECT_EQ(calls.searchArg5, plot.arg5);
    EXPECT_EQ(calls.searchArg6, plot.arg6);
    EXPECT_EQ(calls.rangeTexts, 1u);
    // This compares pointers, not characters: the game's call must receive the very same buffer.
    EXPECT_EQ(calls.rangeText, plot.rangeText->c_str());
    EXPECT_NE(calls.rangePanel, nullptr) << "the range call gets its panel";
    EXPECT_EQ(calls.shown, 1u);
    EXPECT_EQ(calls.shownArgument, plot.rangeText->c_str());

    // The arguments are destination, search result, jumps, first coordinate, range, second and
    // third coordinate, then the two fuel numbers. The range stands between the coordinates:
    // "1.000 LY" gives the 1.0 after 1.5. The star map texts "12" and "30 LY" give 12.0 and 30.0.
    EXPECT_EQ(TakeEvents(), Texts{"[Form 00005000], 2, 3, 1.5, 1.0, 2.5, 3.5, 12.0, 30.0"});
    EXPECT_TRUE(IsZero(PlotRouteState)) << "the record is cleared after the event";
    EXPECT_EQ(Lines(), Texts{"[Dispatch] sending event 'onplayerplotroute' for script 'myscript'"});
    // Reading the fuel texts takes values and strings from the menu, and all of them must have
    // been released by now.
    EXPECT_EQ(sim::Menus::Get().ManagedValuesHeld(), 0u);
    EXPECT_EQ(sim::Menus::Get().FixedStringsHeld(), 0u);
}

TEST_F(PlotRoute, EachKindOfDestination)
{
    auto& world = sim::World::Get();
    RE::TESForm* weapon = world.AddForm({.id = 0x6000, .type = kWeaponType});
    RE::TESObjectREFR* crate = world.AddReference(weapon, {.id = 0x6001});
    RE::TESForm* keyword = world.AddKeyword(0x6002);
    // Added and then deleted, so the pointer can still be plotted while the lookup by form ID
    // fails.
    RE::TESObjectREFR* gone = sim::RoutePlotting::AddStarSystem(0x6003);
    world.Delete(gone);

    // Only a star system gets range and position; other references are sent with zeros there,
    // although the range text is "12.5 LY" for them too. A form that is no reference still sends
    // an event, with none as its destination, while a failed lookup or a null destination sends
    // nothing.
    const struct
    {
        const char* name;
        RE::TESForm* destination;
        Texts events;
    } rows[] = {
        {"star system", system_, {"[Form 00005000], 0, 0, 1.5, 12.5, 2.5, 3.5, -1.0, -1.0"}},
        {"reference of another base type", crate, {"[Form 00006001], 0, 0, 0.0, 0.0, 0.0, 0.0, -1.0, -1.0"}},
        {"the player", world.Player(), {"[Form 00000014], 0, 0, 0.0, 0.0, 0.0, 0.0, -1.0, -1.0"}},
        {"a form that is no reference", keyword, {"none, 0, 0, 0.0, 0.0, 0.0, 0.0, -1.0, -1.0"}},
        {"a form the lookup no longer finds", gone, {}},
        {"no destination", nullptr, {}},
    };
    InstallAndListen();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        sim::RoutePlotting::PlotRoute(PlotTo(row.destination));
        EXPECT_EQ(TakeEvents(), row.events);
        EXPECT_EQ(sim::RoutePlotting::Calls().searchDestination, row.destination);
        // A record left over from one row could otherwise be completed and sent by the next, above
        // all by the row without a destination.
        PlotRouteState = {};
    }
}

TEST_F(PlotRoute, OnlyResultCodesUpToFourAreKept)
{
    // Codes from 0 to 4 are reported as they are; 5, 7 and -1 become 0 while the jump count of 4
    // is kept. With noJumpsOut there is no count to read, so the event says 0 jumps although the
    // plot has 4.
    const struct
    {
        std::int32_t result;
        bool noJumpsOut;
        const char* event;
    } rows[] = {
        {0, false, "[Form 00005000], 0, 4, 1.5, 12.5, 2.5, 3.5, -1.0, -1.0"},
        {4, false, "[Form 00005000], 4, 4, 1.5, 12.5, 2.5, 3.5, -1.0, -1.0"},
        {5, false, "[Form 00005000], 0, 4, 1.5, 12.5, 2.5, 3.5, -1.0, -1.0"},
        {7, false, "[Form 00005000], 0, 4, 1.5, 12.5, 2.5, 3.5, -1.0, -1.0"},
        {-1, false, "[Form 00005000], 0, 4, 1.5, 12.5, 2.5, 3.5, -1.0, -1.0"},
        {1, true, "[Form 00005000], 1, 0, 1.5, 12.5, 2.5, 3.5, -1.0, -1.0"},
    };
    InstallAndListen();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.result);
        auto plot = PlotTo(system_);
        plot.searchResult = row.result;
        plot.jumps = 4;
        plot.noJumpsOut = row.noJumpsOut;
        // The replacement by 0 concerns only the event; the game still gets the raw code.
        EXPECT_EQ(sim::RoutePlotting::PlotRoute(plot).searchResult, row.result);
        EXPECT_EQ(TakeEvents(), Texts{row.event});
    }
}

TEST_F(PlotRoute, RangeTextGivesItsNumber)
{
    // Only digits and dots count, gathered across other characters: "a1b2 LY" gives 12, and
    // "-3.5.1" loses its minus and ends at the second dot as 3.5. Text without digits gives -1, as
    // does a 1 with 60 zeros, which no float can hold. A null text skips the whole step, so the
    // coordinates stay 0 as well.
    const struct
    {
        std::optional<std::string> text;
        const char* event;
    } rows[] = {
        {"12.5 LY", "[Form 00005000], 0, 0, 1.5, 12.5, 2.5, 3.5, -1.0, -1.0"},
        {"1.000 LY", "[Form 00005000], 0, 0, 1.5, 1.0, 2.5, 3.5, -1.0, -1.0"},
        {"a1b2 LY", "[Form 00005000], 0, 0, 1.5, 12.0, 2.5, 3.5, -1.0, -1.0"},
        {"-3.5.1", "[Form 00005000], 0, 0, 1.5, 3.5, 2.5, 3.5, -1.0, -1.0"},
        {"LY", "[Form 00005000], 0, 0, 1.5, -1.0, 2.5, 3.5, -1.0, -1.0"},
        {"", "[Form 00005000], 0, 0, 1.5, -1.0, 2.5, 3.5, -1.0, -1.0"},
        {"1" + std::string(60, '0'), "[Form 00005000], 0, 0, 1.5, -1.0, 2.5, 3.5, -1.0, -1.0"},
        {std::nullopt, "[Form 00005000], 0, 0, 0.0, 0.0, 0.0, 0.0, -1.0, -1.0"},
    };
    InstallAndListen();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text.value_or("(null)"));
        sim::RoutePlotting::PlotRoute(PlotTo(system_, row.text));
        EXPECT_EQ(TakeEvents(), Texts{row.event});
        if (!row.text) {
            EXPECT_EQ(sim::RoutePlotting::Calls().rangeText, nullptr) << "the game's call gets the null text";
        }
    }
}

TEST_F(PlotRoute, FuelMeterOfTheStarMap)
{
    // -1.0 stands both for a closed star map and for texts without a number, so a script cannot
    // tell the two apart.
    const struct
    {
        const char* name;
        bool open;
        const char* amount;
        const char* data;
        const char* event;
    } rows[] = {
        {"open", true, "12", "30 LY", "[Form 00005000], 0, 0, 1.5, 12.5, 2.5, 3.5, 12.0, 30.0"},
        {"unparsable texts", true, "LY", "", "[Form 00005000], 0, 0, 1.5, 12.5, 2.5, 3.5, -1.0, -1.0"},
        {"closed", false, "12", "30 LY", "[Form 00005000], 0, 0, 1.5, 12.5, 2.5, 3.5, -1.0, -1.0"},
    };
    InstallAndListen();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& menus = sim::Menus::Get();
        // Closes the star map that the row before opened, which the last row depends on.
        menus.Reset();
        if (row.open) {
            menus.OpenStarMap(row.amount, row.data);
        }
        sim::RoutePlotting::PlotRoute(PlotTo(system_));
        EXPECT_EQ(TakeEvents(), Texts{row.event});
        EXPECT_EQ(menus.ManagedValuesHeld(), 0u);
        EXPECT_EQ(menus.FixedStringsHeld(), 0u);
    }
}

TEST_F(PlotRoute, TheThirdSiteSendsOnlyARecordedDestination)
{
    InstallAndListen();
    sim::RoutePlotting::PlotRoute(PlotTo(system_));
    ASSERT_EQ(TakeEvents().size(), 1u);

    // a pass with no destination: the search leaves the cleared record alone, nothing is sent, and the
    // game's own calls still run and answer
    const auto result = sim::RoutePlotting::PlotRoute(PlotTo(nullptr));
    EXPECT_TRUE(TakeEvents().empty());
    // The simulated show call counts up over both passes, as nothing resets it in between.
    EXPECT_EQ(result.shown, 2u);
    EXPECT_EQ(sim::RoutePlotting::Calls().searches, 2u);
    EXPECT_TRUE(IsZero(PlotRouteState));

    // a record that no third site sent stays until the next start: a pass without a destination
    // completes and sends it
    PlotRouteState.destinationFormID = kSystemID;
    // The 9 comes back as the jump count, which shows that the search hook leaves the record
    // untouched when there is no destination. Range and coordinates do come from this pass: "2 LY"
    // gives 2.0.
    PlotRouteState.targetFuncValue = 9;
    sim::RoutePlotting::PlotRoute(PlotTo(nullptr, "2 LY"));
    EXPECT_EQ(TakeEvents(), Texts{"[Form 00005000], 0, 9, 1.5, 2.0, 2.5, 3.5, -1.0, -1.0"});
    EXPECT_TRUE(IsZero(PlotRouteState));
}

TEST_F(PlotRoute, WithoutAListenerTheRecordIsStillCleared)
{
    ASSERT_TRUE(OnPlayerPlotRoute::RegisterOnPlayerPlotRouteEventDispatcher());
    // No script is registered here, so nothing is queued. The record must be cleared all the same,
    // or a later pass without a destination would send this old one.
    sim::RoutePlotting::PlotRoute(PlotTo(system_));
    EXPECT_TRUE(game_->Machine().Queued().empty());
    EXPECT_TRUE(IsZero(PlotRouteState));
}

} // namespace
