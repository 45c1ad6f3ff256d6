#pragma once

// The scenario verb that makes actors and sets what the game knows of them: NPC forms, actors with AI
// processes, the process lists, what actors detect, see and feel about each other, their state words and
// what the game's tests answer for them. Its row is in the verb table of Verbs.cpp.

#include <span>

#include "ActionText.h"

namespace host {

namespace ActorVerbs {

// The verb's actions: npc, place, high, sorted, crowd, detected, sees, hostile, teammate, talking, slm,
// state, flashlight and show.
std::span<const ActionRule> Actions();

} // namespace ActorVerbs
} // namespace host
