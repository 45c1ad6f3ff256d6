/*
 * Checks the natives for the time multiplier, local day and hour lengths, the game date,
 * distances, scan range and biome. Each test sets the simulated game's state through
 * sim::SpaceTime, calls a native by name and compares the array, float or form it returns. Hours
 * are split into whole hours and rounded minutes in several of them, with an empty array or -1 for
 * values that are unknown. Several tests also look at the simulation's call records, to show that
 * a refused input never reached the game.
 */
#include "Papyrus/SpaceTimeNatives.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "NativesFixture.h"
#include "RE/A/Actor.h"
#include "sim/Actors.h"
#include "sim/Menus.h"
#include "sim/SpaceTime.h"

namespace {

namespace SpaceTime = sim::SpaceTime;
using Ints = std::vector<std::int32_t>;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Serves as the tracked planet's ID in the time tests and as a real form's ID in the distance
// test.
constexpr std::uint32_t kPlanet = 0x5100;

class SpaceAndTime : public vpe::test::NativesTest
{
protected:
    // Applies the rule to every test of this class, so the test bodies need no log check of their
    // own. It runs before the base class's teardown.
    void TearDown() override
    {
        EXPECT_TRUE(Lines().empty()) << "none of these natives logs";
        NativesTest::TearDown();
    }

    // A result that is not an array is recorded as a failure, but the loop still runs over its
    // elements. The kind check matters where an empty list is expected, since a result without
    // elements would otherwise pass.
    Ints IntsOf(std::string_view a_native, const std::vector<Value>& a_args = {})
    {
        const Value result = Call(a_native, a_args);
        EXPECT_EQ(result.kind, Value::Kind::kArray) << a_native;
        Ints ints;
        for (const auto& element : result.elements) {
            ints.push_back(element.i);
        }
        return ints;
    }

    float FloatOf(std::string_view a_native, const std::vector<Value>& a_args = {})
    {
        return Call(a_native, a_args).f;
    }

    // The base form takes the reference's ID plus 0x100, so reference 0x6000 uses 0x6100 as well.
    // IDs chosen within one test must leave that second number free.
    RE::TESObjectREFR* AddReference(std::uint32_t a_id)
    {
        RE::TESForm* base = World().AddForm({.id = a_id + 0x100, .type = 0x24});
        return World().AddReference(base, {.id = a_id});
    }
};

TEST_F(SpaceAndTime, TimeMultiplierRefusesNegativeAndNonFiniteValues)
{
    const struct
    {
        float multiplier;
        float second;
        bool accepted;
    } rows[] = {
        {-0.5f, 1.0f, false},     {1.0f, -0.1f, false},      {kNaN, 1.0f, false}, {1.0f, kNaN, false},
        {kInfinity, 1.0f, false}, {1.0f, -kInfinity, false}, {0.0f, 0.0f, true},  {1.5f, 20.0f, true},
    };
    // Counts the calls accepted so far. A refused row must leave it as it is, an accepted one must
    // raise it by exactly one.
    std::size_t calls = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(fmt::format("{} {}", row.multiplier, row.second));
        EXPECT_EQ(Call("SetGlobalTimeMultiplier", {Value::Float(row.multiplier), Value::Float(row.second)}).b,
                  row.accepted);
        const auto made = SpaceTime::MultiplierCalls();
        // An ASSERT, because back() below needs a list that is not empty.
        ASSERT_EQ(made.size(), calls + (row.accepted ? 1 : 0)) << "a refusal calls nothing";
        if (row.accepted) {
            EXPECT_TRUE(made.back().nullFirst);
            EXPECT_EQ(made.back().multiplier, row.multiplier);
            EXPECT_EQ(made.back().secondValue, row.second);
            calls = made.size();
        }
    }

    // The two getters read separate numbers: the multiplier in force and its target.
    SpaceTime::SetTimeMultiplier(2.5f, 4.0f);
    EXPECT_EQ(FloatOf("GetGlobalTimeMultiplier"), 2.5f);
    EXPECT_EQ(FloatOf("GetGlobalTimeMultiplierTarget"), 4.0f);
}

