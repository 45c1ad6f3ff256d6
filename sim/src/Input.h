#pragma once

// What the rest of the simulated game asks of its input.

#include <cstdint>

namespace sim::detail {

// A new game: the game's own function back in the handler's slot, fresh devices and control map on
// the game heap (none when the heap is exhausted), nothing held, every key up.
void ResetInput();

// GetKeyState of the host services: high bit set while the virtual key is down.
std::int16_t InputKeyState(int a_virtualKey);

} // namespace sim::detail
