#pragma once

// The game object that carries the switch of distant level-of-detail rendering.

#include <cstddef>
#include <cstdint>

#include "RE/IDs/Cache.h"
#include "RE/IDs/World.h"
#include "RE/Layout.h"
#include "REL/Relocation.h"

namespace RE {

class DistantLOD
{
public:
    // Null while the game has none.
    static DistantLOD* GetSingleton() { return *ID::Global<ID::DistantLOD::Singleton>(); }

    // members
    std::uint8_t pad000[0x1D0]; // 000
    std::uint8_t disabled;      // 1D0: 1 while distant LOD is off, 0 while it is on
    std::uint8_t pad1D1[0xF];   // 1D1
};
RE_ASSERT_OFFSET(DistantLOD, disabled, 0x1D0);
static_assert(sizeof(DistantLOD) == 0x1E0);

} // namespace RE
