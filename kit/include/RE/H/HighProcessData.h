#pragma once

// The process record at 0x10 of an actor's AI process: what the actor tracks and last said.

#include <cstddef>
#include <cstdint>

#include "RE/B/BSFixedString.h"

namespace RE {

class HighProcessData
{
public:
    // members
    std::uint8_t pad00[0x288];     // 00
    std::uint32_t headTrackHandle; // 288: the handle of the reference the head tracks
    std::uint8_t pad28C[0x6C];     // 28C
    BSFixedString lastSaidText;    // 2F8: the text the actor last said; may hold nothing
};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(HighProcessData, headTrackHandle) == 0x288);
static_assert(offsetof(HighProcessData, lastSaidText) == 0x2F8);
#pragma GCC diagnostic pop

} // namespace RE
