#pragma once

// Heap allocations of the whole benchmark process, counted by its replaced operator new, and the
// counter a benchmark reports them by.

#include <cstdint>

#include <benchmark/benchmark.h>

namespace vpe::bench {

// Allocations through operator new since the process started.
std::uint64_t AllocationCount() noexcept;

// Counts the allocations of a timed loop: made before the loop, read by Report after it.
class AllocationsPerItem
{
public:
    AllocationsPerItem() noexcept : before_(AllocationCount()) {}

    // Sets the counter "allocs_per_item": the allocations since construction over the items walked in
    // every iteration.
    void Report(benchmark::State& a_state, std::int64_t a_itemsPerIteration) const
    {
        const double allocations = static_cast<double>(AllocationCount() - before_ - skipped_);
        const double items =
            static_cast<double>(a_state.iterations()) * static_cast<double>(a_itemsPerIteration);
        a_state.counters["allocs_per_item"] = items > 0 ? allocations / items : 0.0;
    }

    // Leaves out the allocations a_work makes (the clean-up between iterations, while the timer is
    // paused).
    template <class Work> void Skip(Work a_work)
    {
        const std::uint64_t before = AllocationCount();
        a_work();
        skipped_ += AllocationCount() - before;
    }

private:
    std::uint64_t before_;
    std::uint64_t skipped_{0};
};

} // namespace vpe::bench
