/*
 * Checks the version natives, the logging switch and the conversion of a file of hexadecimal
 * offsets to relocation IDs. The conversion reports through the log, one line for each non-blank
 * line of the file, and its return value tells only whether the file gave such lines. The tests
 * therefore write small files into the game folder and compare the whole log. They also set the
 * global versions and the logging gates directly, since the natives read them at each call.
 */
#include "Papyrus/CoreNatives.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "Helpers/Globals.h"
#include "Helpers/Logging.h"
#include "NativesFixture.h"
#include "REL/IDDatabase.h"

namespace {

// The natives bound to the game's script machine and called through it.
class CoreNatives : public vpe::test::NativesTest
{
protected:
    // Binary mode keeps the line ends as given; in text mode Windows would write every \n as \r\n
    // and blur the cases the tests tell apart. The temporary stream is closed at the end of its
    // statement, so the file is complete before the path is returned.
    std::string WriteLines(const std::string& a_text)
    {
        const auto path = game_->Folder() / "offsets.txt";
        std::ofstream(path, std::ios::binary) << a_text;
        return path.string();
    }
};

TEST_F(CoreNatives, VersionsAsTextAndDigits)
{
    const struct
    {
        REL::Version version;
        const char* text;
        std::int32_t number;
    } rows[] = {
        {{1, 14, 70, 0}, "1.14.70.0", 114700},
        {{0, 2, 17, 0}, "0.2.17.0", 2170}, // the leading zero digit goes
        {{1, 2, 4095, 15}, "1.2.4095.15", 12409515},
        {{255, 255, 4095, 15}, "255.255.4095.15", -1}, // eleven digits exceed 32 bits
        {{0, 0, 0, 0}, "0.0.0.0", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        SFSEVersion = row.version;
        StarfieldVersion = row.version;
        EXPECT_EQ(Call("GetSFSEVersionAsString").s, row.text);
        EXPECT_EQ(Call("GetSFSEVersionAsInt").i, row.number);
        EXPECT_EQ(Call("GetStarfieldVersionAsString").s, row.text);
        // The lower-case spelling must reach the same native, since Papyrus ignores letter case in
        // function names.
        EXPECT_EQ(Call("getstarfieldversionasint").i, row.number);
    }
    EXPECT_EQ(Call("GetVelmirantePapyrusExtenderVersion").i, 32);
    EXPECT_TRUE(Lines().empty());
}

// The line about turning off has to be logged before the gate closes, and the one about turning on
// after it opens, or neither would get through. Asking for the state already set logs nothing,
// which the rows mark with a null line.
TEST_F(CoreNatives, EnableLoggingSwitchesTheGateAroundItsOwnLines)
{
    const struct
    {
        std::uint8_t before;
        bool on;
        std::uint8_t after;
        const char* line;
    } rows[] = {
        {1, false, 0, "[EnableLogging_Velmirante] logging was requested to be turned off"},
        {1, true, 1, nullptr},
        {0, true, 1, "[EnableLogging_Velmirante] logging was requested to be turned on"},
        {0, false, 0, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(fmt::format("{} {}", row.before, row.on));
        log_.Clear();
        bLogging = row.before;
        bDebugLogging = 1;
        Call("EnableLogging", {sim::Value::Bool(row.on)});
        EXPECT_EQ(bLogging.load(), row.after);
        EXPECT_EQ(bDebugLogging.load(), 1) << "the trace gate is not touched";
        EXPECT_EQ(Lines(), row.line ? std::vector<std::string>{row.line} : std::vector<std::string>{});
    }
}

TEST_F(CoreNatives, ConvertsOffsetsLineByLine)
{
    const auto& entries = REL::IDDatabase::get().entries();
    ASSERT_GE(entries.size(), 2u);
    // two entries whose offsets are apart, to aim between them
    REL::Mapping low{}, high{};
    {
        std::vector<REL::Mapping> byOffset(entries.begin(), entries.end());
        std::sort(byOffset.begin(), byOffset.end(), [](auto a, auto b) { return a.offset < b.offset; });
        for (std::size_t i = 0; i + 1 < byOffset.size(); ++i) {
            // The gap must be at least two, so that low.offset + 1 lies strictly between the two
            // entries. With a gap of one it would be the offset of the upper entry itself.
            if (byOffset[i + 1].offset > byOffset[i].offset + 1) {
                low = byOffset[i];
                high = byOffset[i + 1];
                break;
            }
        }
        // Both mappings start zeroed, so an offset of 0 here means that no gap was found and the
        // cases below would have nothing to aim at.
        ASSERT_NE(high.offset, 0u);
        const auto top = byOffset.back().offset;
        const auto exact = fmt::format("{:X}", low.offset);
        // Positions count from 0 and skip the blank line: the three spellings of the exact offset
        // are 0 to 2, zz is 3, 0 is 4, the offset between entries is 5, 100000000 is 6 and the one
        // beyond the top is 7. As hexadecimal, 100000000 needs 33 bits and does not fit. The space
        // before "a note" matters, since the letter a is itself a hexadecimal digit.
        const auto path =
            WriteLines(fmt::format("0x{0}\r\n{0}\n\n   {0} a note\nzz\n0\n{1:X}\n100000000\n{2:X}\n", exact,
                                   low.offset + 1, top + 1));
        EXPECT_TRUE(Call("ConvertAddressFromFileToRelocationID", {sim::Value::String(path)}).b);
        EXPECT_EQ(
            Lines(),
            (std::vector<std::string>{
                fmt::format("[ConvertAddressFromFileToRelocationID] {}|0x{}", low.id, exact),
                fmt::format("[ConvertAddressFromFileToRelocationID] {}|{}", low.id, exact),
                fmt::format("[ConvertAddressFromFileToRelocationID] {}|   {} a note", low.id, exact),
                "[ConvertAddressFromFileToRelocationID] exception at(3) at line zz",
                "[ConvertAddressFromFileToRelocationID] number == 0 at(4) at line 0",
                // inside a function: the next entry above
                fmt::format("[ConvertAddressFromFileToRelocationID] {}|{:X}", high.id, low.offset + 1),
                "[ConvertAddressFromFileToRelocationID] exception at(6) at line 100000000",
                // beyond the database: reported, and the process goes on
                fmt::format("[ConvertAddressFromFileToRelocationID] exception at(7) at line {:X}", top + 1),
            }));
    }
}

TEST_F(CoreNatives, ConversionLogsEachLineOfTheFileAsOneLine)
{
    // The explicit length of 9 keeps the embedded null character and the text after it; without it
    // the string would end at the 0. The \r before \n belongs to the line end and goes, while the
    // one between the letters stays and is logged escaped, so a file line cannot break a log line
    // in two.
    const auto path = WriteLines(std::string("z\rz\r\n0\0x\n", 9));
    EXPECT_TRUE(Call("ConvertAddressFromFileToRelocationID", {sim::Value::String(path)}).b);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "[ConvertAddressFromFileToRelocationID] exception at(0) at line z\\rz",
                           "[ConvertAddressFromFileToRelocationID] number == 0 at(1) at line 0\\0x",
                       }));
}

