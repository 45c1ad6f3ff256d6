#pragma once

// The ledger of the blocks taken through the game heap's allocation entries (what the plugin allocates
// as the game would): how many were taken and given back, and whether one is still held. A new game
// starts it empty.

#include <cstddef>

namespace sim {

struct HeapLedger
{
    static std::size_t Allocations();
    static std::size_t Releases();
    // True while the block was taken through the entries and not given back.
    static bool Holds(const void* a_block);
    // The allocation through the entries a_fromNow from now (1: the next one) answers null, once, as a
    // heap without room for that block would; 0 refuses none.
    static void RefuseAllocation(std::size_t a_fromNow);
};

} // namespace sim
