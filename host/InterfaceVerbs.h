#pragma once

// The scenario verbs of the game's interface: its menus and interface variables, the console, HUD
// notifications, interface sounds and photo mode. Their rows are in the verb table of Verbs.cpp.

#include <any>
#include <span>
#include <string>

#include "ActionText.h"
#include "Verb.h"

namespace host {

namespace InterfaceVerbs {

// menu's actions: open, close, set, get, no-ui, queue and no-queue.
std::span<const ActionRule> MenuActions();

// console's actions: open, lines and gone.
std::span<const ActionRule> ConsoleActions();

// hud's actions: notify.
std::span<const ActionRule> HudActions();

// sounds
bool Sounds(GameRun& a_game, const Step& a_step, std::string& a_error);

// photomode's one row: its entries.
std::span<const ActionRule> PhotoModeActions();

} // namespace InterfaceVerbs
} // namespace host
