// The game heap: memory from the heap region, the alignment asked for, exhaustion, bad input.

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ModuleImage.h"

namespace {

namespace GameHeap = sim::GameHeap;

bool InHeap(const void* a_memory, std::size_t a_size)
{
    const auto region = sim::ModuleImage::Get().HeapRegion();
    const auto low = reinterpret_cast<std::uintptr_t>(region.data());
    const auto address = reinterpret_cast<std::uintptr_t>(a_memory);
    return address >= low && address + a_size <= low + region.size();
}

TEST(GameHeap, GivesWritableMemoryInTheHeapWithTheAlignmentAsked)
{
    const struct
    {
        std::size_t size;
        std::size_t alignment;
        std::size_t want; // the alignment the memory has at least
    } rows[] = {
        {1, 1, 16},     {8, 8, 16},       {24, 16, 16}, {100, 32, 32},
        {5000, 64, 64}, {64, 4096, 4096}, {0, 8, 16},   {6 << 20, 16, 16}, // larger than any pool block
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.size << " bytes aligned " << row.alignment);
        void* memory = GameHeap::Allocate(row.size, row.alignment);
        ASSERT_NE(memory, nullptr);
        EXPECT_TRUE(InHeap(memory, row.size));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % row.want, 0u);
        std::memset(memory, 0xAB, row.size);
        GameHeap::Deallocate(memory);
    }
}

TEST(GameHeap, BlocksOfMixedSizesStayAlignedAndApart)
{
    // sizes that are no multiple of the alignment land in pools of odd block sizes
    std::vector<std::uint8_t*> blocks;
    for (std::size_t i = 0; i < 96; ++i) {
        const std::size_t size = 1 + i % 40;
        auto* block = static_cast<std::uint8_t*>(GameHeap::Allocate(size, 16));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u) << size << " bytes";
        std::memset(block, static_cast<int>(i), size);
        blocks.push_back(block);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i][0], i);
        EXPECT_EQ(blocks[i][i % 40], i);
        GameHeap::Deallocate(blocks[i]);
    }
}

TEST(GameHeap, FreedMemoryIsGivenAgain)
{
    // more in total than the heap holds
    const std::size_t total = sim::ModuleImage::Get().HeapRegion().size() * 2;
    constexpr std::size_t kBlock = std::size_t{1} << 20;
    for (std::size_t given = 0; given < total; given += kBlock) {
        void* memory = GameHeap::Allocate(kBlock, 16);
        ASSERT_NE(memory, nullptr) << "after " << (given >> 20) << " MiB";
        GameHeap::Deallocate(memory);
    }
}

TEST(GameHeap, RefusesWhatItCannotGive)
{
    const struct
    {
        const char* what;
        std::size_t size;
        std::size_t alignment;
    } rows[] = {
        {"alignment not a power of two", 16, 24},
        {"alignment too large", 16, std::size_t{1} << 30},
        {"more than the heap holds", std::size_t{1} << 40, 16},
        {"a size that overflows", SIZE_MAX, 16},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(GameHeap::Allocate(row.size, row.alignment), nullptr);
    }
    EXPECT_NE(GameHeap::Allocate(16, 16), nullptr) << "a refusal leaves the heap usable";
}

TEST(GameHeap, ExhaustedHeapAnswersNull)
{
    GameHeap::SetExhausted(true);
    EXPECT_EQ(GameHeap::Allocate(16, 16), nullptr);
    GameHeap::SetExhausted(false);
    void* memory = GameHeap::Allocate(16, 16);
    EXPECT_NE(memory, nullptr);
    GameHeap::Deallocate(memory);
}

TEST(GameHeap, IgnoresMemoryItNeverGave)
{
    int local = 0;
    GameHeap::Deallocate(nullptr);
    GameHeap::Deallocate(&local);
    auto* misaligned = static_cast<char*>(GameHeap::Allocate(64, 16));
    ASSERT_NE(misaligned, nullptr);
    GameHeap::Deallocate(misaligned + 1);
    GameHeap::Deallocate(misaligned);
}

TEST(GameHeap, ServesSeveralThreads)
{
    std::vector<std::thread> threads;
    std::vector<char> ok(8, 0);
    for (std::size_t t = 0; t < ok.size(); ++t) {
        threads.emplace_back([t, &ok] {
            bool good = true;
            for (int i = 0; i < 500; ++i) {
                const std::size_t size = 16 + (static_cast<std::size_t>(i) % 7) * 24;
                auto* block = static_cast<std::uint8_t*>(GameHeap::Allocate(size, 16));
                if (!block) {
                    good = false;
                    break;
                }
                std::memset(block, static_cast<int>(t), size);
                good = good && block[size - 1] == t;
                GameHeap::Deallocate(block);
            }
            ok[t] = good ? 1 : 0;
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (std::size_t t = 0; t < ok.size(); ++t) {
        EXPECT_TRUE(ok[t]) << "thread " << t;
    }
}

} // namespace
