#pragma once

// One state of the player camera.

#include <cstddef>
#include <cstdint>

#include "RE/Layout.h"

namespace RE {

class TESCameraState
{
public:
    // members
    std::uint8_t pad00[0x138]; // 00
    std::uint8_t id;           // 138: the state's number
    std::uint8_t pad139[7];    // 139
};
RE_ASSERT_OFFSET(TESCameraState, id, 0x138);

} // namespace RE
