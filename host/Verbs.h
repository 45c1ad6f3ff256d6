#pragma once

// The scenario verbs: one row per verb gives its name, arguments, check, run and help.

#include <any>
#include <span>
#include <string>
#include <string_view>

#include "Scenario.h"

namespace host {

struct Session;

enum class When
{
    kBeforeGame, // before the game starts (the first load or start step)
    kAnytime,
    kInGame, // after a load step
};

struct Verb
{
    std::string_view name;
    // the arguments as --help shows them: "" for none, "[...]" when they may be left out
    std::string_view arguments;
    When when;
    // parses and checks the text after the verb, keeping what the run needs; nullptr: no check
    bool (*parse)(const std::string& a_rest, std::any& a_parsed, std::string& a_error);
    // runs the step; false with the reason
    bool (*run)(Session& a_session, const Step& a_step, std::string& a_error);
    // what the step does; a newline starts a paragraph of its own
    std::string_view help;
};

// Every verb, in the order --help lists them.
std::span<const Verb> AllVerbs();

// The verb of that name; nullptr when there is none.
const Verb* FindVerb(std::string_view a_name);

// Whether the verb cannot go without its text.
bool NeedsArgument(const Verb& a_verb);

// The verbs' rows, for --help.
std::string VerbHelp();

} // namespace host
