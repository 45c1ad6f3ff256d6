#include "REL/IDDatabase.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DatabaseBytes.h"
#include "OS/OS.h"
#include "REL/Relocation.h"
#include "TestHost.h"
#include "support/TempFolder.h"

namespace {

using vpe::test::Bytes;
using vpe::test::Header;
using vpe::test::ScopedHost;
using vpe::test::TempFolder;

std::optional<REL::Mapping> FindID(const REL::DatabaseFile& a_file, std::uint64_t a_id)
{
    const auto it = std::find_if(a_file.entries.begin(), a_file.entries.end(),
                                 [&](const REL::Mapping& a_entry) { return a_entry.id == a_id; });
    return it == a_file.entries.end() ? std::nullopt : std::optional<REL::Mapping>(*it);
}

std::vector<std::uint8_t> LE(std::uint64_t a_value, std::size_t a_size)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < a_size; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(a_value >> (8 * i)));
    }
    return bytes;
}

TEST(DatabaseFile, DecodesTheHeader)
{
    REL::DatabaseFile file;
    ASSERT_EQ(REL::ParseDatabase(Header(1, REL::Version(1, 14, 70, 0)).entry(7, 0x70).bytes(), file),
              std::nullopt);
    EXPECT_EQ(file.format, 2);
    EXPECT_EQ(file.version, REL::Version(1, 14, 70, 0));
    EXPECT_EQ(file.moduleName, "Starfield.exe");
    EXPECT_EQ(file.pointerSize, 8);
    ASSERT_EQ(file.entries.size(), 1u);
    EXPECT_EQ(file.entries[0].id, 7u);
    EXPECT_EQ(file.entries[0].offset, 0x70u);
}

// Each row is the second of three entries: the first sets ID 1000 and offset 0x1004; the third
// (control 0x11: both + 1) shows that the row's results became the previous values.
TEST(DatabaseFile, DecodesEveryControlCode)
{
    const struct
    {
        const char* name;
        std::uint8_t control;
        std::vector<std::uint8_t> payload;
        std::uint64_t wantID;
        std::uint64_t wantOffset;
    } rows[] = {
        {"ID: read u64", 0x10, LE(5000, 8), 5000, 0x1005},
        {"ID: previous + 1", 0x11, {}, 1001, 0x1005},
        {"ID: previous + u8", 0x12, LE(7, 1), 1007, 0x1005},
        {"ID: previous - u8", 0x13, LE(7, 1), 993, 0x1005},
        {"ID: previous + u16", 0x14, LE(300, 2), 1300, 0x1005},
        {"ID: previous - u16", 0x15, LE(300, 2), 700, 0x1005},
        {"ID: read u16", 0x16, LE(0xBEEF, 2), 0xBEEF, 0x1005},
        {"ID: read u32", 0x17, LE(0x12345678, 4), 0x12345678, 0x1005},
        {"offset: read u64", 0x01, LE(0x5000, 8), 1001, 0x5000},
        {"offset: previous + u8", 0x21, LE(0x10, 1), 1001, 0x1014},
        {"offset: previous - u8", 0x31, LE(0x10, 1), 1001, 0x0FF4},
        {"offset: previous + u16", 0x41, LE(0x300, 2), 1001, 0x1304},
        {"offset: previous - u16", 0x51, LE(0x300, 2), 1001, 0x0D04},
        {"offset: read u16", 0x61, LE(0xBEEF, 2), 1001, 0xBEEF},
        {"offset: read u32", 0x71, LE(0x123456, 4), 1001, 0x123456},
        // scaled: on 0x1004 / 8 = 0x200, the result times 8
        {"scaled: read u64", 0x81, LE(0x10, 8), 1001, 0x80},
        {"scaled: previous + 1", 0x91, {}, 1001, 0x1008},
        {"scaled: previous + u8", 0xA1, LE(3, 1), 1001, 0x1018},
        {"scaled: previous - u8", 0xB1, LE(3, 1), 1001, 0xFE8},
        {"scaled: previous + u16", 0xC1, LE(0x100, 2), 1001, 0x1800},
        {"scaled: previous - u16", 0xD1, LE(0x100, 2), 1001, 0x800},
        {"scaled: read u16", 0xE1, LE(0x10, 2), 1001, 0x80},
        {"scaled: read u32", 0xF1, LE(0x10, 4), 1001, 0x80},
        {"ID and offset from payload in order", 0x27, {0x40, 0x42, 0x0F, 0x00, 0x04}, 1000000, 0x1008},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto bytes = Header(3).entry(1000, 0x1004).put(row.control).raw(row.payload).put<std::uint8_t>(0x11);
        REL::DatabaseFile file;
        ASSERT_EQ(REL::ParseDatabase(bytes.bytes(), file), std::nullopt);
        ASSERT_EQ(file.entries.size(), 3u);
        const auto entry = FindID(file, row.wantID);
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->offset, row.wantOffset);
        const auto next = FindID(file, row.wantID + 1);
        ASSERT_TRUE(next.has_value());
        EXPECT_EQ(next->offset, row.wantOffset + 1);
    }
}

