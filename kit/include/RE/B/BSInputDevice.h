#pragma once

// One of the game's input devices (keyboard, mouse, gamepad, ...), read for its two button tables: key
// code to button (name and held time) and button name to key code.

#include <cstddef>
#include <cstdint>
#include <span>

#include "RE/B/BSFixedString.h"
#include "RE/B/BSTHashMap.h"
#include "RE/Layout.h"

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
    RE_ASSERT_OFFSET(ButtonName, code, 0x08);
    RE_ASSERT_OFFSET(ButtonName, link, 0x10);
    static_assert(sizeof(ButtonName) == 0x18);

    // A button as the device keeps it.
    struct Button
    {
        BSFixedString name; // 00
        float heldTime;     // 08: seconds
        std::uint32_t pad0C;
    };
    RE_ASSERT_OFFSET(Button, heldTime, 0x08);

    // One slot of the button table: the key code and the button, which may be null.
    using ButtonSlot = BSTHashMapSlot<std::uint32_t, Button*>;
    RE_ASSERT_OFFSET(ButtonSlot, value, 0x08);
    RE_ASSERT_OFFSET(ButtonSlot, chain, 0x10);
    static_assert(sizeof(ButtonSlot) == 0x18);

    // The occupied slots of the button table, in slot order.
    BSTHashMapView<ButtonSlot> Buttons() const noexcept;
    // The occupied slots of the name table, in slot order.
    BSTHashMapView<ButtonName> ButtonNameMap() const noexcept;

    // The slots of the table; none when the table is missing.
    std::span<const ButtonName> ButtonNames() const noexcept
    {
        return buttonNames ? std::span<const ButtonName>(buttonNames, buttonNameCount)
                           : std::span<const ButtonName>();
    }

    // members
    std::uint8_t pad00[0x28];      // 00
    ButtonSlot* buttonSlots;       // 28: the button table at 10 keeps its slots here
    std::uint32_t buttonSlotCount; // 30
    std::uint32_t pad34;           // 34
    std::uint8_t pad38[0x28];      // 38
    ButtonName* buttonNames;       // 60
    std::uint32_t buttonNameCount; // 68
    std::uint32_t pad6C;           // 6C
};
RE_ASSERT_OFFSET(BSInputDevice, buttonSlots, 0x28);
RE_ASSERT_OFFSET(BSInputDevice, buttonSlotCount, 0x30);
RE_ASSERT_OFFSET(BSInputDevice, buttonNames, 0x60);
RE_ASSERT_OFFSET(BSInputDevice, buttonNameCount, 0x68);
static_assert(sizeof(BSInputDevice) == 0x70);

inline constexpr BSTHashMapLayout kInputDeviceButtonsLayout{offsetof(BSInputDevice, buttonSlots),
                                                            offsetof(BSInputDevice, buttonSlotCount), 4};
inline constexpr BSTHashMapLayout kInputDeviceNamesLayout{offsetof(BSInputDevice, buttonNames),
                                                          offsetof(BSInputDevice, buttonNameCount), 4};

inline BSTHashMapView<BSInputDevice::ButtonSlot> BSInputDevice::Buttons() const noexcept
{
    return BSTHashMapView<ButtonSlot>::Of(this, kInputDeviceButtonsLayout);
}

inline BSTHashMapView<BSInputDevice::ButtonName> BSInputDevice::ButtonNameMap() const noexcept
{
    return BSTHashMapView<ButtonName>::Of(this, kInputDeviceNamesLayout);
}

} // namespace RE
