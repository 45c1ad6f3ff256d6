#include "Helpers/CodeBytes.h"

#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Helpers/Globals.h"
#include "Helpers/Logging.h"
#include "OS/OS.h"
#include "PluginFixture.h"
#include "RE/IDs.h"

namespace {

using vpe::test::PluginTest;
using Bytes = std::vector<std::uint8_t>;

// A call site in the game's code: "E8 rel32".
std::uintptr_t CallSite()
{
    return RE::ID::PlotRoute::TargetFunc.address() + RE::ID::PlotRoute::TargetFuncCallOffset;
}

class CodeBytes : public PluginTest
{
protected:
    void SetUp() override
    {
        PluginTest::SetUp();
        site_ = CallSite();
        original_ = ReadBytes(site_, 5);
        ASSERT_EQ(original_.size(), 5u);
    }

    void TearDown() override
    {
        bDebugLogging = 0;
        ASSERT_TRUE(WriteBytes(original_, site_));
        PluginTest::TearDown();
    }

    std::uintptr_t site_{0};
    Bytes original_;
};

TEST(HexText, BytesAndAddresses)
{
    EXPECT_EQ(GetByteAsHex(0x05), "5");
    EXPECT_EQ(GetByteAsHex(0x0A), "A");
    EXPECT_EQ(GetByteAsHex(0xE8), "E8");
    EXPECT_EQ(GetByteAsHex(0), "0");
    EXPECT_EQ(GetAddressAsHex(0, false), "");
    EXPECT_EQ(GetAddressAsHex(0, true), "");
    EXPECT_EQ(GetAddressAsHex(0x1A2B, false), "1A2B");
    EXPECT_EQ(GetPointerAsHex(nullptr), "");
    int object = 0;
    EXPECT_EQ(GetPointerAsHex(&object), GetAddressAsHex(reinterpret_cast<std::uintptr_t>(&object), false));
}

TEST_F(CodeBytes, RelativeAddressNamesTheModuleOffset)
{
    EXPECT_EQ(GetAddressAsHex(GameModuleHandle + 0x1A2B, true), "Starfield.exe + 0x1A2B");
    EXPECT_TRUE(Lines().empty());

    EXPECT_EQ(GetAddressAsHex(GameModuleHandle, true), GetAddressAsHex(GameModuleHandle, false));
    EXPECT_EQ(Lines(), std::vector<std::string>{"[GetAddressAsHex] calculated offset <= 0 --> [0]"});
}

TEST_F(CodeBytes, ReadBytesReadsTheSiteInOrder)
{
    EXPECT_EQ(original_[0], 0xE8);
    const auto* code = reinterpret_cast<const std::uint8_t*>(site_);
    EXPECT_EQ(original_, Bytes(code, code + 5));
    EXPECT_EQ(ReadBytes(site_, 0), Bytes{});
    EXPECT_EQ(ReadBytes(site_, -3), Bytes{});
    EXPECT_EQ(ReadBytes(site_, 256), Bytes{});
}

TEST_F(CodeBytes, ReadBytesStopsAtTheFirstByteThatCannotBeRead)
{
    // two pages: the first readable, the second not
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    void* memory = ::mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    auto* bytes = static_cast<std::uint8_t*>(memory);
    bytes[page - 2] = 0xAB;
    bytes[page - 1] = 0xCD;
    ASSERT_EQ(::mprotect(bytes + page, page, PROT_NONE), 0);
    const auto at = reinterpret_cast<std::uintptr_t>(bytes);

    EXPECT_EQ(ReadBytes(at + page - 2, 5), (Bytes{0xAB, 0xCD}));
    EXPECT_EQ(ReadBytes(at + page, 5), Bytes{});
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "[ReadBytes]    (TargetAddress) original Byte at (2) cannot be read.",
                           "[ReadBytes]    (TargetAddress) original Byte at (0) cannot be read.",
                       }));
    ::munmap(memory, 2 * page);
}

TEST_F(CodeBytes, NullAddressIsRefusedWithOneLineWhileLogging)
{
    EXPECT_EQ(ReadBytes(0, 5), Bytes{});
    EXPECT_FALSE(WriteBytes({0x90}, 0));
    EXPECT_FALSE(ReadCompareBytes({0xE8}, 0, false));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[ReadBytes] TargetAddressBytePtr is nullptr",
                                                 "[WriteBytes] TargetAddressBytePtr is nullptr",
                                                 "[ReadCompareBytes] TargetAddressBytePtr is nullptr"}));
    log_.Clear();
    bLogging = 0;
    EXPECT_EQ(ReadBytes(0, 5), Bytes{});
    EXPECT_TRUE(Lines().empty());
}

TEST_F(CodeBytes, EmptyVectorsAreRefused)
{
    EXPECT_FALSE(WriteBytes({}, site_));
    EXPECT_FALSE(ReadCompareBytes({}, site_, false));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[WriteBytes] BytesToWrite.size == 0",
                                                 "[ReadCompareBytes] BytesToCompareWith.size == 0"}));
}

