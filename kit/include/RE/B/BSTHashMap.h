#pragma once

// The game's hash maps as the kit reads them: an array of slots, each holding a key, a value and a
// chain word that marks an empty slot. Maps differ in where their owner keeps the slot array and its
// length, so a reader is given that layout; the occupied slots are visited in slot-array order.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace RE {

// The common slot: key at 00, value at 08, chain word at 10.
template <class Key, class Value> struct BSTHashMapSlot
{
    static_assert(sizeof(Key) <= 8 && sizeof(Value) <= 8);
    static constexpr std::uint32_t kEmptyChain = 0xFFFFFFFF;

    bool IsEmpty() const noexcept { return chain == kEmptyChain; }

    alignas(8) Key key;     // 00
    alignas(8) Value value; // 08
    std::uint32_t chain;    // 10: kEmptyChain in an empty slot
    std::uint32_t pad14;    // 14
};

// Where a map's owner keeps the slot-array pointer and the slot count, and how wide the count is.
struct BSTHashMapLayout
{
    std::size_t slotsOffset;
    std::size_t capacityOffset;
    std::size_t capacityBytes; // 4 or 8
};

// The occupied slots of one map. Slot is any type with IsEmpty().
template <class Slot> class BSTHashMapView
{
public:
    BSTHashMapView() noexcept = default;
    BSTHashMapView(const Slot* a_slots, std::uint64_t a_capacity) noexcept
        : slots_(a_slots), capacity_(a_slots ? a_capacity : 0)
    {
    }

    // The map that the owner's fields name by the layout; empty for a null owner or slot array.
    static BSTHashMapView Of(const void* a_owner, const BSTHashMapLayout& a_layout) noexcept
    {
        if (!a_owner) {
            return {};
        }
        const auto* bytes = static_cast<const std::byte*>(a_owner);
        const Slot* slots = nullptr;
        std::memcpy(&slots, bytes + a_layout.slotsOffset, sizeof(slots));
        std::uint64_t capacity = 0;
        if (a_layout.capacityBytes == 8) {
            std::memcpy(&capacity, bytes + a_layout.capacityOffset, 8);
        } else {
            std::uint32_t narrow = 0;
            std::memcpy(&narrow, bytes + a_layout.capacityOffset, 4);
            capacity = narrow;
        }
        return {slots, capacity};
    }

    class iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Slot;
        using difference_type = std::ptrdiff_t;
        using pointer = const Slot*;
        using reference = const Slot&;

        iterator() noexcept = default;
        iterator(const Slot* a_at, const Slot* a_end) noexcept : at_(a_at), end_(a_end) { Skip(); }

        reference operator*() const noexcept { return *at_; }
        pointer operator->() const noexcept { return at_; }
        iterator& operator++() noexcept
        {
            ++at_;
            Skip();
            return *this;
        }
        iterator operator++(int) noexcept
        {
            iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const iterator& a_left, const iterator& a_right) noexcept
        {
            return a_left.at_ == a_right.at_;
        }

    private:
        void Skip() noexcept
        {
            while (at_ != end_ && at_->IsEmpty()) {
                ++at_;
            }
        }

        const Slot* at_{nullptr};
        const Slot* end_{nullptr};
    };

    iterator begin() const noexcept { return {slots_, slots_ + capacity_}; }
    iterator end() const noexcept { return {slots_ + capacity_, slots_ + capacity_}; }

    const Slot* Slots() const noexcept { return slots_; }
    std::uint64_t Capacity() const noexcept { return capacity_; }

private:
    const Slot* slots_{nullptr};
    std::uint64_t capacity_{0};
};

} // namespace RE
