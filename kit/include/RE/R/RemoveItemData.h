#pragma once

// What the game's remove call takes: which items leave an inventory, how many, why and where to.

#include <cstdint>

#include "RE/Layout.h"

namespace RE {

class TBO_InstanceData;
class TESForm;
class TESObjectREFR;

struct RemoveItemData
{
    // The reason code that drops the items into the world.
    static constexpr std::uint32_t kDropReason = 3;

    TESForm* object;                // 00
    TBO_InstanceData* instanceData; // 08: counted for the record's lifetime; may be null
    std::uint64_t pad10;            // 10: 0
    std::uint32_t index;            // 18: the game's value for the object in the owner's inventory
    std::uint32_t count;            // 1C
    std::uint32_t reason;           // 20: kDropReason drops the items into the world
    std::uint32_t pad24;            // 24
    TESObjectREFR* destination;     // 28: the container receiving them, or null
    std::uint64_t pad30[2];         // 30: 0
};
RE_ASSERT_OFFSET(RemoveItemData, index, 0x18);
RE_ASSERT_OFFSET(RemoveItemData, count, 0x1C);
RE_ASSERT_OFFSET(RemoveItemData, reason, 0x20);
RE_ASSERT_OFFSET(RemoveItemData, destination, 0x28);
static_assert(sizeof(RemoveItemData) == 0x40);

} // namespace RE
