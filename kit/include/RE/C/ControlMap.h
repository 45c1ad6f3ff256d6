#pragma once

// The game's control map: for each input context, which control (game action) each button of each
// device triggers.

#include <cstddef>
#include <cstdint>
#include <span>

#include "RE/B/BSFixedString.h"
#include "RE/IDs/Cache.h"
#include "RE/IDs/Input.h"
#include "RE/Layout.h"
#include "REL/Relocation.h"

namespace RE {

class ControlMap
{
public:
    static constexpr std::size_t kContextCount = 75; // context 0 is the game's main context
    static constexpr std::size_t kDeviceCount = 3;   // keyboard, mouse, gamepad

    // One mapping of a button to a control.
    struct UserEventMapping
    {
        BSFixedString eventName;  // 00: the control's name
        std::uint32_t inputKey;   // 08: the device's own code of the button
        std::uint8_t pad0C[0x1C]; // 0C
    };
    RE_ASSERT_OFFSET(UserEventMapping, inputKey, 0x08);
    static_assert(sizeof(UserEventMapping) == 0x28);

    // The mappings of one device within a context.
    struct DeviceMappings
    {
        // None when the entries are missing.
        std::span<const UserEventMapping> Entries() const noexcept
        {
            return entries ? std::span<const UserEventMapping>(entries, count)
                           : std::span<const UserEventMapping>();
        }

        std::uint32_t count;       // 00
        std::uint32_t pad04;       // 04
        UserEventMapping* entries; // 08
    };
    RE_ASSERT_OFFSET(DeviceMappings, entries, 0x08);
    static_assert(sizeof(DeviceMappings) == 0x10);

    // The control map of one context: one list per device, by device index.
    struct InputContext
    {
        DeviceMappings deviceMappings[kDeviceCount]; // 00
    };
    static_assert(sizeof(InputContext) == 0x30);

    // Null while the game has none.
    static ControlMap* GetSingleton() { return *ID::Global<ID::ControlMap::Singleton>(); }

    // Null for a context the game has not made, or one out of range.
    InputContext* GetContext(std::size_t a_context) const noexcept
    {
        return a_context < kContextCount ? controlMaps[a_context] : nullptr;
    }

    // members
    std::uint64_t pad00;                      // 00
    InputContext* controlMaps[kContextCount]; // 08
};
RE_ASSERT_OFFSET(ControlMap, controlMaps, 0x08);

} // namespace RE
