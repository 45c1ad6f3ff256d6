#pragma once

// What the rest of the simulated game needs of the script machine.

#include "sim/Game.h"
#include "sim/ScriptMachine.h"

namespace sim::detail {

// The game starts its scripts: calls the start-up function (through its hooked call site) with
// the address of the owner's machine pointer.
void RunScriptStartup();

ScriptMachine& Machine();

} // namespace sim::detail
