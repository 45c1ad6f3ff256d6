#pragma once

// The scenario verb that makes quests with reference and location aliases and fills them. Its row is in the
// verb table of Verbs.cpp.

#include <span>

#include "ActionText.h"

namespace host::QuestVerbs {

// The verb's actions: add, fill, result and no-running.
std::span<const ActionRule> Actions();

} // namespace host::QuestVerbs
