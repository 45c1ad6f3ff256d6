#pragma once

// The scenario verb that builds forms, keywords, plugin files, form lists, outfits, default objects,
// loose mods and the game's keyword links. Its row is in the verb table of Verbs.cpp.

#include <any>
#include <string>

#include "Scenario.h"

namespace host {

namespace FormVerbs {

// form add ID TYPE [OPTIONS...] | form keyword ID [OPTIONS...] | form plugin NAME [OPTIONS...] | form list
// ID [OPTIONS...] | form outfit ID [OPTIONS...] | form default ID [OPTIONS...] | form loosemod MOD MISC |
// form workshop ITEMKEYWORD WORKSHOPKEYWORD | form link REF KEYWORD TARGET
// (the verb's run column is RunAction)
bool ParseForm(const std::string& a_rest, std::any& a_parsed, std::string& a_error);

} // namespace FormVerbs
} // namespace host
