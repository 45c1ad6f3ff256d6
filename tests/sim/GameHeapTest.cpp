// The game heap: memory from the heap region, the alignment asked for, exhaustion, bad input.

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ModuleImage.h"

namespace {

namespace GameHeap = sim::GameHeap;

// True when the whole range lies in the heap region. A block may end exactly at the region's end,
// hence <= for the upper bound. The sum must not wrap, so pass only sizes that were really
// allocated.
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
    // Memory is aligned to 16 even when less is asked, as the rows asking for 1 and 8 show. A
    // request of 0 bytes still gets a real address, which must be freed like any other.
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
    // Sizes run from 1 to 40 and start over, so i = 45 asks for 6 bytes. All 96 blocks are held at
    // once; freeing inside this loop would let the same memory come back and hide an overlap.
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
        // i % 40 is size - 1, the block's last byte. The blocks are read only after all were
        // filled, so a later block laid over either end of an earlier one would have changed its
        // number. The numbers stay below 96 and fit a byte.
        EXPECT_EQ(blocks[i][i % 40], i);
        GameHeap::Deallocate(blocks[i]);
    }
}

TEST(GameHeap, FreedMemoryIsGivenAgain)
{
    // more in total than the heap holds, pooled and larger than any pool block, alignments included
    const std::size_t total = sim::ModuleImage::Get().HeapRegion().size() * 2;
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    const struct
    {
        // The odd 3 and 100 bytes make blocks end off any alignment boundary, so whatever follows
        // them has to be rounded up again.
        std::size_t size;
        std::size_t alignment;
    } rows[] = {{kMiB, 16}, {6 * kMiB, 16}, {5 * kMiB + 3, 4096}, {9 * kMiB + 100, 0x10000}, {64 * kMiB, 16}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.size << " bytes aligned " << row.alignment);
        // given counts the bytes handed out so far, not those held: one block is live at a time.
        // Since the total is twice the region, the loop can finish only if freed memory is used
        // again.
        for (std::size_t given = 0; given < total; given += row.size) {
            auto* memory = static_cast<std::uint8_t*>(GameHeap::Allocate(row.size, row.alignment));
            ASSERT_NE(memory, nullptr) << "after " << (given >> 20) << " MiB";
            ASSERT_TRUE(InHeap(memory, row.size));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(memory) % row.alignment, 0u);
            memory[0] = 1;
            // Writing just the two ends checks that the block is writable there without filling
            // twice the heap's size in every row.
            memory[row.size - 1] = 2;
            GameHeap::Deallocate(memory);
        }
    }
}

TEST(GameHeap, FreedLargeBlockServesTheRequestsItHolds)
{
    // larger than anything the other tests free, so that no other free block holds these requests
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    // After the free below, this pointer serves only as an address to compare with and must not be
    // read through.
    auto* freed = static_cast<std::byte*>(GameHeap::Allocate(128 * kMiB, 16));
    ASSERT_NE(freed, nullptr);
    GameHeap::Deallocate(freed);

    auto* reused = static_cast<std::byte*>(GameHeap::Allocate(100 * kMiB, 16));
    ASSERT_NE(reused, nullptr);
    // Two ranges overlap when each starts before the other ends. This accepts a block cut from
    // anywhere in the freed 128 MiB and does not demand the same start address.
    EXPECT_TRUE(reused < freed + 128 * kMiB && freed < reused + 100 * kMiB)
        << "a request the freed block holds takes its memory";
    // These marks at both ends are read again after the next allocation, to show that it did not
    // write into this block.
    reused[0] = reused[100 * kMiB - 1] = std::byte{0x5A};

    // 256 MiB is twice the block freed above, so neither that block nor the 28 MiB left of it can
    // serve this request.
    auto* larger = static_cast<std::byte*>(GameHeap::Allocate(256 * kMiB, 16));
    ASSERT_NE(larger, nullptr) << "a request no free block holds takes new memory";
    EXPECT_TRUE(InHeap(larger, 256 * kMiB));
    EXPECT_TRUE(larger >= reused + 100 * kMiB || reused >= larger + 256 * kMiB);
    EXPECT_EQ(reused[0], std::byte{0x5A});
    EXPECT_EQ(reused[100 * kMiB - 1], std::byte{0x5A});
    GameHeap::Deallocate(larger);
    GameHeap::Deallocate(reused);
}