TEST_F(CoreNatives, ConversionRefusesFilesWithoutLines)
{
    std::filesystem::create_directories(game_->Folder() / "folder");
    const std::string rows[] = {"", (game_->Folder() / "missing.txt").string(),
                                (game_->Folder() / "folder").string(), WriteLines(""),
                                WriteLines("\n\r\n\n")};
    for (const auto& path : rows) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Call("ConvertAddressFromFileToRelocationID", {sim::Value::String(path)}).b);
    }
    // These failures are told by the return value alone; nothing is logged for them.
    EXPECT_TRUE(Lines().empty());

    bLogging = 0;
    // True although zz converts to nothing and the closed gate hides its error: the result says
    // that the file had a line, not that a conversion worked.
    EXPECT_TRUE(Call("ConvertAddressFromFileToRelocationID", {sim::Value::String(WriteLines("zz\n"))}).b);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(CoreNatives, ZeroLinesKeepTheirPositions)
{
    EXPECT_TRUE(
        Call("ConvertAddressFromFileToRelocationID", {sim::Value::String(WriteLines("0\n\n0x0\n00\n-1\n"))})
            .b);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "[ConvertAddressFromFileToRelocationID] number == 0 at(0) at line 0");
    // 0x0 stands on the third line of the file but is logged at 1, because the blank line before
    // it takes no position.
    EXPECT_EQ(lines[1], "[ConvertAddressFromFileToRelocationID] number == 0 at(1) at line 0x0");
    EXPECT_EQ(lines[2], "[ConvertAddressFromFileToRelocationID] number == 0 at(2) at line 00");
    // -1 reads as 0xFFFFFFFF, above every offset of the game's database
    EXPECT_EQ(lines[3], "[ConvertAddressFromFileToRelocationID] exception at(3) at line -1");
}

} // namespace