// The whole hours are cut off and the rest is rounded to minutes: 10.0083 leaves 0.498 minutes, so
// 0. For 23.995 the rest is 59.7 minutes, which rounds to 60 and is not carried into the hour.
// Non-finite lengths and those beyond an int give an empty array.
TEST_F(SpaceAndTime, LocalDaySplitsIntoHoursAndMinutes)
{
    SpaceTime::SetCurrentPlanet(kPlanet);
    const struct
    {
        float hours;
        Ints want;
    } rows[] = {
        {25.5f, {25, 30}}, {24.25f, {24, 15}}, {10.0083f, {10, 0}}, {23.995f, {23, 60}},
        {0.0f, {0, 0}},    {kNaN, {}},         {kInfinity, {}},     {3.0e9f, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.hours);
        SpaceTime::SetLocalDayLength(kPlanet, row.hours);
        EXPECT_EQ(IntsOf("GetUTHourPerLocalDay"), row.want);
    }
    EXPECT_EQ(SpaceTime::LocalDayQueries().back(), kPlanet);
}

// The order is the tracked planet first, then the planet of the player. With neither, both natives
// give an empty array.
TEST_F(SpaceAndTime, WithoutATrackedPlanetThePlayersPlanetCounts)
{
    RE::TESForm* planet = World().AddForm({.id = 0x5200, .type = 0x3A});
    ASSERT_NE(planet, nullptr);
    SpaceTime::SetLocalDayLength(0x5200, 48.5f);
    SpaceTime::SetLocalDayLength(kPlanet, 20.0f);
    // Passes true to ignore the hour limit, so an empty answer cannot come from that limit.
    const auto bothEmpty = [&] {
        return IntsOf("GetUTHourPerLocalDay").empty() &&
               IntsOf("GetUTHourPerLocalHour", {Value::Bool(true)}).empty();
    };

    EXPECT_TRUE(bothEmpty()) << "no planet is known";
    EXPECT_TRUE(SpaceTime::LocalDayQueries().empty()) << "the day's length is not asked for no planet";

    SpaceTime::SetPlanetOf(World().Player(), planet);
    EXPECT_EQ(IntsOf("GetUTHourPerLocalDay"), (Ints{48, 30}));
    SpaceTime::SetPlanetHolderPresent(false);
    // A local hour is the day's length divided by 24: 48.5 / 24 is about 2.0208, so 2 hours and
    // 1.25 minutes, rounded to 1. The missing planet holder counts like no tracked planet.
    EXPECT_EQ(IntsOf("GetUTHourPerLocalHour", {Value::Bool(true)}), (Ints{2, 1}));

    SpaceTime::SetPlanetHolderPresent(true);
    SpaceTime::SetCurrentPlanet(kPlanet);
    EXPECT_EQ(IntsOf("GetUTHourPerLocalDay"), (Ints{20, 0})) << "the tracked planet comes first";

    SpaceTime::SetCurrentPlanet(0);
    // With no tracked planet and no player, both sources are gone, although the day lengths are
    // still set.
    sim::Actors::SetPlayerPresent(false);
    EXPECT_TRUE(bothEmpty());
}

// The smaller of the local hour and the limit is split. The hour is 30 / 24 = 1.25, so a limit of
// 0.5 gives 0 hours 30 minutes, while a limit of 2 leaves 1 hour 15 minutes.
TEST_F(SpaceAndTime, LocalHourKeepsToTheLimitUnlessTold)
{
    SpaceTime::SetCurrentPlanet(kPlanet);
    SpaceTime::SetLocalDayLength(kPlanet, 30.0f); // 1.25 hours an hour
    const struct
    {
        float limit;
        bool ignoreLimit;
        Ints want;
    } rows[] = {
        {1.0f, true, {1, 15}},   {1.0f, false, {1, 0}},  {2.0f, false, {1, 15}},
        {1.25f, false, {1, 15}}, {0.5f, false, {0, 30}}, {-1.0f, false, {}}, // the limit itself reads unknown
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(fmt::format("{} {}", row.limit, row.ignoreLimit));
        SpaceTime::SetLocalHourLimit(row.limit);
        EXPECT_EQ(IntsOf("GetUTHourPerLocalHour", {Value::Bool(row.ignoreLimit)}), row.want);
    }
}

