#pragma once

// The scenario verbs of the game's settings, switches, input tables and menu flags. Their rows are in
// the verb table of Verbs.cpp.

#include <any>
#include <string>

#include "Scenario.h"

namespace host {

struct GameRun;

namespace SettingsVerbs {

// setting game|ini|pref NAME [VALUE]
bool ParseSetting(const std::string& a_rest, std::any& a_parsed, std::string& a_error);
bool Setting(GameRun& a_game, const Step& a_step, std::string& a_error);

// switch godmode|detection|lod on|off, switch show
bool ParseSwitch(const std::string& a_rest, std::any& a_parsed, std::string& a_error);
bool Switch(GameRun& a_game, const Step& a_step, std::string& a_error);

// button DEVICE CODE held=SECONDS|no-record
bool ParseButtonTable(const std::string& a_rest, std::any& a_parsed, std::string& a_error);
bool ButtonTable(GameRun& a_game, const Step& a_step, std::string& a_error);

// menuflags NAME FLAGS
bool ParseMenuFlags(const std::string& a_rest, std::any& a_parsed, std::string& a_error);
bool MenuFlags(GameRun& a_game, const Step& a_step, std::string& a_error);

} // namespace SettingsVerbs
} // namespace host
