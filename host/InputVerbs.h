#pragma once

// The scenario verbs of input: buttons going down and up, input frames and the OS key state. Their
// rows are in the verb table of Verbs.cpp.

#include <span>
#include <string>

#include "ActionText.h"
#include "Verb.h"

namespace host::InputVerbs {

// The one row each of press, release and keystate: a button, and off|on.
std::span<const ActionRule> PressActions();
std::span<const ActionRule> ReleaseActions();
std::span<const ActionRule> KeyStateActions();

// frame, and hold SECONDS
bool Frame(GameRun& a_game, const Step& a_step, std::string& a_error);

} // namespace host::InputVerbs
