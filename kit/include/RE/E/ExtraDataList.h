#pragma once

// A reference's extra data: a searchable list of entries and the lock that guards it.

#include <cstddef>
#include <cstdint>

#include "RE/B/BSExtraData.h"
#include "RE/B/BSReadWriteLock.h"
#include "RE/IDs.h"
#include "REL/Relocation.h"

namespace RE {

class ExtraDataList
{
public:
    // The searchable list the game's lookup takes.
    struct Entries
    {
        BSExtraData* head;        // 00
        std::uint8_t pad08[0x10]; // 08
    };
    static_assert(sizeof(Entries) == 0x18);

    // The first entry of the type, or null. The caller holds extraRWLock for reading.
    BSExtraData* GetByType(ExtraDataType a_type) const
    {
        using Fn = BSExtraData* (*)(const Entries*, ExtraDataType);
        return REL::Relocation<Fn>{ID::ExtraDataList::GetByType}(&entries, a_type);
    }

    // members
    std::uint8_t pad00[8];       // 00
    Entries entries;             // 08
    BSReadWriteLock extraRWLock; // 20
};
static_assert(offsetof(ExtraDataList, entries) == 0x08);
static_assert(offsetof(ExtraDataList, extraRWLock) == 0x20);
static_assert(sizeof(ExtraDataList) == 0x28);

} // namespace RE
