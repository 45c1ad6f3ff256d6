#pragma once

// The hand scanner's game data.

#include <cstddef>
#include <cstdint>

#include "RE/IDs/Cache.h"
#include "RE/IDs/SpaceTime.h"
#include "RE/Layout.h"
#include "REL/Relocation.h"

namespace RE {

class HandScannerData
{
public:
    // The object sits at a fixed place of the game.
    static HandScannerData* Get() { return ID::Global<ID::HandScannerData::Data>(); }

    // members
    std::uint8_t pad000[0xEC0]; // 000
    float scanDistance;         // EC0
    std::uint32_t padEC4;       // EC4
};
RE_ASSERT_OFFSET(HandScannerData, scanDistance, 0xEC0);

} // namespace RE
