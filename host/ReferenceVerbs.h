#pragma once

// The scenario verb that lays out references, cells and condition forms. Its row is in the verb table
// of Verbs.cpp.

#include <any>
#include <string>

#include "Scenario.h"

namespace host {

struct GameRun;

namespace ReferenceVerbs {

// ref keyword ID | ref base ID [name=TEXT] | ref place ID BASE [OPTIONS...] | ref cell ID [OPTIONS...]
// | ref condition ID holds=ID,... | ref crosshair ID|none
bool ParseRef(const std::string& a_rest, std::any& a_parsed, std::string& a_error);
bool Ref(GameRun& a_game, const Step& a_step, std::string& a_error);

} // namespace ReferenceVerbs
} // namespace host
