#pragma once

// The world's object core, shared by its areas: the record of every object, the heap blocks the world
// owns, the ID lookup and handles, and the state each area keeps per object. Records and states stay
// until the world is reset; the game functions reach a record from the object through its heap block's
// header.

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

struct Record
{
    RE::TESForm* object{nullptr};
    std::vector<void*> blocks;             // game-heap blocks the object owns, its own first
    std::uint32_t handle{0};               // references only; 0 for none
    std::atomic<std::int32_t> refCount{1}; // the world's own count included
    std::atomic<bool> deleted{false};
};

// The start of every heap block the world makes for an object; the object follows it.
struct ObjectHeader
{
    static constexpr std::uint64_t kMagic = 0x646C726F57505600; // "\0VPWorld"

    std::uint64_t magic; // 00
    Record* record;      // 08
};
static_assert(sizeof(ObjectHeader) == 0x10);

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
// reset; a pointer to one stays valid until then.
class StateBase
{
public:
    StateBase();
    virtual ~StateBase() = default;
    virtual void Clear() = 0;
};
// Clears every area's state; the world's reset calls it.
void ClearStates();

template <class T> class State final : public StateBase
{
public:
    // The object's entry, made on first use.
    T& Of(const void* a_object)
    {
        std::lock_guard guard(lock_);
        return entries_[a_object];
    }
    // The object's entry, or null.
    T* Find(const void* a_object)
    {
        std::lock_guard guard(lock_);
        const auto it = entries_.find(a_object);
        return it != entries_.end() ? &it->second : nullptr;
    }
    void Clear() override
    {
        std::lock_guard guard(lock_);
        entries_.clear();
    }

private:
    std::mutex lock_;
    std::unordered_map<const void*, T> entries_;
};

} // namespace sim::world
