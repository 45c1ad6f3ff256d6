#pragma once

// A reference's inventory: its entries in list order. The reference's inventory lock guards the
// reference's pointer to it.

#include <cstddef>
#include <cstdint>

#include "RE/B/BGSInventoryItem.h"
#include "RE/Layout.h"

namespace RE {

class BGSInventoryList
{
public:
    // members
    std::uint8_t pad00[0x28];    // 00
    std::uint32_t entryCount;    // 28
    std::uint32_t entryCapacity; // 2C
    BGSInventoryItem* entries;   // 30: entryCount entries
};
RE_ASSERT_OFFSET(BGSInventoryList, entryCount, 0x28);
RE_ASSERT_OFFSET(BGSInventoryList, entries, 0x30);
static_assert(sizeof(BGSInventoryList) == 0x38);

} // namespace RE
