#pragma once

// The game's open menus and the ActionScript variables of their movies, read and written as text,
// and the star map's fuel meter read as numbers. Every object is borrowed from the game for the call;
// values the movie hands out are given back before the routine returns.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace RE {
class IMenu;
class UI;
namespace Scaleform::GFx {
class ASMovieRootBase;
class Value;
} // namespace Scaleform::GFx
} // namespace RE

inline constexpr std::string_view kStarMapMenuName = "GalaxyStarMapMenu";
inline constexpr std::string_view kStarMapFuelAmountPath =
    "root1.Menu_mc.JumpData_mc.FuelMeter_mc.MeterAmount_mc.amount_tf.text";
inline constexpr std::string_view kStarMapFuelDataPath =
    "root1.Menu_mc.JumpData_mc.FuelMeter_mc.Data_mc.text_tf.text";

// The game's is-menu-open test on the UI singleton; false for an empty name or without a UI.
bool IsMenuOpen(const std::string& a_menuName);

// The menus a script may open or close, in the game's order; a fresh list for each call.
std::vector<std::string> GetKnownMenuNames();

// Asks the game to show (or hide) a known menu that is closed (or open), through its interface
// message queue; true when the request was queued, which the game carries out later.
bool RequestMenuChange(const std::string& a_menuName, bool a_open);

// The last open menu of that name (exact bytes) in the UI's open-menu array, or null. Without a UI
// given, the UI singleton's; null when there is none.
RE::IMenu* GetMenu(std::string sMenuName, RE::UI* ui);

// The root of the menu's movie, or null (no menu, no movie, or a movie without a root).
RE::Scaleform::GFx::ASMovieRootBase* GetMenuRoot(RE::IMenu* theMenu);

// Calls the ActionScript function at the path of the open menu's movie, without arguments; true
// when the movie made the call.
bool InvokeAS3Function(std::string menuName, std::string functionPath);

// Why a string value gave no text.
enum class ValueTextFault
{
    kNone,
    kNullData,  // the data field is null
    kNullChars, // a managed string's character pointer is null
};

// The text of a value: string characters, wide characters narrowed by the global locale ("n" where
// none fits), "True"/"False", decimal integers, numbers as "%f"; every other kind gives "".
std::string GetValueAsText(const RE::Scaleform::GFx::Value& a_value, ValueTextFault& a_fault);

// The variable's value as text, or "" (no menu, root or variable, or a value without text).
std::string GetAS3VariableAsString(std::string menuName, std::string path, RE::UI* ui);

// Writes the text into the variable as a value of the kind it holds now (strings, integers and
// numbers only); true when the movie took it. Always finds the menu through the UI singleton.
bool SetAS3Variable(std::string menuName, std::string path, std::string newValue, RE::UI* ui);

// The leading number of the star map's fuel-meter texts; -1.0 without a UI, with the star map closed,
// or for a text without a leading number.
float ReadStarMapFuelAmount();
float ReadStarMapFuelData();
