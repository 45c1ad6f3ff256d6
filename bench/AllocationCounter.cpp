// Every heap allocation of the process goes through here and is counted, so a benchmark can report how
// many its loop made.

#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::uint64_t> g_allocations{0};

} // namespace

void* operator new(std::size_t a_size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(a_size ? a_size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* a_memory) noexcept
{
    std::free(a_memory);
}

void operator delete(void* a_memory, std::size_t) noexcept
{
    std::free(a_memory);
}

namespace vpe::bench {

std::uint64_t AllocationCount() noexcept
{
    return g_allocations.load(std::memory_order_relaxed);
}

} // namespace vpe::bench
