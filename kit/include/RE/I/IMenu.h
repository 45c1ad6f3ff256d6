#pragma once

// A menu of the game's interface, with the movie it shows.

#include <cstddef>
#include <cstdint>

#include "REL/Relocation.h"

namespace RE {

namespace Scaleform::GFx {
class Movie;
}

class IMenu
{
public:
    // The game's virtual name query: a zero-terminated text.
    const char* GetMenuName() const { return REL::CallVirtual<const char*>(this, kSlot_GetMenuName); }

    static constexpr std::size_t kSlot_GetMenuName = 3;

    // members
    void* vtable;                   // 00
    std::uint8_t pad08[0x80];       // 08
    Scaleform::GFx::Movie* uiMovie; // 88: may be null
};
static_assert(offsetof(IMenu, uiMovie) == 0x88);
static_assert(sizeof(IMenu) == 0x90);

} // namespace RE
