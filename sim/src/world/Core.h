#pragma once

// The world's object core, shared by its areas: the record of every object, the heap blocks the world
// owns, the ID lookup and handles, and the state each area keeps per object. Records and states stay
// until the world is reset; the game functions reach a record from the object through its heap block's
// header.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Types.h"

namespace RE {
class TESForm;
}

namespace sim::world {

// How many areas' states a record keeps in place (see State); an area beyond them is found by its map.
inline constexpr std::size_t kStateSlots = 24;

struct Record
{
    RE::TESForm* object{nullptr};
    std::vector<void*> blocks;             // game-heap blocks the object owns, its own first
    std::uint32_t handle{0};               // references only; 0 for none
    std::atomic<std::int32_t> refCount{1}; // the world's own count included
    std::atomic<bool> deleted{false};
    // Each area's state of the object, at the area's slot: what the game functions read in one step
    // from the object, without a look in the area's map. Null until the area makes the entry.
    std::array<std::atomic<void*>, kStateSlots> states{};
};

// The start of every heap block the world makes for an object; the object follows it.
struct ObjectHeader
{
    static constexpr std::uint64_t kMagic = 0x646C726F57505600; // "\0VPWorld"

    std::uint64_t magic; // 00
    Record* record;      // 08
};
static_assert(sizeof(ObjectHeader) == 0x10);

// A count that game functions add to from any thread; copied by value, so that an area's state that
// holds one is replaced whole when a new game starts.
struct Counter
{
    std::atomic<std::size_t> value{0};

    Counter() = default;
    Counter(const Counter& a_other) noexcept : value(a_other.value.load()) {}
    Counter& operator=(const Counter& a_other) noexcept
    {
        value.store(a_other.value.load());
        return *this;
    }
};

// The record of a world object, or null for an object the world did not make.
Record* RecordOf(const void* a_object) noexcept;
// The same, but null for a deleted object too.
Record* LiveRecordOf(const void* a_object) noexcept;

// A new record and a zeroed heap block of the size for its object, the header in front; stops the game
// when the heap is exhausted.
std::pair<Record*, std::byte*> MakeObject(std::size_t a_size, const char* a_what);
// A zeroed heap block the record owns.
void* AllocateFor(Record& a_record, std::size_t a_size, std::size_t a_alignment, const char* a_what);
// A zeroed heap block the world owns until it is reset or the block is given back with Free.
void* Allocate(std::size_t a_size, std::size_t a_alignment, const char* a_what);
void Free(void* a_block);
// A heap block the world owns with a header that names the record, for an object the record owns.
std::byte* MakeOwnedObject(Record& a_record, std::size_t a_size, const char* a_what);

// Lists the form for the ID lookup (an ID of 0 is never listed).
void ListForLookup(Record& a_record, std::uint32_t a_id);
// Gives the reference its handle.
void GiveHandle(Record& a_record);
// False while a new game's world stays empty (the game heap is exhausted).
bool HeapAvailable() noexcept;

// The state one area keeps for each object, by the object's address. Entries live until the world is
// reset; a pointer to one stays valid until then. The entry of an object the world made is also kept in
// the object's record, so the game functions reach it from the object without a lock or a map.
class StateBase
{
public:
    StateBase();
    virtual ~StateBase() = default;
    virtual void Clear() = 0;

protected:
    // The record of an object the world made, whose own object it is (not a block it owns); null else.
    static Record* OwnRecordOf(const void* a_object) noexcept;
    // The slot of this area's entries in the records; kStateSlots when they have none.
    std::size_t slot_;
};
// Clears every area's state; the world's reset calls it.
void ClearStates();

template <class T> class State final : public StateBase
{
public:
    // The object's entry, made on first use.
    T& Of(const void* a_object)
    {
        Record* record = OwnRecordOf(a_object);
        if (T* kept = Kept(record)) {
            return *kept;
        }
        std::lock_guard guard(lock_);
        T& entry = entries_[a_object];
        Keep(record, entry);
        return entry;
    }
    // The object's entry, or null.
    T* Find(const void* a_object)
    {
        Record* record = OwnRecordOf(a_object);
        if (T* kept = Kept(record)) {
            return kept;
        }
        std::lock_guard guard(lock_);
        const auto it = entries_.find(a_object);
        if (it == entries_.end()) {
            return nullptr;
        }
        // made before the record knew its object
        Keep(record, it->second);
        return &it->second;
    }
    void Clear() override
    {
        std::lock_guard guard(lock_);
        entries_.clear();
    }

private:
    T* Kept(Record* a_record) const noexcept
    {
        return a_record && slot_ < kStateSlots
                   ? static_cast<T*>(a_record->states[slot_].load(std::memory_order_acquire))
                   : nullptr;
    }
    void Keep(Record* a_record, T& a_entry) const noexcept
    {
        if (a_record && slot_ < kStateSlots) {
            a_record->states[slot_].store(&a_entry, std::memory_order_release);
        }
    }

    std::mutex lock_;
    // the map's entries stay where they are as it grows, so the records may point at them
    std::unordered_map<const void*, T> entries_;
};

} // namespace sim::world
