#pragma once

// The simulated game's own relocation IDs for the interface's objects, which the plugin reaches only
// through the UI singleton and virtual slots.

#include <cstddef>

#include "REL/Function.h"

namespace sim::ID::Interface {

inline constexpr REL::ID MenuVtable{2000200};
inline constexpr REL::ID MenuGetName{2000201};
inline constexpr REL::ID MovieRootVtable{2000202};
inline constexpr REL::ID RootCreateString{2000203};
inline constexpr REL::ID RootCreateObject{2000204};
inline constexpr REL::ID RootGetVariable{2000205};
inline constexpr REL::ID RootSetVariableArray{2000206};
inline constexpr REL::ID RootInvoke{2015001};
inline constexpr REL::ID ObjectInterfaceVtable{2000207};
inline constexpr REL::ID ObjectAddRef{2000208};
inline constexpr REL::ID ObjectRelease{2000209};
// The object interface every movie's managed values name (data section).
inline constexpr REL::ID ObjectInterface{2000210};
// Every other slot of the interface's tables: stops the game.
inline constexpr REL::FunctionID<void(const void* object)> UnexpectedSlot{2000211};

inline constexpr std::size_t kMenuSlots = 8;
inline constexpr std::size_t kMovieRootSlots = 64;
inline constexpr std::size_t kObjectInterfaceSlots = 4;

} // namespace sim::ID::Interface
