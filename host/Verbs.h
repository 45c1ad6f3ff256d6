#pragma once

// The verb table: one row per scenario verb (the row type is in Verb.h), the top of the host's
// layers with Session.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Scenario.h"
#include "Verb.h"

namespace host {

// Every verb, in the order --help lists them.
std::span<const Verb> AllVerbs();

// The verb of that name; nullptr when there is none.
const Verb* FindVerb(std::string_view a_name);

// Splits a scenario into steps checked by the table's rows; the first malformed line gives an error
// naming it.
std::vector<Step> ParseScenario(const std::string& a_text, std::optional<ParseError>& a_error);

// One line per verb, for --help.
std::string VerbOverview();
// A verb's usage, when it may run, its help and its actions' rows, for --help VERB; nothing for no verb.
std::optional<std::string> VerbDetails(std::string_view a_name);
// docs/scenario-language.md: how lines are read, then every verb with its help and actions.
std::string ScenarioLanguagePage();

} // namespace host
