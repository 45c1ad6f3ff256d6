#pragma once

// The game's distances in space: from a reference to a planet, and between two references in light
// years. Each writes its result through the last argument.

#include "RE/IDs/SpaceTime.h"
#include "REL/Relocation.h"

namespace RE {

class TESObjectREFR;
namespace BGSPlanet {
class PlanetData;
}

namespace SpaceDistance {

inline void FromPlanet(TESObjectREFR* const* a_ref, BGSPlanet::PlanetData* a_planet, bool a_flag,
                       float* a_result)
{
    ID::SpaceDistance::FromPlanet(a_ref, a_planet, a_flag, a_result);
}

inline void InLightYears(TESObjectREFR* const* a_ref, TESObjectREFR* a_other, bool a_flag, float* a_result)
{
    ID::SpaceDistance::InLightYears(a_ref, a_other, a_flag, a_result);
}

} // namespace SpaceDistance
} // namespace RE
