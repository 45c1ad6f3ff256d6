#pragma once

// The simulated game's own relocation IDs for the game functions behind the script machine's
// virtual slots. The plugin never names these; they sit next to the machine's virtual table ID.

#include "REL/Relocation.h"

namespace sim::ID::ScriptMachine {

inline constexpr REL::ID RegisterObjectType{2000021};
inline constexpr REL::ID BindNativeMethod{2000022};
inline constexpr REL::ID SetCallableFromTasklets{2000023};
inline constexpr REL::ID CreateArray{2000024};
inline constexpr REL::ID DispatchStaticCall{2000025};
// One block of small entries, one per other slot: each names its slot and stops the game.
inline constexpr REL::ID UnexpectedSlots{2000026};

} // namespace sim::ID::ScriptMachine
