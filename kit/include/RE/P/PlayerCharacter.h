#pragma once

// The player's actor: the object the game's player singleton points to.

#include <cstddef>
#include <cstdint>

#include "RE/A/Actor.h"
#include "RE/IDs/Cache.h"
#include "RE/IDs/World.h"
#include "RE/Layout.h"
#include "REL/Relocation.h"

namespace RE {

class PlayerCharacter : public Actor
{
public:
    // The player, or null until the game has made it.
    static PlayerCharacter* GetSingleton() { return *ID::Global<ID::PlayerCharacter::Singleton>(); }

    // members
    std::uint8_t pad380[0xC10];  // 380
    TESObjectREFR* crosshairRef; // F90: the reference under the crosshair, or null
};
RE_ASSERT_OFFSET(PlayerCharacter, crosshairRef, 0xF90);
static_assert(sizeof(PlayerCharacter) == 0xF98);

} // namespace RE
