#pragma once

// The scenario verb of inventories: items, containers and their entries. Its row is in the verb table
// of Verbs.cpp.

#include <span>

#include "ActionText.h"

namespace host {

namespace InventoryVerbs {

// The verb's actions: keyword, item, container, actor, add and show.
std::span<const ActionRule> Actions();

} // namespace InventoryVerbs
} // namespace host
