#pragma once

// A menu of the game's interface, with the movie it shows.

#include <cstddef>
#include <cstdint>

#include "RE/Layout.h"
#include "REL/Function.h"

namespace RE {

namespace Scaleform::GFx {
class Movie;
}

class IMenu
{
public:
    // The game's virtual name query: a zero-terminated text.
    const char* GetMenuName() const { return kSlot_GetMenuName(this); }

    static constexpr REL::VirtualSlot<const char*(const IMenu*)> kSlot_GetMenuName{0x3};

    // members
    void* vtable;                   // 00
    std::uint8_t pad08[0x80];       // 08
    Scaleform::GFx::Movie* uiMovie; // 88: may be null
    std::uint8_t pad90[0x30];       // 90
    std::uint32_t menuFlags;        // C0
    std::uint32_t padC4;            // C4
};
RE_ASSERT_OFFSET(IMenu, uiMovie, 0x88);
RE_ASSERT_OFFSET(IMenu, menuFlags, 0xC0);
static_assert(sizeof(IMenu) == 0xC8);

} // namespace RE
