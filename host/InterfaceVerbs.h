#pragma once

// The scenario verbs of the game's interface: its menus and interface variables, the console, HUD
// notifications, interface sounds and photo mode. Their rows are in the verb table of Verbs.cpp.

#include <any>
#include <span>
#include <string>

#include "ActionText.h"
#include "Verb.h"
#include "sim/Menus.h"

namespace host {

namespace InterfaceVerbs {

// An interface step: "menu open <Name>", "menu close <Name>", "menu set <Name> <path> <value>",
// "menu get <Name> <path>" or "menu no-ui". Values: "text" (a text field's managed string), plain "text",
// wide "text", 12 (Int32), uint 12, 1.5 (Number), true/false, undefined, null, object, array,
// display-object.
struct MenuLiteral
{
    enum class Action
    {
        kOpen,
        kClose,
        kSet,
        kGet,
        kNoUI,
        kQueue,
        kNoQueue,
    };
    Action action{Action::kOpen};
    std::string menu;
    std::string path;
    sim::InterfaceValue value;
};
std::optional<MenuLiteral> ParseMenu(const std::string& a_text, std::string& a_error);

bool Menu(GameRun& a_game, const Step& a_step, std::string& a_error);

// console's actions: open, lines and gone.
std::span<const ActionRule> ConsoleActions();

// hud's actions: notify.
std::span<const ActionRule> HudActions();

// sounds
bool Sounds(GameRun& a_game, const Step& a_step, std::string& a_error);

// photomode [form:0xID|none ...]
bool ParsePhotoMode(const std::string& a_rest, std::any& a_parsed, std::string& a_error);
bool PhotoMode(GameRun& a_game, const Step& a_step, std::string& a_error);

} // namespace InterfaceVerbs
} // namespace host
