#pragma once

// The process record at 0x10 of an actor's AI process: what the actor tracks and last said.

#include <cstddef>
#include <cstdint>

#include "RE/B/BSFixedString.h"
#include "RE/Layout.h"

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
RE_ASSERT_OFFSET(HighProcessData, headTrackHandle, 0x288);
RE_ASSERT_OFFSET(HighProcessData, lastSaidText, 0x2F8);

} // namespace RE
