#pragma once

// Natives on the flow of game time, the calendar, distances in space, the hand scanner and biomes.

#include <cstdint>
#include <vector>

#include "Papyrus/Callback.h"
#include "RE/B/BGSBiome.h"
#include "RE/B/BGSPlanet.h"
#include "RE/T/TESObjectREFR.h"

namespace Velmirante {

bool SetGlobalTimeMultiplier(VM&, std::uint32_t a_stackID, StaticTag, float a_multiplier,
                             float a_secondValue);
float GetGlobalTimeMultiplier(VM&, std::uint32_t a_stackID, StaticTag);
float GetGlobalTimeMultiplierTarget(VM&, std::uint32_t a_stackID, StaticTag);
// {hours, minutes} of universal time in one local day (or hour) of the current planet; empty when
// no planet is known.
std::vector<std::int32_t> GetUTHourPerLocalDay(VM&, std::uint32_t a_stackID, StaticTag);
std::vector<std::int32_t> GetUTHourPerLocalHour(VM&, std::uint32_t a_stackID, StaticTag, bool a_ignoreLimit);
// {year, month, day, hours and minutes of the time of day, hours and minutes of the calendar's hour};
// -1 for each value the game does not have.
std::vector<std::int32_t> GetGameDate(VM&, std::uint32_t a_stackID, StaticTag);
float GetDistanceFromCelestialBody(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref,
                                   RE::BGSPlanet::PlanetData* a_planet, bool a_flag);
float GetDistanceGalacticLightYears(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref,
                                    RE::TESObjectREFR* a_other);
float GetHandscannerScanDistance(VM&, std::uint32_t a_stackID, StaticTag);
RE::BGSBiome* GetCurrentBiome(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref);

} // namespace Velmirante
