#pragma once

// Planets: the planet data form scripts know as Planet, and the planet a reference is on.

#include "RE/IDs/SpaceTime.h"
#include "RE/T/TESForm.h"
#include "REL/Relocation.h"

namespace RE {

class TESObjectREFR;

namespace BGSPlanet {

// The kit passes planet data on and reads nothing of it; it does not test the game's form type of
// planets, so any form unpacks as one.
class PlanetData : public TESForm
{
public:
    static constexpr const char* kScriptClass = "Planet";
};
static_assert(sizeof(PlanetData) == 0x38);

// The game's script function: the planet the reference is on, or null.
inline TESForm* GetPlanetOf(TESObjectREFR* a_ref)
{
    return ID::BGSPlanet::GetPlanetOf(nullptr, 0, a_ref);
}

} // namespace BGSPlanet
} // namespace RE