TEST(DatabaseFile, SortsEntriesByIDKeepingTheFileOrderOfEqualIDs)
{
    auto bytes = Header(4).entry(30, 0x300).entry(10, 0x100).entry(20, 0x200).entry(10, 0x999);
    REL::DatabaseFile file;
    ASSERT_EQ(REL::ParseDatabase(bytes.bytes(), file), std::nullopt);
    const std::vector<std::pair<std::uint64_t, std::uint64_t>> want = {
        {10, 0x100}, {10, 0x999}, {20, 0x200}, {30, 0x300}};
    std::vector<std::pair<std::uint64_t, std::uint64_t>> got;
    for (const auto& entry : file.entries) {
        got.emplace_back(entry.id, entry.offset);
    }
    EXPECT_EQ(got, want);
}

TEST(DatabaseFile, NamesWhatIsWrongWithBadInput)
{
    const struct
    {
        const char* name;
        Bytes bytes;
        const char* want;
    } rows[] = {
        {"empty", Bytes{}, "truncated"},
        {"wrong format", Header(0, REL::kRuntime_1_14_70, 5), "format 5"},
        {"cut in the version", Bytes{}.put<std::int32_t>(2).put<std::uint32_t>(1), "version"},
        {"name longer than the data",
         Bytes{}
             .put<std::int32_t>(2)
             .raw(std::vector<std::uint8_t>(16, 0))
             .put<std::uint32_t>(100)
             .text("ab"),
         "module name"},
        {"zero pointer size", Header(0, REL::kRuntime_1_14_70, 2, 0), "pointer size"},
        {"negative count", Header(-1), "negative entry count"},
        {"missing entries", Header(3).entry(1, 1), "entry 1 of 3"},
        {"cut in an ID", Header(1).put<std::uint8_t>(0x00).raw({1, 2, 3}), "ID of entry 0"},
        {"cut in an offset", Header(1).put<std::uint8_t>(0x00).put<std::uint64_t>(1).raw({1, 2}),
         "offset of entry 0"},
        {"cut in a u16 delta", Header(2).entry(1, 1).put<std::uint8_t>(0x14).raw({1}), "ID of entry 1"},
        {"invalid ID code 8", Header(1).put<std::uint8_t>(0x18), "invalid ID code 8"},
        {"invalid ID code 15", Header(1).put<std::uint8_t>(0x0F), "invalid ID code 15"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        REL::DatabaseFile file;
        file.moduleName = "untouched";
        const auto error = REL::ParseDatabase(row.bytes.bytes(), file);
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find(row.want), std::string::npos) << *error;
        EXPECT_EQ(file.moduleName, "untouched");
    }
}

TEST(DatabaseFile, PathNamesTheVersion)
{
    EXPECT_EQ(REL::DatabasePath(REL::kRuntime_1_14_70), "Data\\SFSE\\Plugins\\versionlib-1-14-70-0.bin");
    EXPECT_EQ(REL::DatabasePath(REL::Version(1, 15, 216, 3)),
              "Data\\SFSE\\Plugins\\versionlib-1-15-216-3.bin");
}

// ---- the singleton, loaded from the game folder ----

// A game folder holding a database file at the path for the running version.
class GameFolder
{
public:
    GameFolder()
    {
        host_->workingDirectory = folder_.path();
        host_->removeOnExit.push_back(folder_.path());
    }

