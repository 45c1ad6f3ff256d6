#pragma once

// The scenario verb of inventories: items, containers and their entries. Its row is in the verb table
// of Verbs.cpp.

#include <any>
#include <string>

#include "Scenario.h"

namespace host {

struct GameRun;

namespace InventoryVerbs {

// inventory item|keyword|container|actor|add|show ...
bool ParseInventory(const std::string& a_rest, std::any& a_parsed, std::string& a_error);
bool Inventory(GameRun& a_game, const Step& a_step, std::string& a_error);

} // namespace InventoryVerbs
} // namespace host
