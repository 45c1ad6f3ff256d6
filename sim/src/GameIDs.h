#pragma once

// The simulated game's own relocation IDs for game functions the plugin never names.

#include <cstddef>

#include "REL/Relocation.h"

namespace sim::ID {

namespace InputHandler {
// Slot RE::ID::InputHandler::HandleSlot: std::uint8_t (void* handler, void* eventList, void*, void*)
inline constexpr REL::ID HandleEvents{2000110};
// Every other slot of the handler's table: stops the game.
inline constexpr REL::ID UnexpectedSlot{2000111};
inline constexpr std::size_t kSlotCount = 8;
} // namespace InputHandler

} // namespace sim::ID
