#pragma once

// The game object that knows the planet the player is on.

#include <cstddef>
#include <cstdint>

#include "RE/IDs/Cache.h"
#include "RE/IDs/SpaceTime.h"
#include "RE/Layout.h"
#include "REL/Relocation.h"

namespace RE {

class PlanetHolder
{
public:
    // Null while the game has none.
    static PlanetHolder* GetSingleton() { return *ID::Global<ID::PlanetHolder::Singleton>(); }

    // members
    std::uint8_t pad00[0x70];    // 00
    std::uint32_t currentPlanet; // 70: the planet's form ID, 0 when there is none
    std::uint32_t pad74;         // 74
};
RE_ASSERT_OFFSET(PlanetHolder, currentPlanet, 0x70);

} // namespace RE
