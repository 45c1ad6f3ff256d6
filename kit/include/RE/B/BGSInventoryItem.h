#pragma once

// One entry of a reference's inventory: a base object, its instance data, and its stacks of items.

#include <cstddef>
#include <cstdint>

#include "RE/Layout.h"

namespace RE {

class ExtraDataList;
class TBO_InstanceData;
class TESForm;

class BGSInventoryItem
{
public:
    // Items of the entry that share one extra-data list.
    struct Stack
    {
        ExtraDataList* extra; // 00: counted; may be null
        std::uint32_t count;  // 08: number of items
        std::uint32_t pad0C;  // 0C
    };
    RE_ASSERT_OFFSET(Stack, count, 0x08);
    static_assert(sizeof(Stack) == 0x10);

    static constexpr std::uint8_t kEquippedBit = 0x01; // what an equip sets
    static constexpr std::uint8_t kEquippedMask = 0x07;
    static constexpr std::uint8_t kEquipStateLockedBit = 0x08;

    bool IsEquipped() const noexcept { return (flags & kEquippedMask) != 0; }
    bool IsEquipStateLocked() const noexcept { return (flags & kEquipStateLockedBit) != 0; }

    // members
    TESForm* object;                // 00: may be null
    TBO_InstanceData* instanceData; // 08: counted; may be null
    std::uint32_t stackCount;       // 10
    std::uint32_t stackCapacity;    // 14
    Stack* stacks;                  // 18: stackCount stacks
    std::uint8_t flags;             // 20: bits 0-2 equipped, bit 3 equip state locked
    std::uint8_t pad21[7];          // 21
};
RE_ASSERT_OFFSET(BGSInventoryItem, instanceData, 0x08);
RE_ASSERT_OFFSET(BGSInventoryItem, stackCount, 0x10);
RE_ASSERT_OFFSET(BGSInventoryItem, stacks, 0x18);
RE_ASSERT_OFFSET(BGSInventoryItem, flags, 0x20);
static_assert(sizeof(BGSInventoryItem) == 0x28);

} // namespace RE
