#pragma once

// A reference's extra data listing the quest aliases that hold it.

#include <cstddef>
#include <cstdint>

#include "RE/B/BSExtraData.h"

namespace RE {

class ExtraAliasInstanceArray : public BSExtraData
{
public:
    static constexpr ExtraDataType kType = ExtraDataType::kAliasInstances;

    // members
    std::uint32_t aliasCount; // 18: the alias instances
    std::uint32_t pad1C;      // 1C
    void* aliases;            // 20
};
static_assert(offsetof(ExtraAliasInstanceArray, aliasCount) == 0x18);
static_assert(sizeof(ExtraAliasInstanceArray) == 0x28);

} // namespace RE
