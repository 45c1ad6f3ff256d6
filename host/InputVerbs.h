#pragma once

// The scenario verbs of input: buttons going down and up, input frames and the OS key state. Their
// rows are in the verb table of Verbs.cpp.

#include <any>
#include <string>

#include "Verb.h"

namespace host::InputVerbs {

// keystate off|on
bool ParseKeyState(const std::string& a_rest, std::any& a_parsed, std::string& a_error);

bool Press(GameRun& a_game, const Step& a_step, std::string& a_error);
bool Release(GameRun& a_game, const Step& a_step, std::string& a_error);
// frame, and hold SECONDS
bool Frame(GameRun& a_game, const Step& a_step, std::string& a_error);
bool KeyState(GameRun& a_game, const Step& a_step, std::string& a_error);

} // namespace host::InputVerbs
