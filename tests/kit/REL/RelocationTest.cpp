#include "REL/Relocation.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <set>

#include <gtest/gtest.h>

#include "OS/OS.h"
#include "SFSE/Interfaces.h"
#include "TestHost.h"

namespace {

using vpe::test::ScopedHost;

const std::size_t kPage = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));

// One page filled with a byte and then given a protection, unmapped at scope end.
class Page
{
public:
    Page(int a_prot, std::uint8_t a_fill)
    {
        void* memory = ::mmap(nullptr, kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory != MAP_FAILED) {
            data_ = static_cast<std::uint8_t*>(memory);
            std::memset(data_, a_fill, kPage);
            ::mprotect(data_, kPage, a_prot);
        }
    }
    ~Page()
    {
        if (data_) {
            ::munmap(data_, kPage);
        }
    }
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    std::uint8_t* data() const { return data_; }
    std::uintptr_t address() const { return reinterpret_cast<std::uintptr_t>(data_); }

private:
    std::uint8_t* data_{nullptr};
};

TEST(RelocationModule, BaseFollowsTheHostAndVersionTheLoader)
{
    ScopedHost host;
    auto& module = REL::Module::get();
    host->moduleBase = 0x140000000;
    EXPECT_EQ(module.base(), 0x140000000u);
    EXPECT_EQ(REL::Offset(0x20).address(), 0x140000020u);
    host->moduleBase = 0;
    EXPECT_EQ(module.base(), 0u);

    EXPECT_EQ(module.version(), REL::kRuntime_1_14_70);
    module.set_runtime_version(SFSE::PackVersion(1, 15, 216, 0));
    EXPECT_EQ(module.version(), REL::Version(1, 15, 216, 0));
    module.set_runtime_version(0);
    EXPECT_EQ(module.version(), REL::kRuntime_1_14_70);
}

TEST(RelocationSafeWrite, WritesUnderChangedProtectionAndRestoresIt)
{
    const struct
    {
        const char* name;
        std::set<unsigned> failCalls;
        bool wantResult;
        bool wantWritten;
        std::uint32_t wantProtection;
    } rows[] = {
        {"both protection calls succeed", {}, true, true, OS::kExecuteRead},
        {"making it writable refused", {1}, false, false, OS::kExecuteRead},
        {"restoring refused", {2}, false, true, OS::kExecuteReadWrite},
    };
    const std::uint8_t bytes[] = {0xE8, 0x01, 0x02, 0x03, 0x04};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScopedHost host;
        Page page(PROT_READ | PROT_EXEC, 0xCC);
        ASSERT_NE(page.data(), nullptr);
        host->failVirtualProtectCalls = row.failCalls;

        EXPECT_EQ(REL::safe_write(page.address() + 16, bytes, sizeof(bytes)), row.wantResult);
        EXPECT_EQ(std::memcmp(page.data() + 16, bytes, sizeof(bytes)) == 0, row.wantWritten);
        EXPECT_EQ(page.data()[15], 0xCC);
        EXPECT_EQ(page.data()[21], 0xCC);
        EXPECT_EQ(OS::QueryProtection(page.data()), row.wantProtection);
    }
}

// As on the game's OS: the protection the first page had is restored over the whole span, so a patch
// that runs from code into read-only data leaves the data page executable and still not writable.
TEST(RelocationSafeWrite, ASpanFromCodeIntoDataTakesTheCodePagesProtection)
{
    ScopedHost host;
    void* memory = ::mmap(nullptr, 2 * kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    auto* code = static_cast<std::uint8_t*>(memory);
    std::memset(code, 0xCC, 2 * kPage);
    ASSERT_EQ(::mprotect(code, kPage, PROT_READ | PROT_EXEC), 0);
    ASSERT_EQ(::mprotect(code + kPage, kPage, PROT_READ), 0);

    const std::uint8_t bytes[] = {0xE9, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
    EXPECT_TRUE(REL::safe_write(reinterpret_cast<std::uintptr_t>(code + kPage - 4), bytes, sizeof(bytes)));
    EXPECT_EQ(std::memcmp(code + kPage - 4, bytes, sizeof(bytes)), 0);
    EXPECT_EQ(OS::QueryProtection(code), OS::kExecuteRead);
    EXPECT_EQ(OS::QueryProtection(code + kPage), OS::kExecuteRead);
    ::munmap(memory, 2 * kPage);
}

TEST(RelocationSafeWrite, RefusesUnmappedMemory)
{
    ScopedHost host;
    const std::uint32_t value = 1;
    EXPECT_FALSE(REL::safe_write(0, value));
    EXPECT_FALSE(REL::safe_write(0x10, value));
}

TEST(RelocationWriteVfunc, ReturnsThePreviousEntryWrittenOrNot)
{
    const struct
    {
        const char* name;
        std::set<unsigned> failCalls;
        bool wantWritten;
    } rows[] = {
        {"written", {}, true},
        {"protection refused", {1}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScopedHost host;
        Page page(PROT_READ | PROT_WRITE, 0);
        ASSERT_NE(page.data(), nullptr);
        const std::uintptr_t slots[] = {0x111, 0x222, 0x333};
        std::memcpy(page.data(), slots, sizeof(slots));
        ASSERT_EQ(::mprotect(page.data(), kPage, PROT_READ), 0);
        host->failVirtualProtectCalls = row.failCalls;

        bool written = !row.wantWritten;
        EXPECT_EQ(REL::write_vfunc(page.address(), 1, 0x999, &written), 0x222u);
        EXPECT_EQ(written, row.wantWritten);
        std::uintptr_t now[3];
        std::memcpy(now, page.data(), sizeof(now));
        EXPECT_EQ(now[0], 0x111u);
        EXPECT_EQ(now[1], row.wantWritten ? 0x999u : 0x222u);
        EXPECT_EQ(now[2], 0x333u);
        EXPECT_EQ(OS::QueryProtection(page.data()), OS::kReadOnly);

        // the same call through a relocation of the table
        EXPECT_EQ(REL::Relocation<>(page.address()).write_vfunc(2, 0x444), 0x333u);
    }
}

TEST(RelocationWriteVfunc, UnreadableTableGivesNothing)
{
    ScopedHost host;
    Page page(PROT_NONE, 0);
    ASSERT_NE(page.data(), nullptr);
    const struct
    {
        const char* name;
        std::uintptr_t vtable;
        std::size_t index;
    } rows[] = {
        {"null table", 0, 0},
        {"inaccessible page", page.address(), 3},
        {"index past the address space", 0x1000, SIZE_MAX / 4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        bool written = true;
        EXPECT_EQ(REL::write_vfunc(row.vtable, row.index, 0x999, &written), 0u);
        EXPECT_FALSE(written);
    }
}

} // namespace
