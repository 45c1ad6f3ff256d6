#pragma once

// A point or a rotation as the game passes them: three consecutive 32-bit floats.

namespace RE {

struct NiPoint3
{
    float x; // 0
    float y; // 4
    float z; // 8
};
static_assert(sizeof(NiPoint3) == 12);

} // namespace RE
