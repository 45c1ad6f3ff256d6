// The game heap: pools over one arena, the heap part of the process reservation. The game's
// Deallocate takes no size, so a small header before each allocation records its block.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory_resource>
#include <mutex>
#include <new>
#include <unordered_set>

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
// Freed blocks up to this size are reused; the arena never takes memory back, so larger ones are not.
constexpr std::size_t kLargestPooledBlock = std::size_t{4} << 20;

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
    const std::size_t blockSize = kHeaderSpace + alignment - 1 + std::max<std::size_t>(a_size, 1);
    std::byte* block = nullptr;
    try {
        block = static_cast<std::byte*>(heap.pools.allocate(blockSize, kMinimumAlignment));
    } catch (const std::bad_alloc&) {
        return nullptr;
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
    heap.pools.deallocate(header.block, header.blockSize, kMinimumAlignment);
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
