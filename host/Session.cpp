/*
 * Runs a step by finding its verb, checking that the game has reached the stage the verb needs,
 * and calling the verb's function. Unknown verbs, wrong stages, refusals and exceptions all end in
 * one printed error.
 */
#include "Session.h"

#include <exception>

#include "Verbs.h"

namespace host {

bool Session::Run(const Step& a_step)
{
    line = a_step.line;
    const auto* verb = FindVerb(a_step.verb);
    std::string error;
    if (!verb) {
        error = "unknown step '" + a_step.verb + "'";
    } else if (verb->when == When::kBeforeGame && game) {
        error = "'" + a_step.verb + "' must come before the game starts";
    } else if (verb->when == When::kInGame && !loaded) {
        error = "'" + a_step.verb + "' needs a started game (a load step first)";
    } else {
        try {
            // A false return falls through to the Error call below with the reason the verb left.
            if (verb->run(*this, a_step, error)) {
                if (verb->when == When::kInGame) {
                    PrintNew();
                }
                return true;
            }
        } catch (const std::exception& e) {
            // the game could not be set up (its folder cannot be laid out, ...)
            error = e.what();
        }
    }
    Error(error);
    return false;
}

} // namespace host
