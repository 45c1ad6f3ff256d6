#pragma once

// The game's switches: the god-mode byte (in the module image), global AI detection (the byte at 0x44
// of the process lists) and distant level of detail (the byte at 0x1D0 of the object its variable
// holds, on the game heap). A new sim::Game starts with god mode off, AI detection on and distant
// LOD on.

#include <cstdint>
#include <optional>

namespace sim {

class Switches
{
public:
    static void SetGodMode(bool a_on);
    static bool GodMode();
    // No effect while the process lists are missing.
    static void SetGlobalAIDetection(bool a_on);
    // Nothing while the process lists are missing.
    static std::optional<bool> GlobalAIDetection();

    // The byte at 0x1D0: 1 while distant LOD is off.
    static std::uint8_t DistantLODByte();
    static void SetDistantLODByte(std::uint8_t a_value);
    // false: the distant-LOD variable holds null.
    static void SetDistantLODPresent(bool a_present);
};

} // namespace sim
