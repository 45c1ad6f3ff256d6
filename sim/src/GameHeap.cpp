// The game heap: pools over one arena, the heap part of the process reservation, and a free list of
// the blocks too large for the pools. The game's Deallocate takes no size, so a small header before
// each allocation records its block.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <memory_resource>
#include <mutex>
#include <new>
#include <set>
#include <unordered_set>
#include <utility>

#include "ModuleImage.h"
#include "Placers.h"
#include "ProcessLayout.h"
#include "RE/IDs/Core.h"
#include "sim/Game.h"
#include "sim/GameHeap.h"

namespace sim::GameHeap {
namespace {

// Right before the memory handed out: the block the pools gave, which is all Deallocate needs.
struct Header
{
    std::byte* block;
    std::size_t blockSize;
};
constexpr std::size_t kHeaderSpace = 16;
static_assert(sizeof(Header) <= kHeaderSpace);
constexpr std::size_t kMinimumAlignment = 16;
// Alignments above this are refused like an exhausted heap refuses.
constexpr std::size_t kLargestAlignment = 0x10000;
// Blocks up to this size come from the pools; larger ones are the large blocks' own.
constexpr std::size_t kLargestPooledBlock = std::size_t{4} << 20;
// Large blocks start on and span whole multiples of this, so that their pages can go back to the OS.
constexpr std::size_t kLargeBlockUnit = 0x10000;

// The blocks larger than the pools take, cut from the arena once and kept: the arena never takes memory
// back, so a freed one waits, its pages handed back to the OS, for the next request it holds.
class LargeBlocks
{
public:
    // The smallest free block that holds a_size bytes, its rest split off when a large block fits in
    // it, else a new one from a_upstream; null when neither has room. a_realSize is the block's size.
    std::byte* Take(std::size_t a_size, std::pmr::memory_resource& a_upstream, std::size_t& a_realSize)
    {
        const std::size_t size = (a_size + kLargeBlockUnit - 1) & ~(kLargeBlockUnit - 1);
        std::lock_guard guard(lock_);
        std::byte* block = nullptr;
        if (const auto fit = bySize_.lower_bound({size, nullptr}); fit != bySize_.end()) {
            block = fit->second;
            a_realSize = fit->first;
            Unlink(fit);
            if (a_realSize - size > kLargestPooledBlock) {
                // the rest has no free neighbour: free blocks are merged when freed
                Link(block + size, a_realSize - size);
                a_realSize = size;
            }
        } else {
            try {
                block = static_cast<std::byte*>(a_upstream.allocate(size, kLargeBlockUnit));
            } catch (const std::bad_alloc&) {
                return nullptr;
            }
            a_realSize = size;
        }
        given_.emplace(block, a_realSize);
        return block;
    }

    // Frees a block Take gave out, of its real size, merged with its free neighbours; anything else
    // (a block given back twice included) is left alone.
    void Give(std::byte* a_block, std::size_t a_size)
    {
        std::lock_guard guard(lock_);
        const auto given = given_.find(a_block);
        if (given == given_.end() || given->second != a_size) {
            return;
        }
        given_.erase(given);
        detail::ReleasePages({a_block, a_size});
        std::byte* block = a_block;
        std::size_t size = a_size;
        if (const auto next = byAddress_.find(block + size); next != byAddress_.end()) {
            size += next->second;
            Unlink(bySize_.find({next->second, next->first}));
        }
        if (const auto after = byAddress_.lower_bound(block); after != byAddress_.begin()) {
            const auto previous = std::prev(after);
            if (previous->first + previous->second == block) {
                block = previous->first;
                size += previous->second;
                Unlink(bySize_.find({previous->second, previous->first}));
            }
        }
        Link(block, size);
    }

private:
    using BySize = std::set<std::pair<std::size_t, std::byte*>>;

    void Link(std::byte* a_block, std::size_t a_size)
    {
        byAddress_.emplace(a_block, a_size);
        bySize_.emplace(a_size, a_block);
    }

    void Unlink(BySize::iterator a_free)
    {
        byAddress_.erase(a_free->second);
        bySize_.erase(a_free);
    }

    std::mutex lock_;
    std::map<std::byte*, std::size_t> given_;     // block -> real size, while given out
    std::map<std::byte*, std::size_t> byAddress_; // free blocks, no two adjacent
    BySize bySize_;                               // the same free blocks, smallest first
};

struct Heap
{
    explicit Heap(std::span<std::byte> a_region)
        : arena(a_region.data(), a_region.size(), std::pmr::null_memory_resource()),
          pools(std::pmr::pool_options{0, kLargestPooledBlock}, &arena),
          low(reinterpret_cast<std::uintptr_t>(a_region.data())), size(a_region.size())
    {
    }

    bool Holds(std::uintptr_t a_address, std::size_t a_length) const
    {
        return a_address >= low && a_address - low <= size && a_length <= size - (a_address - low);
    }

