#pragma once

// A scenario step and the row type of the verb table: one row per verb gives its name, arguments,
// check, run and help. The rows themselves are in Verbs.cpp; an area's verbs are written in its own
// file, against this type and the running game of GameRun.h.

#include <any>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "ActionText.h"

namespace host {

struct GameRun;

struct Step
{
    int line{0};
    std::string verb;
    std::string rest; // the text after the verb, trimmed, any comment removed
    std::any parsed;  // what the verb's check made of the text, for its run
};

enum class When
{
    kBeforeGame, // before the game starts (the first load or start step)
    kAnytime,
    kInGame, // after a load step
};

struct Verb
{
    std::string_view name;
    // the arguments as --help shows them: "" for none, "[...]" when they may be left out; "" for a verb of
    // actions, whose rows make them
    std::string_view arguments;
    When when;
    // parses and checks the text after the verb, keeping what the run needs; nullptr: no check
    bool (*parse)(const std::string& a_rest, std::any& a_parsed, std::string& a_error);
    // runs the step; false with the reason
    bool (*run)(GameRun& a_game, const Step& a_step, std::string& a_error);
    // what the step does; a newline starts a paragraph of its own
    std::string_view help;
    // a verb of actions: their rows, which check its text (parse is then nullptr, run RunAction) and
    // make its usage and help; nullptr for other verbs
    std::span<const ActionRule> (*actions)(){nullptr};
};

// What a verb's check kept of its step's text.
template <class T> const T& Parsed(const Step& a_step)
{
    return std::any_cast<const T&>(a_step.parsed);
}

// The parse column for a verb whose text is one literal: the step keeps what the parser made.
template <auto Parse> bool Literal(const std::string& a_rest, std::any& a_parsed, std::string& a_error)
{
    auto literal = Parse(a_rest, a_error);
    if (!literal) {
        return false;
    }
    a_parsed = std::move(*literal);
    return true;
}

} // namespace host
