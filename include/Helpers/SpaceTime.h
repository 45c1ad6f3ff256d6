#pragma once

// Game time on the current planet, and numbers of hours as whole hours and minutes.

#include <array>
#include <cstdint>
#include <optional>

// Universal-time hours in one local day of the planet the player is on, or -1.0 when no planet is
// known: the planet the game tracks, else the one the game places the player on.
float ReadUTHoursPerLocalDay();

// The hours truncated toward zero, and the rest in minutes rounded half away from zero (not carried
// into the hours: 23.995 gives 23 and 60). Nothing for a number that is not finite or whose hours do
// not fit in 32 bits.
std::optional<std::array<std::int32_t, 2>> SplitHours(float a_hours);
