#pragma once

// The scenario verbs of the game's settings, switches, input tables and menu flags. Their rows are in
// the verb table of Verbs.cpp.

#include <any>
#include <span>
#include <string>

#include "ActionText.h"
#include "Scenario.h"

namespace host {

struct GameRun;

namespace SettingsVerbs {

// setting's one row: a collection, a name and a value that may be left out.
std::span<const ActionRule> SettingActions();

// switch's actions: godmode, detection, lod and show.
std::span<const ActionRule> SwitchActions();

// button's actions (key, mouse, gamepad) and menuflags' one row.
std::span<const ActionRule> ButtonActions();
std::span<const ActionRule> MenuFlagsActions();

} // namespace SettingsVerbs
} // namespace host
