#pragma once

// The scenario verb that gives actors faces (the face-morph block on their AI process), archetype names
// and skin tones, makes facial-expression forms and prints the appearance calls the game was asked to
// make. Its row is in the verb table of Verbs.cpp.

#include <any>
#include <string>

namespace host::FaceVerbs {

// face give ACTOR [chain=N] | face archetype ACTOR NAME | face expression ID [OPTIONS...] | face skintone
// ACTOR INDEX | face calls (the verb's run column is RunAction)
bool ParseFace(const std::string& a_rest, std::any& a_parsed, std::string& a_error);

} // namespace host::FaceVerbs
