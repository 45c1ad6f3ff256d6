#pragma once

// The scenario verbs for what actors carry and where they look: spells, magic effects, factions, perks,
// active effects, leveled templates (magic), and eye-target nodes, head tracking, face controllers,
// archetype keywords and the don't-loop emotions list (eyes). Their rows are in the verb table of
// Verbs.cpp.

#include <any>
#include <string>

#include "Scenario.h"

namespace host {

struct GameRun;

namespace MagicVerbs {

// magic ACTION IDS... [KEY=VALUE...]
bool ParseMagic(const std::string& a_rest, std::any& a_parsed, std::string& a_error);
bool Magic(GameRun& a_game, const Step& a_step, std::string& a_error);
// eyes ACTION IDS... [KEY=VALUE...]
bool ParseEyes(const std::string& a_rest, std::any& a_parsed, std::string& a_error);
bool Eyes(GameRun& a_game, const Step& a_step, std::string& a_error);

} // namespace MagicVerbs
} // namespace host
