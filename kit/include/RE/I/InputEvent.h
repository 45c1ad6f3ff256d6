#pragma once

// One event of the list the game hands its input handler every frame.

#include <cstddef>
#include <cstdint>

#include "RE/B/BSFixedString.h"
#include "RE/Layout.h"
#include "REL/Function.h"

namespace RE {

class InputEvent
{
public:
    // Bits of the device word; neither bit set means the keyboard.
    static constexpr std::uint32_t kDeviceMouse = 0x1;
    static constexpr std::uint32_t kDeviceGamepad = 0x2;

    // The control name the game attached to the event; empty when it attached none.
    BSFixedString QControlName() const { return kSlot_QControlName(this); }

    static constexpr REL::VirtualSlot<BSFixedString(const InputEvent*)> kSlot_QControlName{0x2};

    // members
    void* vtable;             // 00: selects the event's kind
    std::uint32_t device;     // 08
    std::uint32_t pad0C;      // 0C
    std::uint64_t pad10;      // 10
    InputEvent* next;         // 18: null ends the list
    std::uint8_t pad20[0x10]; // 20
};
RE_ASSERT_OFFSET(InputEvent, device, 0x08);
RE_ASSERT_OFFSET(InputEvent, next, 0x18);
static_assert(sizeof(InputEvent) == 0x30);

} // namespace RE
