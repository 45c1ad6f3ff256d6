#pragma once

// The animation data of an actor's face; it holds the face-morph block.

#include <cstddef>
#include <cstdint>

#include "RE/Layout.h"

namespace RE {

class FaceMorphData;

class FaceGenAnimationData
{
public:
    // members
    std::uint8_t pad00[0x180]; // 00
    FaceMorphData* morphData;  // 180: may be null
};
RE_ASSERT_OFFSET(FaceGenAnimationData, morphData, 0x180);

} // namespace RE
