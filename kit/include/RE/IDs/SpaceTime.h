#pragma once

// Space and time: the flow of game time, the calendar, planets, distances, the hand scanner, biomes.

#include <cstdint>

#include "REL/Function.h"

namespace RE {
class Calendar;
class HandScannerData;
class PlanetHolder;
class TESForm;
class TESObjectREFR;
class TimeOfDayHolder;
namespace BGSPlanet {
class PlanetData;
}
} // namespace RE

namespace RE::ID {

namespace GameTime {
// What the game does with the second value is its own.
inline constexpr REL::FunctionID<void(void* null, float multiplier, float secondValue)> SetTimeMultiplier{
    156294};
inline constexpr REL::DataID<float> TimeMultiplier{763332};
inline constexpr REL::DataID<float> TimeMultiplierTarget{763331};
// Universal-time hours in one local day of the planet.
inline constexpr REL::FunctionID<float(std::uint32_t planetFormID, std::uint64_t zero)> UTHoursPerLocalDay{
    95246};
// The longest local hour the game reports by default.
inline constexpr REL::DataID<float> LocalHourLimit{851348};
} // namespace GameTime

namespace Calendar {
// Null until the game has made it.
inline constexpr REL::DataID<RE::Calendar*> Singleton{878435};
} // namespace Calendar

namespace TimeOfDayHolder {
inline constexpr REL::DataID<RE::TimeOfDayHolder*> Singleton{878833};
} // namespace TimeOfDayHolder

namespace PlanetHolder {
inline constexpr REL::DataID<RE::PlanetHolder*> Singleton{878432};
} // namespace PlanetHolder

namespace BGSPlanet {
// The game's script function: the planet the reference is on, or null.
inline constexpr REL::FunctionID<RE::TESForm*(void* vm, std::uint32_t stackID, RE::TESObjectREFR* ref)>
    GetPlanetOf{172436};
} // namespace BGSPlanet

namespace SpaceDistance {
inline constexpr REL::FunctionID<void(RE::TESObjectREFR* const* ref, RE::BGSPlanet::PlanetData* planet,
                                      bool flag, float* result)>
    FromPlanet{108663};
inline constexpr REL::FunctionID<void(RE::TESObjectREFR* const* ref, RE::TESObjectREFR* other, bool zero,
                                      float* result)>
    InLightYears{108665};
} // namespace SpaceDistance

namespace HandScannerData {
// The object sits at the ID.
inline constexpr REL::DataID<RE::HandScannerData> Data{889586};
} // namespace HandScannerData

namespace BGSBiome {
// True with the biome's form ID (0 for none); the first out value is not read.
inline constexpr REL::FunctionID<bool(RE::TESObjectREFR* ref, std::uint32_t* unused,
                                      std::uint32_t* biomeFormID)>
    GetBiomeAt{92484};
} // namespace BGSBiome

} // namespace RE::ID
