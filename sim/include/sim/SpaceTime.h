#pragma once

// The game's flow of time and its places in space, as the space-and-time game functions and objects
// answer: the time multiplier and its target with the call that sets them, the planet the game
// tracks and the planet each reference is on, the length of each planet's local day and the longest
// local hour, the calendar with its year, month, day and hour globals, the time of day, distances
// from planets and in light years, the hand scanner's scan distance and the biome at each reference.
// A new game resets it with the world: multiplier 1.0, target 1.0, no planet, local-hour limit 1.0, the
// calendar on 1 January 330 (year global 330) at 12:00, a time of day of 12.0, a scan distance of
// 0.0, no distances and no biomes.

#include <cstdint>
#include <optional>
#include <vector>

namespace RE {
class TESForm;
class TESObjectREFR;
} // namespace RE

namespace sim::SpaceTime {

// The time multiplier and its target as the game holds them.
void SetTimeMultiplier(float a_multiplier, float a_target);
float TimeMultiplier();
float TimeMultiplierTarget();
// Calls of the game's set-time-multiplier call: it sets the target to the multiplier it gets.
struct MultiplierCall
{
    bool nullFirst; // the first argument was null
    float multiplier;
    float secondValue;
};
std::vector<MultiplierCall> MultiplierCalls();

// The planet the game tracks (form ID at 0x70 of the planet holder; 0: none); false: no holder.
void SetCurrentPlanet(std::uint32_t a_planetFormID);
void SetPlanetHolderPresent(bool a_present);
// What the game's planet query answers for the reference (none: null).
void SetPlanetOf(const RE::TESObjectREFR* a_ref, RE::TESForm* a_planet);
// The local-day length call's answer for the planet's form ID (0.0 for a planet without one).
void SetLocalDayLength(std::uint32_t a_planetFormID, float a_hours);
void SetLocalHourLimit(float a_hours);
// The planets' form IDs the local-day call was asked about, in order.
std::vector<std::uint32_t> LocalDayQueries();

// The calendar's globals (nothing: a null global pointer); false: no calendar object.
struct Date
{
    std::optional<float> year{330.0f}; // years since 2000
    std::optional<float> month{1.0f};
    std::optional<float> day{1.0f};
    std::optional<float> hour{12.0f};
};
void SetCalendar(const Date& a_date);
void SetCalendarPresent(bool a_present);
// The time of day at 0xEE8 of its holder (-1.0: unknown); false: no holder.
void SetTimeOfDay(float a_hours);
void SetTimeOfDayHolderPresent(bool a_present);

// What the distance calls write for the reference and the planet (with the flag) or the other
// reference; a pair without a distance makes the call write nothing.
void SetDistanceFromPlanet(const RE::TESObjectREFR* a_ref, const RE::TESForm* a_planet, bool a_flag,
                           float a_distance);
void SetLightYears(const RE::TESObjectREFR* a_ref, const RE::TESObjectREFR* a_other, float a_distance);
// Calls of either distance call.
std::size_t DistanceCalls();

void SetScanDistance(float a_distance);

// What the biome query answers at the reference: its result and the biome's form ID.
void SetBiome(const RE::TESObjectREFR* a_ref, std::uint32_t a_biomeFormID, bool a_result = true);

} // namespace sim::SpaceTime
