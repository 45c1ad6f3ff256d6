#pragma once

// The part of a reference that holds its animation graphs; the game's graph-variable calls take it.

#include <cstddef>
#include <cstdint>

namespace RE {

class IAnimationGraphManagerHolder
{
public:
    // members
    void* vtable; // 00
};
static_assert(sizeof(IAnimationGraphManagerHolder) == 0x8);

} // namespace RE
