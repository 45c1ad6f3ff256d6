#pragma once

// The game object that holds the time of day of where the player is.

#include <cstddef>
#include <cstdint>

#include "RE/IDs/Cache.h"
#include "RE/IDs/SpaceTime.h"
#include "RE/Layout.h"
#include "REL/Relocation.h"

namespace RE {

class TimeOfDayHolder
{
public:
    // Null while the game has none.
    static TimeOfDayHolder* GetSingleton() { return *ID::Global<ID::TimeOfDayHolder::Singleton>(); }

    // members
    std::uint8_t pad000[0xEE8]; // 000
    float timeOfDay;            // EE8: hours, -1.0 when unknown
    std::uint32_t padEEC;       // EEC
};
RE_ASSERT_OFFSET(TimeOfDayHolder, timeOfDay, 0xEE8);

} // namespace RE
