#pragma once

// The game's calendar: the globals that hold the date and the hour.

#include <cstddef>
#include <cstdint>

#include "RE/IDs/Cache.h"
#include "RE/IDs/SpaceTime.h"
#include "RE/Layout.h"
#include "RE/T/TESGlobal.h"
#include "REL/Relocation.h"

namespace RE {

class Calendar
{
public:
    // Null while the game has none.
    static Calendar* GetSingleton() { return *ID::Global<ID::Calendar::Singleton>(); }

    // members
    void* vtable;     // 00
    TESGlobal* year;  // 08: years since 2000; may be null
    TESGlobal* month; // 10: may be null
    TESGlobal* day;   // 18: may be null
    TESGlobal* hour;  // 20: may be null
};
RE_ASSERT_OFFSET(Calendar, year, 0x08);
RE_ASSERT_OFFSET(Calendar, month, 0x10);
RE_ASSERT_OFFSET(Calendar, day, 0x18);
RE_ASSERT_OFFSET(Calendar, hour, 0x20);

} // namespace RE
