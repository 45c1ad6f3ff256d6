#pragma once

// The face record of an actor's process (0x210 of the middle-high process record).

#include <cstddef>
#include <cstdint>

#include "RE/Layout.h"

namespace RE {

class FaceGenAnimationData;

class ProcessFaceData
{
public:
    // members
    std::uint8_t pad00[0x20];            // 00
    FaceGenAnimationData* animationData; // 20: set once the actor's face is animated
};
RE_ASSERT_OFFSET(ProcessFaceData, animationData, 0x20);

} // namespace RE
