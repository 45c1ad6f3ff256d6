#pragma once

// The extra data of a reference or of an inventory stack: a searchable list of entries and the lock
// that guards it. A stack's list is counted: every holder of the pointer owns one count.

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "RE/B/BSExtraData.h"
#include "RE/B/BSFixedString.h"
#include "RE/B/BSReadWriteLock.h"
#include "RE/IDs/Cache.h"
#include "RE/IDs/References.h"
#include "RE/IDs/World.h"
#include "RE/Layout.h"
#include "REL/Relocation.h"

namespace RE {

// The searchable list of an extra-data list, which the game's lookup takes.
struct ExtraDataEntries
{
    BSExtraData* head;     // 00
    std::uint8_t pad08[8]; // 08
};
static_assert(sizeof(ExtraDataEntries) == 0x10);

class ExtraDataList
{
public:
    using Entries = ExtraDataEntries;

    // The first entry of the type, or null. The caller holds extraRWLock for reading.
    BSExtraData* GetByType(ExtraDataType a_type) const
    {
        return ID::Call<ID::ExtraDataList::GetByType>(&entries, a_type);
    }

    // The game's test of whether the list marks a stack of a quest item.
    bool IsQuestItem() const { return ID::ExtraDataList::IsQuestItem(this); }

    // The game's copy of the source list's extra data into this list.
    void CopyFrom(const ExtraDataList& a_source) { ID::ExtraDataList::CopyFrom(this, 0, &a_source); }

    // Takes one more count for a new holder of the pointer.
    void IncRef() noexcept
    {
        std::atomic_ref<std::uint32_t>(refCount).fetch_add(1, std::memory_order_relaxed);
    }

    // members
    std::uint32_t refCount;      // 00
    std::uint32_t pad04;         // 04
    Entries entries;             // 08
    BSFixedString displayName;   // 18: an inventory stack's display name; may hold nothing
    BSReadWriteLock extraRWLock; // 20
};
RE_ASSERT_OFFSET(ExtraDataList, refCount, 0x00);
RE_ASSERT_OFFSET(ExtraDataList, entries, 0x08);
RE_ASSERT_OFFSET(ExtraDataList, displayName, 0x18);
RE_ASSERT_OFFSET(ExtraDataList, extraRWLock, 0x20);
static_assert(sizeof(ExtraDataList) == 0x28);

} // namespace RE
