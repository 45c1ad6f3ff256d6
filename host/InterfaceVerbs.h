#pragma once

// The scenario verbs of the game's interface beyond its menus: the console, HUD notifications and
// photo mode. Their rows are in the verb table of Verbs.cpp.

#include <any>
#include <string>

#include "Scenario.h"

namespace host {

struct Session;

namespace InterfaceVerbs {

// console open|lines|gone
bool ParseConsole(const std::string& a_rest, std::any& a_parsed, std::string& a_error);
bool Console(Session& a_session, const Step& a_step, std::string& a_error);

// hud notify TEXT
bool ParseHud(const std::string& a_rest, std::any& a_parsed, std::string& a_error);
bool Hud(Session& a_session, const Step& a_step, std::string& a_error);

// sounds
bool Sounds(Session& a_session, const Step& a_step, std::string& a_error);

// photomode [form:0xID|none ...]
bool ParsePhotoMode(const std::string& a_rest, std::any& a_parsed, std::string& a_error);
bool PhotoMode(Session& a_session, const Step& a_step, std::string& a_error);

} // namespace InterfaceVerbs
} // namespace host
