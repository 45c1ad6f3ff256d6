#pragma once

// The scenario verb that builds forms, keywords, plugin files, form lists, outfits, default objects,
// loose mods and the game's keyword links. Its row is in the verb table of Verbs.cpp.

#include <span>

#include "ActionText.h"

namespace host {

namespace FormVerbs {

// The verb's actions: add, keyword, plugin, list, outfit, default, loosemod, workshop and link.
std::span<const ActionRule> Actions();

} // namespace FormVerbs
} // namespace host
