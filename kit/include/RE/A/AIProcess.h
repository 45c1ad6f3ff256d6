#pragma once

// An actor's AI process (the pointer at 0x228 of the actor): its process records.

#include <cstddef>
#include <cstdint>

#include "RE/Layout.h"

namespace RE {

class HighProcessData;
class MiddleHighProcessData;

class AIProcess
{
public:
    // members
    std::uint8_t pad00[8];             // 00
    MiddleHighProcessData* middleHigh; // 08: may be null
    HighProcessData* high;             // 10: may be null
};
RE_ASSERT_OFFSET(AIProcess, middleHigh, 0x08);
RE_ASSERT_OFFSET(AIProcess, high, 0x10);

} // namespace RE
