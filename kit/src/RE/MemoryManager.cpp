/*
 * Ends the process through report_and_fail when the heap is exhausted.
 */
#include "RE/M/MemoryManager.h"

#include "SFSE/Log.h"

namespace RE::detail {

void game_heap_exhausted()
{
    SFSE::stl::report_and_fail("out of memory");
}

} // namespace RE::detail
