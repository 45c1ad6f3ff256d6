#pragma once

// The player's ship: the labels of the ship HUD read as numbers, words and flags, the ship a reference
// is on, the player's home ship and its pilot seat.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace RE {
class TESObjectREFR;
class TESQuest;
} // namespace RE

inline constexpr std::string_view kShipHudMenuName = "SpaceshipHudMenu";
inline constexpr std::string_view kShipSpeedPath =
    "root1.Menu_mc.Reticle_mc.ShipReticle_mc.SpeedName_mc.Button_mc.Label_mc.LabelInstance_mc.Label_tf.text";
inline constexpr std::string_view kShipReversePath =
    "root1.Menu_mc.Reticle_mc.ShipReticle_mc.SpeedName_mc.ReverseBG_mc.visible";

// The label path of weapon group 1, 2 or 3; nothing for any other group.
std::optional<std::string> GetShipWeaponLabelPath(std::int32_t a_group);

// The text of the ship HUD's variable at the path; "" without a UI, with the HUD closed (nothing
// logged), or when the variable gives no text.
std::string ReadShipHudText(std::string_view a_path);

// The digits of the text, wherever they stand, run together and read as a decimal int; -1 when no digit
// is left or the number is above 2147483647.
std::int32_t ParseShipHudNumber(std::string_view a_text);
// The letters of the text in order, blanks, digits and signs dropped.
std::string ParseShipHudWord(std::string_view a_text);
// True exactly for the text "True".
bool ParseShipHudFlag(std::string_view a_text);

// True when the game puts the reference on a ship and that ship is the player's home ship.
bool IsOnPlayerHomeSpaceship(const RE::TESObjectREFR* a_ref);

// The reference the quest's pilot-seat alias (the first alias with that ID) holds; null for a null
// quest, a quest without that alias, or an alias array that cannot be read (logged).
RE::TESObjectREFR* GetPlayerHomeshipPilotSeatRef(const RE::TESQuest* a_quest);