    std::pmr::monotonic_buffer_resource arena;
    std::pmr::synchronized_pool_resource pools;
    LargeBlocks large; // cut through the pools, which pass such sizes to the arena under their lock
    std::uintptr_t low;
    std::size_t size;
};

Heap& TheHeap()
{
    // game objects outlive every static destructor
    static Heap* heap = new Heap(detail::Layout().heap);
    return *heap;
}

std::atomic<bool> g_exhausted{false};

} // namespace

void* Allocate(std::size_t a_size, std::size_t a_alignment)
{
    if (g_exhausted.load(std::memory_order_relaxed)) {
        return nullptr;
    }
    const std::size_t alignment = std::max(a_alignment, kMinimumAlignment);
    auto& heap = TheHeap();
    if ((alignment & (alignment - 1)) != 0 || alignment > kLargestAlignment || a_size > heap.size) {
        return nullptr;
    }
    // the pools align blocks only to their block sizes, so the block has room to align the memory in
    std::size_t blockSize = kHeaderSpace + alignment - 1 + std::max<std::size_t>(a_size, 1);
    std::byte* block = nullptr;
    if (blockSize > kLargestPooledBlock) {
        block = heap.large.Take(blockSize, heap.pools, blockSize);
        if (!block) {
            return nullptr;
        }
    } else {
        try {
            block = static_cast<std::byte*>(heap.pools.allocate(blockSize, kMinimumAlignment));
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    const auto first = reinterpret_cast<std::uintptr_t>(block) + kHeaderSpace;
    const std::uintptr_t aligned = (first + alignment - 1) & ~(static_cast<std::uintptr_t>(alignment) - 1);
    std::byte* memory = block + (aligned - reinterpret_cast<std::uintptr_t>(block));
    const Header header{block, blockSize};
    std::memcpy(memory - kHeaderSpace, &header, sizeof(header));
    return memory;
}

void Deallocate(void* a_memory)
{
    if (!a_memory) {
        return;
    }
    auto& heap = TheHeap();
    const auto address = reinterpret_cast<std::uintptr_t>(a_memory);
    // memory the heap never gave out is left alone
    if (address % kMinimumAlignment != 0 || !heap.Holds(address - kHeaderSpace, kHeaderSpace)) {
        return;
    }
    Header header{};
    std::memcpy(&header, static_cast<std::byte*>(a_memory) - kHeaderSpace, sizeof(header));
    const auto block = reinterpret_cast<std::uintptr_t>(header.block);
    if (block > address - kHeaderSpace || address - block >= header.blockSize ||
        !heap.Holds(block, header.blockSize)) {
        return;
    }
    if (header.blockSize > kLargestPooledBlock) {
        heap.large.Give(header.block, header.blockSize);
    } else {
        heap.pools.deallocate(header.block, header.blockSize, kMinimumAlignment);
    }
}

void SetExhausted(bool a_exhausted)
{
    g_exhausted.store(a_exhausted, std::memory_order_relaxed);
}

} // namespace sim::GameHeap

namespace sim::GameHeap {
namespace {

// The game's allocations written in one game; a new game replaces the value whole.
struct LedgerState
{
    std::unordered_set<const void*> held{};
    std::size_t allocations{0};
    std::size_t releases{0};
    std::size_t refuseIn{0}; // 0: none refused; n: the nth allocation from now answers null
};

struct Ledger : LedgerState
{
    std::mutex lock;
};

Ledger& TheLedger()
{
    static auto* ledger = new Ledger();
    return *ledger;
}

} // namespace

void* GameAllocate(std::size_t a_size, std::size_t a_alignment)
{
    auto& ledger = TheLedger();
    {
        std::lock_guard guard(ledger.lock);
        if (ledger.refuseIn != 0 && --ledger.refuseIn == 0) {
            return nullptr;
        }
    }
    void* block = Allocate(a_size, a_alignment);
    if (block) {
        std::lock_guard guard(ledger.lock);
        ledger.held.insert(block);
        ++ledger.allocations;
    }
    return block;
}

void GameDeallocate(void* a_memory)
{
    if (a_memory) {
        auto& ledger = TheLedger();
        std::lock_guard guard(ledger.lock);
        if (ledger.held.erase(a_memory)) {
            ++ledger.releases;
        }
    }
    Deallocate(a_memory);
}

void ResetLedger()
{
    auto& ledger = TheLedger();
    std::lock_guard guard(ledger.lock);
    static_cast<LedgerState&>(ledger) = LedgerState{};
}

} // namespace sim::GameHeap

namespace sim {

std::size_t HeapLedger::Allocations()
{
    auto& ledger = GameHeap::TheLedger();
    std::lock_guard guard(ledger.lock);
    return ledger.allocations;
}

std::size_t HeapLedger::Releases()
{
    auto& ledger = GameHeap::TheLedger();
    std::lock_guard guard(ledger.lock);
    return ledger.releases;
}

void HeapLedger::RefuseAllocation(std::size_t a_fromNow)
{
    auto& ledger = GameHeap::TheLedger();
    std::lock_guard guard(ledger.lock);
    ledger.refuseIn = a_fromNow;
}

bool HeapLedger::Holds(const void* a_block)
{
    auto& ledger = GameHeap::TheLedger();
    std::lock_guard guard(ledger.lock);
    return ledger.held.contains(a_block);
}

} // namespace sim

namespace sim {

void PlaceGameHeap(ModuleImage& a_image)
{
    a_image.PlaceFunction(RE::ID::MemoryManager::Allocate, &GameHeap::GameAllocate);
    a_image.PlaceFunction(RE::ID::MemoryManager::Deallocate, &GameHeap::GameDeallocate);
}

void ResetGameHeap(const GameOptions& a_options)
{
    GameHeap::SetExhausted(a_options.faults.gameHeapExhausted);
    GameHeap::ResetLedger();
}

} // namespace sim
