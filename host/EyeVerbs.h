#pragma once

// The scenario verb of where actors look: eye-target nodes, head tracking, speaking archetypes, face
// controllers, the player-eye object and the don't-loop emotions list. Its row is in the verb table of
// Verbs.cpp.

#include <span>

#include "ActionText.h"

namespace host::EyeVerbs {

// The verb's actions: keyword, npc, node, headtrack, speaking, controller, playereye, dontloop and show.
std::span<const ActionRule> Actions();

} // namespace host::EyeVerbs
