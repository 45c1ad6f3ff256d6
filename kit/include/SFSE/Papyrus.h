#pragma once

// The hook that hands the game's script machine to a plugin when the game starts its scripts.

#include <functional>

#include "RE/B/BSScript/IVirtualMachine.h"

namespace SFSE {

// Receives the address of the game's script-machine pointer.
using PapyrusCallback = std::function<void(RE::BSScript::IVirtualMachine**)>;

// Places a call hook at the game's script start-up (through a 14-byte trampoline slot from the
// loader's branch pool, or memory of the kit's own). When the game reaches it, the hook calls the
// game's own registration first and then the callback, once. False when the hook cannot be placed.
bool SetPapyrusCallback(PapyrusCallback a_callback);

} // namespace SFSE
