#pragma once

// The scenario verbs of persistence and placement: promoters, the persistent bit, the promotion object
// and the force-persistence code; the outcomes of the game's create-reference call and what it was asked.
// Their rows are in the verb table of Verbs.cpp.

#include <span>

#include "ActionText.h"

namespace host {

namespace PersistenceVerbs {

// persist's actions: promote, flag, noobject, code and show.
std::span<const ActionRule> PersistActions();
// place's actions: fail, keepclear and show.
std::span<const ActionRule> PlaceActions();

} // namespace PersistenceVerbs
} // namespace host
