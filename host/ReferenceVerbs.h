#pragma once

// The scenario verb that lays out references, cells and condition forms. Its row is in the verb table
// of Verbs.cpp.

#include <span>

#include "ActionText.h"

namespace host {

namespace ReferenceVerbs {

// The verb's actions: keyword, base, place, cell, condition, crosshair and show.
std::span<const ActionRule> Actions();

} // namespace ReferenceVerbs
} // namespace host
