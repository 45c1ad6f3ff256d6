#pragma once

// The scenario verbs of persistence and placement: promoters, the persistent bit, the promotion object
// and the force-persistence code; the outcomes of the game's create-reference call and what it was asked.
// Their rows are in the verb table of Verbs.cpp.

#include <any>
#include <string>

#include "Scenario.h"

namespace host {

struct GameRun;

namespace PersistenceVerbs {

// persist promote REF ID,... | persist flag REF on|off | persist noobject | persist code readable|unreadable
// | persist show REF
bool ParsePersist(const std::string& a_rest, std::any& a_parsed, std::string& a_error);
bool Persist(GameRun& a_game, const Step& a_step, std::string& a_error);

// place fail N nohandle|stale | place keepclear | place show
bool ParsePlace(const std::string& a_rest, std::any& a_parsed, std::string& a_error);
bool Place(GameRun& a_game, const Step& a_step, std::string& a_error);

} // namespace PersistenceVerbs
} // namespace host
