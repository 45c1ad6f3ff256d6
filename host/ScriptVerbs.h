#pragma once

// The scenario verbs of the script machine: native calls, the static calls natives queue, script
// functions that receive them, and the game events raised to the plugin's sinks. Their rows are in the
// verb table of Verbs.cpp.

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "Scenario.h"

namespace host::ScriptVerbs {

// A script function: "script <Class> <Function>".
struct ScriptLiteral
{
    std::string className;
    std::string function;
};
std::optional<ScriptLiteral> ParseScript(const std::string& a_text, std::string& a_error);

// An event with field values: "raise <Event> [field=value ...]"; values are forms, none, numbers or
// true/false, with forms resolved when the event is raised.
struct RaiseLiteral
{
    std::string event;
    struct Field
    {
        std::string name;
        CallLiteral::Argument value;
    };
    std::vector<Field> fields;
};
std::optional<RaiseLiteral> ParseRaise(const std::string& a_text, std::string& a_error);

// call NATIVE [ARGS...]
bool Call(GameRun& a_game, const Step& a_step, std::string& a_error);
// queued
bool Queued(GameRun& a_game, const Step& a_step, std::string& a_error);
// script CLASS FN
bool Script(GameRun& a_game, const Step& a_step, std::string& a_error);
// raise EVENT [F=V...]
bool Raise(GameRun& a_game, const Step& a_step, std::string& a_error);
// loadgame
bool LoadGame(GameRun& a_game, const Step& a_step, std::string& a_error);
// run
bool RunQueued(GameRun& a_game, const Step& a_step, std::string& a_error);

} // namespace host::ScriptVerbs
