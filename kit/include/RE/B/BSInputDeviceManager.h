#pragma once

// The game's input devices.

#include <cstddef>
#include <cstdint>

#include "RE/B/BSInputDevice.h"
#include "RE/IDs/Cache.h"
#include "RE/IDs/Input.h"
#include "RE/Layout.h"
#include "REL/Relocation.h"

namespace RE {

class BSInputDeviceManager
{
public:
    // The devices in the order of their device index.
    enum Device : std::size_t
    {
        kKeyboard = 0,
        kMouse = 1,
        kGamepad = 2,
        kDeviceCount = 3,
    };

    // Null while the game has none.
    static BSInputDeviceManager* GetSingleton() { return *ID::Global<ID::BSInputDeviceManager::Singleton>(); }

    // Null when the game has no such device.
    BSInputDevice* GetDevice(Device a_device) const noexcept
    {
        return a_device < kDeviceCount ? devices[a_device] : nullptr;
    }
    BSInputDevice* GetKeyboard() const noexcept { return devices[kKeyboard]; }
    BSInputDevice* GetMouse() const noexcept { return devices[kMouse]; }
    BSInputDevice* GetGamepad() const noexcept { return devices[kGamepad]; }

    // members
    std::uint8_t pad00[0x58];             // 00
    BSInputDevice* devices[kDeviceCount]; // 58: keyboard, 60: mouse, 68: gamepad
    BSInputDevice* gamepadDebug;          // 70
    BSInputDevice* virtualKeyboard;       // 78
};
RE_ASSERT_OFFSET(BSInputDeviceManager, devices, 0x58);
RE_ASSERT_OFFSET(BSInputDeviceManager, gamepadDebug, 0x70);
RE_ASSERT_OFFSET(BSInputDeviceManager, virtualKeyboard, 0x78);
static_assert(sizeof(BSInputDeviceManager) == 0x80);

} // namespace RE
