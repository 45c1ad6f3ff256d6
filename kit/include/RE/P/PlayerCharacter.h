#pragma once

// The player's actor.

#include "RE/A/Actor.h"
#include "RE/IDs.h"
#include "REL/Relocation.h"

namespace RE {

class PlayerCharacter : public Actor
{
public:
    // Null until the game has made the player.
    static PlayerCharacter* GetSingleton() { return *ID::Global<ID::PlayerCharacter::Singleton>(); }
};

} // namespace RE
