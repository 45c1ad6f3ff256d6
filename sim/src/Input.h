#pragma once

// What the rest of the simulated game asks of its input.

#include <cstdint>

namespace sim::detail {

// GetKeyState of the host services: high bit set while the virtual key is down.
std::int16_t InputKeyState(int a_virtualKey);

} // namespace sim::detail
