/*
 * Checks the natives that report on the player's ship, using simulated menus, camera, quests and
 * ship data. Speed, weapon and fuel readings start as label texts in an open menu and are turned
 * into numbers or names, while the home ship and the pilot seat come from references and quest
 * aliases. Where a source is absent, the natives answer with a sentinel such as -1, an empty text,
 * false or null. The tests also check the log, since a closed menu stays silent but an open one
 * without its label does not.
 */
#include "Papyrus/ShipNatives.h"

#include <gtest/gtest.h>

#include <string>

#include "Helpers/Ship.h"
#include "NativesFixture.h"
#include "RE/B/BGSRefAlias.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESObjectREFR.h"
#include "sim/Camera.h"
#include "sim/Menus.h"
#include "sim/Quests.h"
#include "sim/Ship.h"

namespace {

// Form-type codes of the forms made here.
constexpr std::uint8_t kMisc = static_cast<std::uint8_t>(RE::FormType::kMISC);

using sim::InterfaceValue;
using sim::Ship;

class PlayerShip : public vpe::test::NativesTest
{
protected:
    // The base form is made on the first call and shared by the later ones; only the reference ID
    // differs.
    RE::TESObjectREFR* AddRef(std::uint32_t a_id)
    {
        if (!base_) {
            base_ = World().AddForm({.id = 0x901, .type = 0x24});
        }
        return World().AddReference(base_, {.id = a_id});
    }

private:
    RE::TESForm* base_{nullptr};
};

TEST_F(PlayerShip, VehicleCameraStateIsTheCurrentStatesNumber)
{
    // The values reach both ends of a byte: 255 has to come back as 255 and not as -1.
    for (const int state : {0, 8, 19, 255}) {
        sim::Camera::SetState(static_cast<std::uint8_t>(state));
        EXPECT_EQ(Call("GetVehicleCameraState").i, state);
    }
    // The fallback 0 equals a real state 0, so a caller cannot tell them apart.
    sim::Camera::SetState(std::nullopt);
    EXPECT_EQ(Call("GetVehicleCameraState").i, 0) << "no current state";
    // A nonzero state is set first, so the 0 below can only come from the missing camera.
    sim::Camera::SetState(9);
    sim::Camera::SetPresent(false);
    EXPECT_EQ(Call("GetVehicleCameraState").i, 0) << "no camera";
}

// Everything but the digits is dropped and the rest is read as one number, so "1.5" gives 15,
// "-20" gives 20 and "3/4" gives 34. A number above 2147483647 or a label without digits gives -1.
// Leading zeros do no harm: the twenty-digit label ending in 42 still gives 42.
TEST_F(PlayerShip, SpeedAndCapacityAreTheDigitsOfTheirLabels)
{
    const struct
    {
        const char* label;
        std::int32_t want;
    } rows[] = {
        {"1.5", 15},        {"-20", 20},
        {"12 km/s", 12},    {"007", 7},
        {"3/4", 34},        {"2147483647", 2147483647},
        {"2147483648", -1}, {"99999999999", -1},
        {"km/s", -1},       {"00000000000000000042", 42},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // Drops the HUD of the row before, so that no old label can answer for this one.
        sim::Menus::Get().Reset();
        // The same label goes into the speed and the three weapon groups, so one expected number
        // covers four readings.
        Ship::OpenHud({.speed = row.label, .weapons = {row.label, row.label, row.label}});
        EXPECT_EQ(Call("GetPlayerSpaceshipCurrentSpeed").i, row.want);
        for (const int group : {1, 2, 3}) {
            EXPECT_EQ(Call("GetPlayerSpaceshipWeaponCapacity", {Value::Int(group)}).i, row.want);
        }
    }
}

// Capacity takes the digits of a label and type takes its letters: "PB-40 Ballistic" gives 40 and
// "PBBallistic", losing the hyphen and the space. Groups count from 1 to 3; others give -1 and an
// empty text.
TEST_F(PlayerShip, EachWeaponGroupReadsItsOwnLabel)
{
    Ship::OpenHud({.weapons = {"EM 3", "PB-40 Ballistic", "120"}});
    const struct
    {
        std::int32_t group;
        std::int32_t capacity;
        const char* type;
    } rows[] = {
        {1, 3, "EM"}, {2, 40, "PBBallistic"}, {3, 120, ""}, {0, -1, ""}, {4, -1, ""}, {-1, -1, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.group);
        EXPECT_EQ(Call("GetPlayerSpaceshipWeaponCapacity", {Value::Int(row.group)}).i, row.capacity);
        EXPECT_EQ(Call("GetPlayerSpaceshipWeaponType", {Value::Int(row.group)}).s, row.type);
    }
}

// The value may be a bool or a text. A text must match "True" in full and in case, so neither a
// trailing blank nor a longer word passes.
TEST_F(PlayerShip, ReverseIsShownOnlyForTheExactTextTrue)
{
    const struct
    {
        InterfaceValue visible;
        bool want;
    } rows[] = {
        {InterfaceValue::Bool(true), true},
        {InterfaceValue::Bool(false), false},
        {InterfaceValue::ManagedString("True"), true},
        {InterfaceValue::ManagedString("true"), false},
        {InterfaceValue::ManagedString("True "), false},
        {InterfaceValue::ManagedString("Truest"), false},
        {InterfaceValue::ManagedString(""), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(sim::ToString(row.visible));
        sim::Menus::Get().Reset();
        Ship::OpenHud({.reverse = row.visible});
        EXPECT_EQ(Call("IsPlayerSpaceshipFlyingBackward").b, row.want);
    }
}

TEST_F(PlayerShip, HudReadingsGiveTheirSentinelsWhileTheHudIsClosedWithoutALine)
{
    // Opens a different menu, so the ship readings must not be satisfied by just some menu being
    // open.
    sim::Menus::Get().Open("HUDMenu");
    EXPECT_EQ(Call("GetPlayerSpaceshipCurrentSpeed").i, -1);
    EXPECT_EQ(Call("GetPlayerSpaceshipWeaponCapacity", {Value::Int(1)}).i, -1);
    EXPECT_EQ(Call("GetPlayerSpaceshipWeaponType", {Value::Int(1)}).s, "");
    EXPECT_FALSE(Call("IsPlayerSpaceshipFlyingBackward").b);
    EXPECT_TRUE(Lines().empty());

    // Goes one step further: the whole UI is absent, and the answers stay the same.
    sim::Menus::Get().SetUIPresent(false);
    EXPECT_EQ(Call("GetPlayerSpaceshipCurrentSpeed").i, -1);
    EXPECT_EQ(Call("GetPlayerSpaceshipWeaponType", {Value::Int(2)}).s, "");
    EXPECT_FALSE(Call("IsPlayerSpaceshipFlyingBackward").b);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(PlayerShip, AnOpenHudWithoutTheLabelLogsWhyTheReadingIsMissing)
{
    // Opens the HUD without giving it a speed label; unlike the closed HUD, this leaves a line in
    // the log.
    Ship::OpenHud({});
    EXPECT_EQ(Call("GetPlayerSpaceshipCurrentSpeed").i, -1);
    EXPECT_EQ(Lines(), (Texts{"[GetAS3VariableAsString] bVarFound is false"}));
}

TEST_F(PlayerShip, FuelReadingsAreTheStarMapsNumbers)
{
    EXPECT_EQ(Call("GetPlayerSpaceshipMaxFuelRange").f, -1.0f) << "the star map closed";
    EXPECT_EQ(Call("GetPlayerSpaceshipFuelConsumption").f, -1.0f);
    // The first text is the consumption, the second the range. The decimal point counts here, so
    // "12.5 LY" gives 12.5, unlike the speed label, where "1.5" gives 15.
    sim::Menus::Get().OpenStarMap("3.5", "12.5 LY");
    EXPECT_EQ(Call("GetPlayerSpaceshipMaxFuelRange").f, 12.5f);
    EXPECT_EQ(Call("GetPlayerSpaceshipFuelConsumption").f, 3.5f);
}

TEST_F(PlayerShip, OnTheHomeShipWhenTheGamesShipOfTheReferenceIsTheHomeShip)
{
    RE::TESObjectREFR* home = AddRef(0x900);
    RE::TESObjectREFR* other = AddRef(0x901);
    RE::TESObjectREFR* crew = AddRef(0x910);
    RE::TESObjectREFR* visitor = AddRef(0x911);
    RE::TESObjectREFR* ashore = AddRef(0x912);

    // Both sides of the comparison are missing here. Two nulls are equal, so a plain comparison
    // would wrongly say yes.
    EXPECT_FALSE(Call("IsOnPlayerHomeSpaceship", {Value::Form(ashore)}).b) << "no ship and no home ship";
    Ship::SetShipOf(crew, home);
    Ship::SetShipOf(visitor, other);
    EXPECT_FALSE(Call("IsOnPlayerHomeSpaceship", {Value::Form(crew)}).b) << "the player has no home ship";
    Ship::SetHomeShip(home);
    const struct
    {
        RE::TESObjectREFR* ref;
        bool want;
    } rows[] = {{crew, true}, {visitor, false}, {ashore, false}, {nullptr, false}};
    for (const auto& row : rows) {
        EXPECT_EQ(Call("IsOnPlayerHomeSpaceship", {Value::Form(row.ref)}).b, row.want);
    }
    // Looks at the flag that the simulation recorded with the last request for a reference's ship.
    EXPECT_EQ(Ship::LastShipOfFlag(), true);
}

// The quest's aliases are walked in list order and the first one with ID 3 decides, even when it
// holds no reference.
TEST_F(PlayerShip, PilotSeatIsWhatTheFirstAliasThreeOfTheShipQuestHolds)
{
    auto& quests = sim::Quests::Get();
    RE::TESObjectREFR* seat = AddRef(0x920);
    RE::TESObjectREFR* spare = AddRef(0x921);
    EXPECT_EQ(Call("GetPlayerHomeSpaceshipPilotSeatRef").form, nullptr) << "no ship quest";

    auto* ship = quests.AddReferenceAlias({.quest = 0x174A2, .id = 0, .name = "PlayerShip"});
    auto* pilot = quests.AddReferenceAlias({.quest = 0x174A2, .id = 3, .name = "PilotSeat"});
    auto* later = quests.AddReferenceAlias({.quest = 0x174A2, .id = 3, .name = "Copy"});
    // The list starts with a null alias, which the walk has to skip to reach the others.
    quests.AddQuest({.id = 0x174A2}, {nullptr, ship, pilot, later});
    quests.SetAliasReference(later, spare);
    EXPECT_EQ(Call("GetPlayerHomeSpaceshipPilotSeatRef").form, nullptr)
        << "the first alias of the ID holds nothing; no later one is asked";
    quests.SetAliasReference(pilot, seat);
    EXPECT_EQ(Call("GetPlayerHomeSpaceshipPilotSeatRef").form, seat);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(PlayerShip, PilotSeatOfAQuestWithoutTheAliasOrWithADamagedOne)
{
    auto& quests = sim::Quests::Get();
    auto* other = quests.AddReferenceAlias({.quest = 0x174A2, .id = 2});
    // read as the game gives it, without a form-type test
    RE::TESQuest* quest = quests.AddQuest({.id = 0x174A2, .type = kMisc}, {other});
    EXPECT_EQ(GetPlayerHomeshipPilotSeatRef(quest), nullptr);
    EXPECT_EQ(GetPlayerHomeshipPilotSeatRef(nullptr), nullptr);
    EXPECT_TRUE(Lines().empty());

    // The second entry points at address 0x10, which is not readable memory. The walk passes the
    // valid alias with ID 2 first, then faults on this one; the fault must end in null and a log
    // line and not in a crash.
    RE::TESQuest* damaged =
        quests.AddQuest({.id = 0x5000}, {other, reinterpret_cast<RE::BGSBaseAlias*>(std::uintptr_t{0x10})});
    EXPECT_EQ(GetPlayerHomeshipPilotSeatRef(damaged), nullptr);
    EXPECT_EQ(Lines(),
              (Texts{"[GetPlayerHomeshipPilotSeatRef] exception when iterating aliases of SQ_PlayerShip"}));
}

TEST_F(PlayerShip, PilotSeatAliasOfAnotherClassIsNotAskedForAReference)
{
    auto& quests = sim::Quests::Get();
    for (const auto kind : {sim::AliasKind::kLocation, sim::AliasKind::kRefCollection}) {
        SCOPED_TRACE(static_cast<int>(kind));
        auto* seat = quests.AddAlias({.quest = 0x174A2, .id = 3, .name = "PilotSeat", .kind = kind});
        RE::TESQuest* quest = quests.AddQuest({.id = 0x174A2}, {seat});
        // The result is null either way, so the call counter is what shows that an alias of the
        // wrong class was never asked for its reference, although its ID 3 matches.
        const std::size_t before = quests.AliasReferenceCalls();
        EXPECT_EQ(GetPlayerHomeshipPilotSeatRef(quest), nullptr);
        EXPECT_EQ(quests.AliasReferenceCalls(), before);
    }
    EXPECT_TRUE(Lines().empty());
}

} // namespace
