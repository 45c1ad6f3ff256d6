#pragma once

// One run of the simulated game: the running game of GameRun.h, whose steps run through the verb table.

#include "GameRun.h"
#include "Verb.h"

namespace host {

struct Session : GameRun
{
    // Runs one step; false after printing why it failed.
    bool Run(const Step& a_step);
};

// The built-in default scenario, embedded from its own file.
extern const std::string_view kDefaultScenario;

} // namespace host
