#pragma once

// The game's calendar: the globals that hold the date and the hour.

#include <cstddef>
#include <cstdint>

#include "RE/IDs.h"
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
static_assert(offsetof(Calendar, year) == 0x08);
static_assert(offsetof(Calendar, month) == 0x10);
static_assert(offsetof(Calendar, day) == 0x18);
static_assert(offsetof(Calendar, hour) == 0x20);

} // namespace RE
