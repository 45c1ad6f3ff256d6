#pragma once

// The game's crowd: the actors it animates as a crowd.

#include <cstddef>
#include <cstdint>
#include <span>

#include "RE/IDs/Actors.h"
#include "RE/IDs/Cache.h"
#include "RE/Layout.h"

namespace RE {

class CrowdActorList
{
public:
    struct Entry
    {
        std::uint32_t handle;     // 00: the actor's reference handle
        std::uint8_t pad04[0x7C]; // 04
    };
    static_assert(sizeof(Entry) == 0x80);

    // Null while the game has none.
    static CrowdActorList* GetSingleton() { return *ID::Global<ID::CrowdActorList::Singleton>(); }

    // An entry pointer that is null reads as no entries.
    std::span<const Entry> GetEntries() const noexcept
    {
        return entries ? std::span<const Entry>(entries, count) : std::span<const Entry>();
    }

    // members
    std::uint8_t pad00[0x58]; // 00
    std::uint32_t count;      // 58
    std::uint32_t pad5C;      // 5C
    Entry* entries;           // 60
};
RE_ASSERT_OFFSET(CrowdActorList, count, 0x58);
RE_ASSERT_OFFSET(CrowdActorList, entries, 0x60);

} // namespace RE
