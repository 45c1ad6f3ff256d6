#pragma once

// The flow of game time: the global time multiplier and the length of a planet's local day.

#include <cstdint>

#include "RE/IDs/Cache.h"
#include "RE/IDs/SpaceTime.h"
#include "REL/Relocation.h"

namespace RE::GameTime {

// Asks the game to change the time multiplier; what it does with the second value is its own.
inline void SetTimeMultiplier(float a_multiplier, float a_secondValue)
{
    ID::GameTime::SetTimeMultiplier(nullptr, a_multiplier, a_secondValue);
}

inline float GetTimeMultiplier()
{
    return *ID::Global<ID::GameTime::TimeMultiplier>();
}

inline float GetTimeMultiplierTarget()
{
    return *ID::Global<ID::GameTime::TimeMultiplierTarget>();
}

// Universal-time hours in one local day of the planet of that form ID.
inline float GetUTHoursPerLocalDay(std::uint32_t a_planetFormID)
{
    return ID::GameTime::UTHoursPerLocalDay(a_planetFormID, 0);
}

// The longest local hour the game reports unless told otherwise.
inline float GetLocalHourLimit()
{
    return *ID::Global<ID::GameTime::LocalHourLimit>();
}

} // namespace RE::GameTime
