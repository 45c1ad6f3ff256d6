/*
 * Carries out the scenario steps that set the state of the player's ship in the simulated game.
 * The rule table pairs an action's words and options with a handler, which turns them into calls
 * on sim::Ship and then prints what was set. Nothing is kept here, and a handler that fails
 * returns false before it prints.
 */
#include "ShipVerbs.h"

#include <cstdio>
#include <vector>

#include "ActionText.h"
#include "RE/T/TESObjectREFR.h"
#include "Scenario.h"
#include "sim/Menus.h"
#include "sim/ScriptMachine.h"
#include "sim/Ship.h"

namespace host::ShipVerbs {
namespace {

std::string Shown(const RE::TESObjectREFR* a_ref)
{
    return a_ref ? sim::ToString(sim::Value::Form(const_cast<RE::TESObjectREFR*>(a_ref)))
                 : std::string("none");
}

// The reference of an ID word; none (0) is null.
bool RefOf(std::uint32_t a_id, RE::TESObjectREFR*& a_out, std::string& a_error)
{
    a_out = a_id ? FindForm<RE::TESObjectREFR>(a_id, "reference", a_error) : nullptr;
    // ID 0 succeeds with a null a_out, since none is a valid answer, while an ID such as 0x14 that
    // finds no reference gives false.
    return !a_id || a_out;
}

bool Hud(const ActionText& a_text, std::string& a_error)
{
    sim::ShipHud hud;
    for (const auto& [key, value] : a_text.options) {
        if (key == "speed") {
            hud.speed = value;
        } else if (key == "reverse") {
            // Just the exact words true and false become Booleans; other text, True included, is
            // passed on as a string.
            hud.reverse = value == "true"    ? sim::InterfaceValue::Bool(true)
                          : value == "false" ? sim::InterfaceValue::Bool(false)
                                             : sim::InterfaceValue::ManagedString(value);
        } else {
            // The key's last digit picks the slot: weapon1 gives '1' - '1' = 0 and weapon3 gives
            // 2. at() throws on an index outside weapons.
            hud.weapons.at(static_cast<std::size_t>(key.back() - '1')) = value;
        }
    }
    if (!sim::Ship::OpenHud(hud)) {
        a_error = "the game heap is exhausted";
        return false;
    }
    std::printf("ship | SpaceshipHudMenu open\n");
    return true;
}

bool Home(const ActionText& a_text, std::string& a_error)
{
    RE::TESObjectREFR* ship = nullptr;
    if (!RefOf(a_text.ids[0], ship, a_error)) {
        return false;
    }
    sim::Ship::SetHomeShip(ship);
    std::printf("ship | the player's home ship is %s\n", Shown(ship).c_str());
    return true;
}

bool On(const ActionText& a_text, std::string& a_error)
{
    RE::TESObjectREFR* ref = nullptr;
    RE::TESObjectREFR* ship = nullptr;
    // Both IDs are resolved before anything is set, so an unknown ship leaves the reference where
    // it was.
    if (!RefOf(a_text.ids[0], ref, a_error) || !RefOf(a_text.ids[1], ship, a_error)) {
        return false;
    }
    sim::Ship::SetShipOf(ref, ship);
    std::printf("ship | %s is on %s\n", Shown(ref).c_str(), Shown(ship).c_str());
    return true;
}

// clang-format off
const ActionRule kRules[] = {
    {"hud", {}, {"speed=TEXT", "weapon1=TEXT", "weapon2=TEXT", "weapon3=TEXT", "reverse=true|false|TEXT"}, Hud,
     "the game opens SpaceshipHudMenu, its labels showing those texts and its reverse indicator a Boolean or a "
     "text"},
    {"home", {"REF|none"}, {}, Home, "the player's home ship"},
    {"on", {"REF", "SHIP|none"}, {}, On, "the ship the game puts the reference on"},
};
// clang-format on

} // namespace

std::span<const ActionRule> Actions()
{
    return kRules;
}

} // namespace host::ShipVerbs