TEST_F(CodeBytes, WriteBytesPatchesReadExecuteCodeAndRestoresItsProtection)
{
    ASSERT_EQ(OS::QueryProtection(reinterpret_cast<void*>(site_)), OS::kExecuteRead);
    bDebugLogging = 1;
    ASSERT_TRUE(WriteBytes({0x90, 0x90, 0x90, 0x90, 0x90}, site_));

    EXPECT_EQ(ReadBytes(site_, 5), Bytes(5, 0x90));
    EXPECT_EQ(OS::QueryProtection(reinterpret_cast<void*>(site_)), OS::kExecuteRead);

    std::vector<std::string> want{
        "[WriteBytes] sizeof(BytesToWrite) is: 5",
        "[WriteBytes] (TargetAddress) bytePtr starting value is [E8]. Proceeding...",
        "[WriteBytes] VirtualProtect init 01.", "[WriteBytes] VirtualProtect complete 01. Proceeding..."};
    for (int i = 0; i < 5; ++i) {
        want.push_back("[WriteBytes]    (TargetAddress) Looping at (" + std::to_string(i) + ")");
        want.push_back("[WriteBytes]    (TargetAddress) original Byte value at (" + std::to_string(i) +
                       ") changed from [" + GetByteAsHex(original_[i]) + "] to new Byte value [90]");
    }
    want.insert(want.end(),
                {"[WriteBytes] VirtualProtect init 02.",
                 "[WriteBytes] VirtualProtect complete 02. Proceeding...", "[WriteBytes] patching done."});
    const auto lines = Lines();
    // the trace of ReadBytes follows the write's
    ASSERT_GE(lines.size(), want.size());
    EXPECT_EQ(
        std::vector<std::string>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(want.size())),
        want);
}

TEST_F(CodeBytes, AFailedProtectionChangeIsReported)
{
    const struct
    {
        unsigned failingCall; // of this game's protection changes
        const char* line;
        bool written;
    } rows[] = {
        {1, "[WriteBytes] VirtualProtect error 01.", false},
        {2, "[WriteBytes] VirtualProtect error 02.", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        sim::GameOptions options;
        options.faults.failVirtualProtectCalls = {row.failingCall};
        StartGame(options);
        EXPECT_FALSE(WriteBytes({0x90, 0x90}, site_));
        EXPECT_EQ(Lines(), std::vector<std::string>{row.line});
        EXPECT_EQ(ReadBytes(site_, 2) == Bytes(2, 0x90), row.written);
        EXPECT_EQ(OS::QueryProtection(reinterpret_cast<void*>(site_)),
                  row.written ? OS::kExecuteReadWrite : OS::kExecuteRead);
        ASSERT_TRUE(WriteBytes(original_, site_));
        // the failed restore left the page writable: give the code back its protection
        std::uint32_t previous = 0;
        ASSERT_TRUE(
            OS::VirtualProtect(reinterpret_cast<void*>(site_), kProtectedSpan, OS::kExecuteRead, &previous));
    }
}

TEST_F(CodeBytes, ReadCompareBytesComparesEveryPosition)
{
    Bytes other = original_;
    other[1] ^= 0xFF;
    EXPECT_TRUE(ReadCompareBytes(original_, site_, false));
    EXPECT_TRUE(Lines().empty());

    EXPECT_FALSE(ReadCompareBytes(other, site_, true));
    EXPECT_TRUE(Lines().empty()) << "quiet mismatches are trace lines";

    EXPECT_FALSE(ReadCompareBytes(other, site_, false));
    EXPECT_EQ(Lines(), std::vector<std::string>{
                           "[ReadCompareBytes]    (TargetAddress) original Byte value at (1) [" +
                           GetByteAsHex(original_[1]) + "] is not equal to byte to compare with [" +
                           GetByteAsHex(other[1]) + "]"});

    log_.Clear();
    bDebugLogging = 1;
    EXPECT_FALSE(ReadCompareBytes(other, site_, true));
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u + 2u * 5u);
    EXPECT_EQ(lines[0],
              "[ReadCompareBytes] scanning bytes starting at address [" + GetAddressAsHex(site_, true) + "]");
    EXPECT_EQ(lines[1], "[ReadCompareBytes] sizeof(BytesToCompareWith) is: 5");
    EXPECT_EQ(lines.back(), "[ReadCompareBytes]    (TargetAddress) original Byte value at (4) [" +
                                GetByteAsHex(original_[4]) + "] is equal to byte to compare with [" +
                                GetByteAsHex(original_[4]) + "]");
}

TEST_F(CodeBytes, MoreBytesThanOneCallHandlesAreRefused)
{
    EXPECT_FALSE(WriteBytes(Bytes(201, 0x90), site_));
    EXPECT_FALSE(ReadCompareBytes(Bytes(256, 0x90), site_, true));
    EXPECT_EQ(ReadBytes(site_, 5), original_);
    EXPECT_EQ(Lines().size(), 2u);
}

} // namespace
