#pragma once

// The scenario verb of what actors carry and are made from: spells, magic effects, factions, perks,
// active effects, faction ranks and leveled templates. Its row is in the verb table of Verbs.cpp.

#include <span>

#include "ActionText.h"

namespace host::MagicVerbs {

// The verb's actions: spell, effect, faction, perk, active, rank, give, leveled, template and show.
std::span<const ActionRule> Actions();

} // namespace host::MagicVerbs
