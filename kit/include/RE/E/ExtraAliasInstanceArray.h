#pragma once

// A reference's extra data listing the quest aliases that hold it: one entry per alias, with the
// alias's quest.

#include <cstddef>
#include <cstdint>
#include <span>

#include "RE/B/BSExtraData.h"
#include "RE/Layout.h"

namespace RE {

class BGSBaseAlias;
class TESQuest;

class ExtraAliasInstanceArray : public BSExtraData
{
public:
    static constexpr ExtraDataType kType = ExtraDataType::kAliasInstances;

    struct Entry
    {
        TESQuest* quest;     // 00: may be null
        BGSBaseAlias* alias; // 08: may be null
        void* pad10;         // 10
    };
    static_assert(sizeof(Entry) == 0x18);

    // The entries in order; empty when the count is 0 or the pointer is null.
    std::span<const Entry> GetEntries() const noexcept
    {
        return aliasCount && aliases ? std::span<const Entry>(aliases, aliasCount) : std::span<const Entry>();
    }

    // members
    std::uint32_t aliasCount; // 18: the alias instances
    std::uint32_t pad1C;      // 1C
    Entry* aliases;           // 20: may be null
};
RE_ASSERT_OFFSET(ExtraAliasInstanceArray, aliasCount, 0x18);
RE_ASSERT_OFFSET(ExtraAliasInstanceArray, aliases, 0x20);
static_assert(sizeof(ExtraAliasInstanceArray) == 0x28);

} // namespace RE
