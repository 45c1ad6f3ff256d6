#pragma once

// The player camera (the pointer at RE::ID::PlayerCamera::Singleton) and its current state. A new game
// has a camera in first person (state 0).

#include <cstdint>
#include <optional>

namespace RE {
class PlayerCamera;
}

namespace sim {

struct Camera
{
    // The camera the game would hand out, or null.
    static RE::PlayerCamera* Get();
    // false: the game's variable holds null.
    static void SetPresent(bool a_present);
    // The camera's current state (its number at 0x138 of the state object at 0x10); nothing: no current
    // state (null at 0x10). The game's state query is true only for the current state's number.
    static void SetState(std::optional<std::uint8_t> a_state);
};

} // namespace sim
