#pragma once

// The scenario verb that makes dialogue: topic infos with their responses, topics of owner quests
// and what an actor said last. Its row is in the verb table of Verbs.cpp.

#include <span>

#include "ActionText.h"

namespace host::DialogueVerbs {

// The verb's actions: info, topic and said.
std::span<const ActionRule> Actions();

} // namespace host::DialogueVerbs
