#include "RE/M/MemoryManager.h"

#include <gtest/gtest.h>

#include "TestHost.h"

namespace {

TEST(MemoryManagerDeathTest, ExhaustedGameHeapStopsWithOutOfMemory)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    vpe::test::ScopedHost host;
    EXPECT_EXIT(RE::detail::game_heap_exhausted(), testing::ExitedWithCode(1), "out of memory");
}

} // namespace
