#pragma once

// An input event of a kind that carries a button: its device's own code, whether it is down and for how
// long. The kinds are told apart by their virtual tables (RE::ID::ButtonEvent::KindVtables).

#include <cstddef>
#include <cstdint>

#include "RE/I/InputEvent.h"
#include "RE/Layout.h"

namespace RE {

class ButtonEvent : public InputEvent
{
public:
    // members
    std::uint32_t idCode;     // 30: virtual-key code, mouse button or wheel code, or gamepad button mask
    std::uint8_t pad34[0x14]; // 34
    float value;              // 48: 0.0 while the button is up
    float heldDownSecs;       // 4C
};
RE_ASSERT_OFFSET(ButtonEvent, idCode, 0x30);
RE_ASSERT_OFFSET(ButtonEvent, value, 0x48);
RE_ASSERT_OFFSET(ButtonEvent, heldDownSecs, 0x4C);
static_assert(sizeof(ButtonEvent) == 0x50);

} // namespace RE
