#pragma once

// The game's high-process actors in its own sorted order.

#include <cstddef>
#include <cstdint>
#include <span>

#include "RE/IDs/Actors.h"
#include "RE/IDs/Cache.h"
#include "RE/Layout.h"

namespace RE {

class SortedHighProcessList
{
public:
    struct Entry
    {
        std::uint32_t key;    // 0
        std::uint32_t handle; // 4: the actor's reference handle
    };
    static_assert(sizeof(Entry) == 8);

    // Null while the game has none.
    static SortedHighProcessList* GetSingleton()
    {
        return *ID::Global<ID::SortedHighProcessList::Singleton>();
    }

    // An entry pointer that is null reads as no entries.
    std::span<const Entry> GetEntries() const noexcept
    {
        return entries ? std::span<const Entry>(entries, count) : std::span<const Entry>();
    }

    // members
    std::uint8_t pad00[8]; // 00
    std::uint32_t count;   // 08
    std::uint32_t pad0C;   // 0C
    Entry* entries;        // 10
};
RE_ASSERT_OFFSET(SortedHighProcessList, count, 0x08);
RE_ASSERT_OFFSET(SortedHighProcessList, entries, 0x10);

} // namespace RE
