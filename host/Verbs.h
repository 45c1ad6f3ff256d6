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

// The verbs' rows, for --help.
std::string VerbHelp();

} // namespace host
