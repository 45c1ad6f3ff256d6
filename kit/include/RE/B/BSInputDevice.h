#pragma once

// One of the game's input devices (keyboard, mouse, gamepad), read for its table of button names.

#include <cstddef>
#include <cstdint>
#include <span>

#include "RE/B/BSFixedString.h"

namespace RE {

class BSInputDevice
{
public:
    // One slot of the button-name table.
    struct ButtonName
    {
        // An empty slot holds no button; the table is visited in slot order past such slots.
        bool IsEmpty() const noexcept { return static_cast<std::uint32_t>(link) == kEmptyLink; }

        static constexpr std::uint32_t kEmptyLink = 0xFFFFFFFF;

        BSFixedString name;  // 00
        std::uint32_t code;  // 08: the device's own code of the button
        std::uint32_t pad0C; // 0C
        std::uint64_t link;  // 10: its low 32 bits are kEmptyLink in an empty slot
    };
    static_assert(offsetof(ButtonName, code) == 0x08);
    static_assert(offsetof(ButtonName, link) == 0x10);
    static_assert(sizeof(ButtonName) == 0x18);

    // The slots of the table; none when the table is missing.
    std::span<const ButtonName> ButtonNames() const noexcept
    {
        return buttonNames ? std::span<const ButtonName>(buttonNames, buttonNameCount)
                           : std::span<const ButtonName>();
    }

    // members
    std::uint8_t pad00[0x60];      // 00
    ButtonName* buttonNames;       // 60
    std::uint32_t buttonNameCount; // 68
    std::uint32_t pad6C;           // 6C
};
static_assert(offsetof(BSInputDevice, buttonNames) == 0x60);
static_assert(offsetof(BSInputDevice, buttonNameCount) == 0x68);
static_assert(sizeof(BSInputDevice) == 0x70);

} // namespace RE
