/*
 * Reads slots through a layout that gives the byte offset of the slot pointer, the offset of the
 * count and the count's width in bytes, and checks which keys come out. Two owners of different
 * shape share one slot array, so the results can differ only through layout and count. A slot is
 * skipped when its third field is kEmpty, whatever its key and value hold.
 */
#include "RE/B/BSTHashMap.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Slot = RE::BSTHashMapSlot<std::uint32_t, const int*>;
constexpr std::uint32_t kEmpty = Slot::kEmptyChain;

// Two owners that keep the same kind of slots at different places, with counts of different widths.
struct WideOwner
{
    std::uint8_t pad00[0x10];
    Slot* slots;            // 10
    std::uint64_t capacity; // 18
};
struct NarrowOwner
{
    std::uint8_t pad00[0x28];
    Slot* slots;            // 28
    std::uint32_t capacity; // 30
    std::uint32_t high;     // 34: not part of the count
};
constexpr RE::BSTHashMapLayout kWide{offsetof(WideOwner, slots), offsetof(WideOwner, capacity), 8};
constexpr RE::BSTHashMapLayout kNarrow{offsetof(NarrowOwner, slots), offsetof(NarrowOwner, capacity), 4};

std::vector<std::uint32_t> Keys(const RE::BSTHashMapView<Slot>& a_map)
{
    std::vector<std::uint32_t> keys;
    for (const auto& slot : a_map) {
        keys.push_back(slot.key);
    }
    return keys;
}

TEST(BSTHashMap, VisitsOccupiedSlotsInSlotOrderWhereverTheOwnerKeepsThem)
{
    const int value = 7;
    Slot slots[] = {
        {1, &value, kEmpty, 0},                     // empty slots keep stale keys
        {2, &value, 0, 0},      {3, nullptr, 5, 0}, // an occupied slot may hold no value
        {4, &value, kEmpty, 0}, {5, &value, 0, 0},
    };
    WideOwner wide{};
    wide.slots = slots;
    wide.capacity = 5;
    NarrowOwner narrow{};
    narrow.slots = slots;
    // One less than the array holds, so the occupied slot with key 5 must stay unvisited.
    narrow.capacity = 4;
    // Read as eight bytes, the count would be 0x100000004 instead of 4.
    narrow.high = 1;

    EXPECT_EQ(Keys(RE::BSTHashMapView<Slot>::Of(&wide, kWide)), (std::vector<std::uint32_t>{2, 3, 5}));
    EXPECT_EQ(Keys(RE::BSTHashMapView<Slot>::Of(&narrow, kNarrow)), (std::vector<std::uint32_t>{2, 3}));

    const auto all = RE::BSTHashMapView<Slot>::Of(&wide, kWide);
    EXPECT_EQ(all.Capacity(), 5u);
    // The second occupied slot is the one with key 3, visited although its value is null.
    EXPECT_EQ(std::next(all.begin())->value, nullptr);
}

TEST(BSTHashMap, NoOwnerNoSlotsOrOnlyEmptySlotsIsAnEmptyMap)
{
    Slot empty[] = {{1, nullptr, kEmpty, 0}, {2, nullptr, kEmpty, 0}};
    WideOwner owner{};
    // Capacity must come out as 0, not 9, or a walk would start from null.
    owner.capacity = 9; // with a null slot array
    NarrowOwner emptyOwner{};
    emptyOwner.slots = empty;
    emptyOwner.capacity = 2;

    EXPECT_TRUE(Keys(RE::BSTHashMapView<Slot>::Of(nullptr, kWide)).empty());
    EXPECT_TRUE(Keys(RE::BSTHashMapView<Slot>::Of(&owner, kWide)).empty());
    EXPECT_EQ(RE::BSTHashMapView<Slot>::Of(&owner, kWide).Capacity(), 0u);
    EXPECT_TRUE(Keys(RE::BSTHashMapView<Slot>::Of(&emptyOwner, kNarrow)).empty());
}

} // namespace