    void WriteDatabase(const Bytes& a_bytes) const
    {
        folder_.Write("Data/SFSE/Plugins/versionlib-1-14-70-0.bin", a_bytes.str());
    }

    ScopedHost host_;
    TempFolder folder_;
};

TEST(IDDatabase, ResolvesIDsOfTheGameVersionsFile)
{
    GameFolder game;
    game.host_->moduleBase = 0x7000000000;
    game.WriteDatabase(Header(3).entry(300, 0x30).entry(100, 0x10).entry(200, 0x20));

    const auto& database = REL::IDDatabase::get();
    EXPECT_EQ(database.version(), REL::kRuntime_1_14_70);
    EXPECT_EQ(database.id2offset(200), 0x20u);
    EXPECT_EQ(database.try_id2offset(100), 0x10u);
    EXPECT_EQ(database.try_id2offset(150), std::nullopt);
    EXPECT_EQ(database.try_id2offset(301), std::nullopt);
    EXPECT_EQ(REL::ID(300).address(), 0x7000000030u);
    EXPECT_EQ(REL::ID(300).offset(), 0x30u);

    const REL::database::Offset2ID table;
    ASSERT_EQ(table.entries().size(), 3u);
    EXPECT_EQ(table(0x11), 200u);
}

TEST(IDDatabaseDeathTest, StopsWithAClearReport)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct
    {
        const char* name;
        std::optional<Bytes> file;
        std::function<void()> use;
        const char* want;
    } rows[] = {
        {"missing file", std::nullopt, [] { REL::IDDatabase::get(); },
         "Failed to locate the address library database: .*versionlib-1-14-70-0\\.bin"},
        {"malformed file", Header(0, REL::kRuntime_1_14_70, 5), [] { REL::IDDatabase::get(); },
         "unsupported address library database format 5"},
        {"version mismatch", Header(0, REL::Version(1, 14, 71, 0)), [] { REL::IDDatabase::get(); },
         "Address Library version mismatch.*1\\.14\\.71\\.0.*1\\.14\\.70\\.0"},
        {"absent ID", Header(2).entry(41, 0x41).entry(43, 0x43), [] { REL::IDDatabase::get().id2offset(42); },
         "Failed to find the ID within the address library: 42"},
        {"absent ID through a relocation", Header(1).entry(41, 0x41), [] { (void)REL::ID(7).address(); },
         "Failed to find the ID within the address library: 7"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        GameFolder game;
        if (row.file) {
            game.WriteDatabase(*row.file);
        }
        EXPECT_EXIT(row.use(), testing::ExitedWithCode(1), row.want);
    }
}

// ---- offset to ID ----

TEST(Offset2ID, FindsTheFirstEntryAtOrAboveTheOffset)
{
    const REL::Mapping entries[] = {{10, 0x300}, {20, 0x100}, {30, 0x200}};
    const REL::database::Offset2ID table(entries);
    const struct
    {
        std::uint64_t offset;
        std::uint64_t want;
    } rows[] = {{0, 20}, {0x100, 20}, {0x101, 30}, {0x200, 30}, {0x2FF, 10}, {0x300, 10}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.offset);
        EXPECT_EQ(table(row.offset), row.want);
        EXPECT_EQ(table.find(row.offset), row.want);
    }
    EXPECT_EQ(table.find(0x301), std::nullopt);
    EXPECT_EQ(REL::database::Offset2ID(std::span<const REL::Mapping>{}).find(0), std::nullopt);
    ASSERT_EQ(table.entries().size(), 3u);
    EXPECT_EQ(table.entries()[0].offset, 0x100u);
    EXPECT_EQ(table.entries()[2].offset, 0x300u);
}

TEST(Offset2IDDeathTest, OffsetAboveTheHighestStops)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ScopedHost host;
    const REL::Mapping entries[] = {{10, 0x300}};
    const REL::database::Offset2ID table(entries);
    EXPECT_EXIT(
        table(0x301), testing::ExitedWithCode(1),
        "Failed to find the offset within the database: 0x00000301\nCompiled IDDatabase version: 1.14.70.0");
}

} // namespace