TEST(GameHeap, RefusesWhatItCannotGive)
{
    // Each row must fail for its own reason. An alignment of 1 << 30 is a power of two and is
    // refused for its size alone, and SIZE_MAX would wrap to a small number if anything were added
    // to it before the check.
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
    // The switch acts on the one heap all tests share, so it must be turned off again before the
    // test can end. That is why the check in between is an EXPECT: an ASSERT would return early
    // and leave the heap exhausted.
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
    // An address inside a block is not the block's start and has to be ignored, leaving the block
    // valid for the proper release on the next line.
    GameHeap::Deallocate(misaligned + 1);
    GameHeap::Deallocate(misaligned);

    // a large block given back twice is free once: two requests it holds get memory apart
    constexpr std::size_t kLarge = std::size_t{12} << 20;
    // 12 MiB is beyond the pool blocks, so this takes the path for large blocks. If the second
    // release listed the block again, first and second below could get the same memory.
    void* twice = GameHeap::Allocate(kLarge, 16);
    ASSERT_NE(twice, nullptr);
    GameHeap::Deallocate(twice);
    GameHeap::Deallocate(twice);
    auto* first = static_cast<std::byte*>(GameHeap::Allocate(kLarge, 16));
    auto* second = static_cast<std::byte*>(GameHeap::Allocate(kLarge, 16));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first >= second + kLarge || second >= first + kLarge);
    GameHeap::Deallocate(first);
    GameHeap::Deallocate(second);
}

TEST(GameHeap, ServesSeveralThreads)
{
    std::vector<std::thread> threads;
    // Each thread writes its own element. This works with char but not with vector<bool>, which
    // packs neighbouring elements into shared bytes and would make the writes race.
    std::vector<char> ok(8, 0);
    for (std::size_t t = 0; t < ok.size(); ++t) {
        threads.emplace_back([t, &ok] {
            bool good = true;
            for (int i = 0; i < 500; ++i) {
                // Seven sizes in turn, from 16 to 160 bytes in steps of 24.
                const std::size_t size = 16 + (static_cast<std::size_t>(i) % 7) * 24;
                auto* block = static_cast<std::uint8_t*>(GameHeap::Allocate(size, 16));
                if (!block) {
                    good = false;
                    break;
                }
                std::memset(block, static_cast<int>(t), size);
                // Another thread given the same block would have filled it with its own number in
                // the meantime.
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

TEST(GameHeap, ServesLargeBlocksToSeveralThreadsAtOnce)
{
    // each thread holds two blocks at a time, so freed blocks are split, merged and taken concurrently
    std::vector<std::thread> threads;
    std::vector<char> ok(6, 0);
    for (std::size_t t = 0; t < ok.size(); ++t) {
        threads.emplace_back([t, &ok] {
            bool good = true;
            std::uint8_t* held = nullptr;
            std::size_t heldSize = 0;
            for (std::size_t i = 0; i < 60 && good; ++i) {
                // Sizes go from 5 to 10 MiB plus i bytes. For t = 1 and i = 2, (7 + 2) % 6 is 3,
                // which gives 8 MiB and 2 bytes. At equal i the six threads all ask for different
                // sizes.
                const std::size_t size =
                    (std::size_t{5} << 20) + ((t * 7 + i) % 6) * (std::size_t{1} << 20) + i;
                // Alignments run from 16 at i = 0 to 65536 at i = 12 and then start over.
                const std::size_t alignment = std::size_t{16} << (i % 13);
                auto* block = static_cast<std::uint8_t*>(GameHeap::Allocate(size, alignment));
                if (!block || reinterpret_cast<std::uintptr_t>(block) % alignment != 0) {
                    good = false;
                    break;
                }
                block[0] = block[size / 2] = block[size - 1] = static_cast<std::uint8_t>(t);
                if (held) {
                    // The older block is checked only after the new one has been marked, so an
                    // overlap between them at a marked byte shows up here, as does a write by
                    // another thread.
                    good = held[0] == t && held[heldSize / 2] == t && held[heldSize - 1] == t;
                    GameHeap::Deallocate(held);
                }
                held = block;
                heldSize = size;
            }
            // The last block is still held when the loop ends. If the very first allocation
            // failed, held is null, which Deallocate ignores.
            GameHeap::Deallocate(held);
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
