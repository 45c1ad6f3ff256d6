#pragma once

// One effect active on a magic target: the magic item that produced it.

#include <cstddef>
#include <cstdint>

#include "RE/Layout.h"

namespace RE {

class MagicItem;

class ActiveEffect
{
public:
    // members
    std::uint8_t pad00[0x58]; // 00
    MagicItem* spell;         // 58: the magic item that produced the effect, or null
};
RE_ASSERT_OFFSET(ActiveEffect, spell, 0x58);

} // namespace RE
