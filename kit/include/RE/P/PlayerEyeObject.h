#pragma once

// The object that holds the node actors look at when they look at the player (its pointer at
// RE::ID::PlayerEyeObject::Singleton).

#include <cstddef>
#include <cstdint>

#include "RE/IDs/Actors.h"
#include "RE/Layout.h"

namespace RE {

class NiNode;

class PlayerEyeObject
{
public:
    // members
    std::uint8_t pad00[0x80]; // 00
    NiNode* eyeNode;          // 80: the node at the player's eyes, or null
};
RE_ASSERT_OFFSET(PlayerEyeObject, eyeNode, 0x80);

} // namespace RE
