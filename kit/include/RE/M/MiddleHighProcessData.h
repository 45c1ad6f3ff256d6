#pragma once

// The process record at 0x08 of an actor's AI process; it leads to the actor's face data.

#include <cstddef>
#include <cstdint>

#include "RE/Layout.h"

namespace RE {

class ProcessFaceData;

class MiddleHighProcessData
{
public:
    // members
    std::uint8_t pad00[0x210]; // 00
    ProcessFaceData* faceData; // 210: may be null
};
RE_ASSERT_OFFSET(MiddleHighProcessData, faceData, 0x210);

} // namespace RE
