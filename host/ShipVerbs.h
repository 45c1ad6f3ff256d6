#pragma once

// The scenario verb of the player's ship: its HUD readings, the home ship and the ship of a reference. Its
// row is in the verb table of Verbs.cpp.

#include <span>

#include "ActionText.h"

namespace host::ShipVerbs {

// The verb's actions: hud, home and on.
std::span<const ActionRule> Actions();

} // namespace host::ShipVerbs
