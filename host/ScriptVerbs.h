#pragma once

// The scenario verbs of the script machine: native calls, the static calls natives queue, script
// functions that receive them, and the game events raised to the plugin's sinks. Their rows are in the
// verb table of Verbs.cpp.

#include <any>
#include <filesystem>
#include <optional>
#include <span>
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

// A native the compiled script declares: its name, how many parameters it takes and its declaration
// ("Int Function GetSex(Actor akActor) Global Native" reads "Int GetSex(Actor akActor)").
struct DeclaredNative
{
    std::string name;
    std::size_t parameters{0};
    std::string signature;
};
// The natives the VelmirantePapyrusExtender object of the compiled script declares, in its order; nothing
// with the reason when the file cannot be read.
std::optional<std::vector<DeclaredNative>> ReadDeclaredNatives(const std::filesystem::path& a_script,
                                                               std::string& a_error);
// The first call step of a native the list does not declare, or with another number of arguments,
// with the reason ("no native GetSx is declared (did you mean GetSex?)"); nothing when all fit.
std::optional<ParseError> CheckCalls(std::span<const Step> a_steps,
                                     std::span<const DeclaredNative> a_natives);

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
