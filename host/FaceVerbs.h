#pragma once

// The scenario verb that gives actors faces (the face-morph block on their AI process), archetype names
// and skin tones, makes facial-expression forms and prints the appearance calls the game was asked to
// make. Its row is in the verb table of Verbs.cpp.

#include <span>

#include "ActionText.h"

namespace host::FaceVerbs {

// The verb's actions: give, archetype, expression, skintone and calls.
std::span<const ActionRule> Actions();

} // namespace host::FaceVerbs
