#pragma once

// The player's ship: the ship HUD menu ("SpaceshipHudMenu") with the labels its movie shows (speed,
// the three weapon groups, the reverse-flight indicator), the ship each reference is on, and the
// player's home ship. A new game has no ships and its ship HUD closed.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "sim/Menus.h"

namespace RE {
class IMenu;
class TESObjectREFR;
} // namespace RE

namespace sim {

// What the ship HUD shows; a label left out is a variable the movie does not have.
struct ShipHud
{
    std::optional<std::string> speed{};                  // the speed label's text
    std::array<std::optional<std::string>, 3> weapons{}; // the labels of weapon groups 1 to 3
    std::optional<InterfaceValue> reverse{};             // the reverse indicator's visible value
};

struct Ship
{
    static constexpr std::string_view kHudMenu = "SpaceshipHudMenu";
    static constexpr std::string_view kSpeedPath = "root1.Menu_mc.Reticle_mc.ShipReticle_mc.SpeedName_mc."
                                                   "Button_mc.Label_mc.LabelInstance_mc.Label_tf.text";
    static constexpr std::string_view kReversePath =
        "root1.Menu_mc.Reticle_mc.ShipReticle_mc.SpeedName_mc.ReverseBG_mc.visible";
    // The label path of weapon group 1, 2 or 3.
    static std::string WeaponPath(std::size_t a_group);

    // Opens the ship HUD (at the end of the open-menu array) showing the labels as text fields hold them
    // (managed strings); null when the game heap is exhausted.
    static RE::IMenu* OpenHud(const ShipHud& a_hud);

    // The game's ship-of-reference call answers with the ship for the reference (null: none).
    static void SetShipOf(const RE::TESObjectREFR* a_ref, RE::TESObjectREFR* a_ship);
    // The game's home-ship call writes this ship (null: the player has none).
    static void SetHomeShip(RE::TESObjectREFR* a_ship);
    // The flag the last ship-of-reference call passed (nothing before any call).
    static std::optional<bool> LastShipOfFlag();
};

} // namespace sim
