#pragma once

// The actors photo mode shows: a list the game keeps at a fixed place, valid while photo mode runs.

#include <cstddef>
#include <cstdint>
#include <span>

#include "RE/IDs/Interface.h"
#include "RE/Layout.h"
#include "REL/Relocation.h"

namespace RE {

class TESObjectREFR;

class PhotoModeActorList
{
public:
    struct Entry
    {
        TESObjectREFR* object;    // 00: may be null
        std::uint8_t pad08[0x38]; // 08
    };
    static_assert(sizeof(Entry) == 0x40);

    static PhotoModeActorList* Get()
    {
        return REL::Relocation<PhotoModeActorList*>{ID::PhotoMode::Actors}.get();
    }

    // The entries; none for a count of 0 or less or a null entry array.
    std::span<const Entry> GetEntries() const noexcept
    {
        return count > 0 && entries ? std::span<const Entry>(entries, static_cast<std::size_t>(count))
                                    : std::span<const Entry>();
    }

    // members
    std::int32_t count;  // 00
    std::uint32_t pad04; // 04
    Entry* entries;      // 08
};
RE_ASSERT_OFFSET(PhotoModeActorList, count, 0x00);
RE_ASSERT_OFFSET(PhotoModeActorList, entries, 0x08);

} // namespace RE
