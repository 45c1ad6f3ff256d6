#pragma once

// The scenario verb that makes actors and sets what the game knows of them: NPC forms, actors with AI
// processes, the process lists, what actors detect, see and feel about each other, their state words and
// what the game's tests answer for them. Its row is in the verb table of Verbs.cpp.

#include <any>
#include <string>

#include "Scenario.h"

namespace host {

struct GameRun;

namespace ActorVerbs {

// actor npc ID [name=TEXT] | actor place ID NPC [OPTIONS...] | actor high|sorted|crowd [ID,...]|gone
// | actor detected|sees|hostile SELF OTHER | actor teammate|talking ID | actor slm ID|none
// | actor state ID [OPTIONS...] | actor flashlight on|off | actor show ID
bool ParseActor(const std::string& a_rest, std::any& a_parsed, std::string& a_error);
bool Actor(GameRun& a_game, const Step& a_step, std::string& a_error);

} // namespace ActorVerbs
} // namespace host
