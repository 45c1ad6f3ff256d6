#pragma once

// The scenario verbs that make quests with their aliases, dialogue topics with their infos and
// responses, and the player's ship with its HUD readings. Their rows are in the verb table of Verbs.cpp.

#include <any>
#include <string>

#include "Scenario.h"

namespace host {

struct GameRun;

namespace QuestVerbs {

// quest add ID [aliases=N[:NAME],...] [locations=N[:NAME],...] [running] | quest fill QUEST ALIAS REF|none
// | quest result N | quest no-running
bool ParseQuest(const std::string& a_rest, std::any& a_parsed, std::string& a_error);
bool Quest(GameRun& a_game, const Step& a_step, std::string& a_error);

// dialogue info ID [responses=TEXT[:KEYWORD],...] | dialogue topic ID [quest=ID] [infos=ID,...]
// | dialogue said ACTOR [TEXT]
bool ParseDialogue(const std::string& a_rest, std::any& a_parsed, std::string& a_error);
bool Dialogue(GameRun& a_game, const Step& a_step, std::string& a_error);

// ship hud [speed=TEXT] [weapon1=TEXT] [weapon2=TEXT] [weapon3=TEXT] [reverse=true|false|TEXT]
// | ship home REF|none | ship on REF SHIP|none
bool ParseShip(const std::string& a_rest, std::any& a_parsed, std::string& a_error);
bool Ship(GameRun& a_game, const Step& a_step, std::string& a_error);

} // namespace QuestVerbs
} // namespace host