// The places are year, month, day, then hour and minute of the time of day, then hour and minute
// of the calendar's hour. The year is the stored one plus 2000: 330.9 gives 2330 and -2005 gives
// -5. Fractions are cut toward zero, so a month of -1.5 gives -1.
TEST_F(SpaceAndTime, GameDateHasSevenPlacesWithMinusOneForEachMissingValue)
{
    using Date = SpaceTime::Date;
    const struct
    {
        const char* name;
        Date date;
        // Exactly -1 means unknown and fills both of its places with -1. Other negative times are
        // split like positive ones: -0.25 gives 0 and -15.
        float timeOfDay;
        Ints want;
    } rows[] = {
        {"the default calendar", {}, 12.0f, {2330, 1, 1, 12, 0, 12, 0}},
        {"fractions", {330.9f, 5.5f, 17.99f, 23.995f}, 6.5f, {2330, 5, 17, 6, 30, 23, 60}},
        {"no year", {std::nullopt, 2.0f, 3.0f, 4.0f}, 12.0f, {-1, 2, 3, 12, 0, 4, 0}},
        {"no month and day", {330.0f, std::nullopt, std::nullopt, 4.0f}, 12.0f, {2330, -1, -1, 12, 0, 4, 0}},
        {"no hour", {330.0f, 2.0f, 3.0f, std::nullopt}, 12.0f, {2330, 2, 3, 12, 0, -1, -1}},
        {"an unknown hour", {330.0f, 2.0f, 3.0f, -1.0f}, 12.0f, {2330, 2, 3, 12, 0, -1, -1}},
        {"an unknown time of day", {}, -1.0f, {2330, 1, 1, -1, -1, 12, 0}},
        {"non-finite values", {kNaN, kInfinity, -kInfinity, kNaN}, kNaN, {-1, -1, -1, -1, -1, -1, -1}},
        {"a year beyond an int", {3.0e9f, 1.0f, 1.0f, 1.0f}, 1.0f, {-1, 1, 1, 1, 0, 1, 0}},
        {"negative values", {-2005.0f, -1.5f, 0.0f, -2.5f}, -0.25f, {-5, -1, 0, 0, -15, -2, -30}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SpaceTime::SetCalendar(row.date);
        SpaceTime::SetTimeOfDay(row.timeOfDay);
        EXPECT_EQ(IntsOf("GetGameDate"), row.want);
    }

    SpaceTime::SetCalendar({});
    SpaceTime::SetTimeOfDay(6.5f);
    // The time of day has its own source, so its two places survive without the calendar.
    SpaceTime::SetCalendarPresent(false);
    EXPECT_EQ(IntsOf("GetGameDate"), (Ints{-1, -1, -1, 6, 30, -1, -1}));
    SpaceTime::SetTimeOfDayHolderPresent(false);
    EXPECT_EQ(IntsOf("GetGameDate"), (Ints{-1, -1, -1, -1, -1, -1, -1}));
}

TEST_F(SpaceAndTime, DistancesAreTheGamesOrMinusOneWithoutBothEnds)
{
    RE::TESObjectREFR* ship = AddReference(0x6000);
    RE::TESObjectREFR* station = AddReference(0x6001);
    RE::TESForm* planet = World().AddForm({.id = kPlanet, .type = 0x3A});
    ASSERT_TRUE(ship && station && planet);
    // The flag is part of what is stored: the same pair asked with false finds no distance.
    SpaceTime::SetDistanceFromPlanet(ship, planet, true, 1234.5f);
    SpaceTime::SetLightYears(ship, station, 4.25f);

    const auto fromPlanet = [&](RE::TESForm* a_ref, RE::TESForm* a_planet, bool a_flag) {
        return FloatOf("GetDistanceFromCelestialBody",
                       {Value::Form(a_ref), Value::Form(a_planet), Value::Bool(a_flag)});
    };
    const auto lightYears = [&](RE::TESForm* a_ref, RE::TESForm* a_other) {
        return FloatOf("GetDistanceGalacticLightYears", {Value::Form(a_ref), Value::Form(a_other)});
    };
    EXPECT_EQ(fromPlanet(nullptr, planet, true), -1.0f);
    EXPECT_EQ(fromPlanet(ship, nullptr, true), -1.0f);
    EXPECT_EQ(lightYears(nullptr, station), -1.0f);
    EXPECT_EQ(lightYears(ship, nullptr), -1.0f);
    // Must stand before the calls below, which do reach the game and raise the counter.
    EXPECT_EQ(SpaceTime::DistanceCalls(), 0u) << "no game call without both ends";

    EXPECT_EQ(fromPlanet(ship, planet, true), 1234.5f);
    EXPECT_EQ(fromPlanet(ship, planet, false), 0.0f) << "the call wrote nothing";
    EXPECT_EQ(lightYears(ship, station), 4.25f);
    // The pair has an order here: the distance was stored from ship to station only. The game is
    // still called, so the answer is 0 and not -1.
    EXPECT_EQ(lightYears(station, ship), 0.0f);
    // Two planet distances and two light-year distances, counting those that wrote nothing.
    EXPECT_EQ(SpaceTime::DistanceCalls(), 4u);
}

TEST_F(SpaceAndTime, ScanDistanceOnlyWhileTheHandScannerIsOpen)
{
    SpaceTime::SetScanDistance(25.5f);
    // The distance is already set, so the -1 comes from the closed menu alone.
    EXPECT_EQ(FloatOf("GetHandscannerScanDistance"), -1.0f);
    sim::Menus::Get().Open("MonocleMenu");
    EXPECT_EQ(FloatOf("GetHandscannerScanDistance"), 25.5f);
    sim::Menus::Get().SetUIPresent(false);
    EXPECT_EQ(FloatOf("GetHandscannerScanDistance"), -1.0f);
    // Strings created for the menu lookup have to be released on each of the three paths above:
    // closed, open and without a UI.
    EXPECT_EQ(sim::Menus::Get().FixedStringsHeld(), 0u);
}

TEST_F(SpaceAndTime, CurrentBiomeIsTheFormTheGameNames)
{
    RE::TESObjectREFR* here = AddReference(0x6100);
    RE::TESForm* biome = World().AddForm({.id = 0x7000, .type = 160});
    RE::TESForm* notABiome = World().AddForm({.id = 0x7001, .type = 0x24});
    ASSERT_TRUE(here && biome && notABiome);
    const auto biomeAt = [&](RE::TESForm* a_ref) {
        return Call("GetCurrentBiome", {Value::Form(a_ref)}).form;
    };

    EXPECT_EQ(biomeAt(nullptr), nullptr);
    EXPECT_EQ(biomeAt(here), nullptr) << "the game reports no biome";
    SpaceTime::SetBiome(here, 0x7000);
    EXPECT_EQ(biomeAt(here), biome);
    // The ID is valid and the form exists, but the last argument is false; the ID alone must not
    // be enough to get a form.
    SpaceTime::SetBiome(here, 0x7000, false);
    EXPECT_EQ(biomeAt(here), nullptr);
    SpaceTime::SetBiome(here, 0);
    EXPECT_EQ(biomeAt(here), nullptr);
    SpaceTime::SetBiome(here, 0x7999);
    EXPECT_EQ(biomeAt(here), nullptr) << "no form has the ID";
    SpaceTime::SetBiome(here, 0x7001);
    EXPECT_EQ(biomeAt(here), notABiome) << "handed out without a form-type test";
}

} // namespace
