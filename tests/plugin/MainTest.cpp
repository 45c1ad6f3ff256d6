/*
 * Checks the raw bytes of the plugin's exported version record, then how it answers SFSE's
 * post-data-load message. The message tests start a simulated game with a chosen INI text, hand a
 * message to HandleOnPostDataLoad and read back the log lines and the two logging globals. The
 * game has to start first, because the handler takes its settings from that game's INI.
 */
#include "Main.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "Helpers/Logging.h"
#include "PluginFixture.h"

namespace {

using vpe::test::PluginTest;

TEST(VersionRecord, HoldsTheLoaderFieldsAtTheirOffsets)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&SFSEPlugin_Version);
    // Copying with memcpy reads four bytes at any offset without breaking alignment or aliasing
    // rules.
    const auto word = [&](std::size_t a_offset) {
        std::uint32_t value = 0;
        std::memcpy(&value, bytes + a_offset, sizeof(value));
        return value;
    };
    const auto text = [&](std::size_t a_offset) {
        return std::string(reinterpret_cast<const char*>(bytes + a_offset));
    };
    const auto zeros = [&](std::size_t a_from, std::size_t a_to) {
        for (std::size_t i = a_from; i < a_to; ++i) {
            if (bytes[i] != 0) {
                return false;
            }
        }
        return true;
    };

    // This must hold before the reads below: the last one, word(600), covers bytes 600 to 603,
    // exactly the end of the record.
    ASSERT_EQ(sizeof(SFSEPlugin_Version), 604u);
    EXPECT_EQ(word(0), 1u);
    EXPECT_EQ(word(4), 0x03020000u);
    EXPECT_EQ(text(8), "Velmirante Papyrus Rerezozu - SFSE Plugin by Quirnoveth");
    // The name is 55 characters long, so bytes 63 to 263 must be zero. This catches leftover bytes
    // that text() cannot see, since it stops at the first zero.
    EXPECT_TRUE(zeros(8 + 55, 264));
    EXPECT_EQ(text(264), "Quirnoveth");
    EXPECT_TRUE(zeros(264 + 10, 520));
    EXPECT_EQ(word(520), 2u);
    EXPECT_EQ(word(524), 8u);
    EXPECT_EQ(word(528), 0x010E0460u);
    EXPECT_TRUE(zeros(532, 592));
    EXPECT_EQ(word(592), 0x000200D0u);
    EXPECT_EQ(word(596), 0u);
    EXPECT_EQ(word(600), 0u);
}

class PostDataLoad : public PluginTest
{
protected:
    void Deliver(std::uint32_t a_type)
    {
        SFSE::MessagingMessage message{"SFSE", a_type, 0, nullptr};
        HandleOnPostDataLoad(&message);
    }

    // Passing nullopt stands for a game with no INI at all.
    void StartWithIni(std::optional<std::string> a_ini)
    {
        sim::GameOptions options;
        options.pluginIni = std::move(a_ini);
        StartGame(options);
    }
};

TEST_F(PostDataLoad, LogsInOrderThenAppliesTheSettings)
{
    StartWithIni("[Settings]\nbLogging=1\nbDebugLogging=0\n");
    Deliver(SFSE::kPostDataLoad);
    // The whole vector is compared, so an extra, missing or reordered line fails, and the settings
    // line must follow the registration lines.
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{
                  "[HandleOnPostDataLoad] kPostDataLoad",
                  "[HandleOnPostDataLoad] built event data for 365 native events",
                  "[HandleOnPostDataLoad] registering for events...",
                  "[HandleOnPostDataLoad] registered for 365 native events",
                  "[HandleOnPostDataLoad] settings   --->   INI detected | bLogging [1] | bDebugLogging [0]",
              }));
    EXPECT_EQ(bLogging.load(), 1);
    EXPECT_EQ(bDebugLogging.load(), 0);
}

TEST_F(PostDataLoad, AKeyIsOnOnlyForExactlyOne)
{
    const struct
    {
        const char* ini;
        std::uint8_t logging;
        std::uint8_t debug;
        // True just in the rows where bLogging ends as 1; debug logging alone (second row) does
        // not bring the line out.
        bool settingsLine;
    } rows[] = {
        {"[Settings]\nbLogging=1\nbDebugLogging=1\n", 1, 1, true},
        {"[Settings]\nbLogging=0\nbDebugLogging=1\n", 0, 1, false},
        {"[Settings]\nbLogging=01\nbDebugLogging=true\n", 0, 0, false},
        {"[Settings]\nbLogging=yes\n", 0, 0, false},
        {"[Settings]\nbLogging=1 \nbDebugLogging= 1\n", 1, 1, true}, // blanks are trimmed as Windows does
        {"[Settings]\n", 0, 0, false},
        {"[settings]\nBLOGGING=1\n", 1, 0, true},
        // one pair of quotes is removed, blanks inside them stay; a comment after the value is part of it
        {"[Settings]\nbLogging=\"1\"\nbDebugLogging='1'\n", 1, 1, true},
        {"[Settings]\nbLogging=1 ; on\nbDebugLogging=\"\"1\"\"\n", 0, 0, false},
        {"[Settings]\nbLogging=\" 1\"\nbDebugLogging=\"1\n", 0, 0, false},
        {"[Settings]\n;bLogging=1\n", 0, 0, false},
        // tabs and CR LF ends; the first key of a name wins
        {"[Settings]\r\nbLogging=\t1\t\r\nbDebugLogging=1\r\nbDebugLogging=0\r\n", 1, 1, true},
        {"\xEF\xBB\xBF[Settings]\nbLogging=1\n", 1, 0, true},
        {"", 0, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ini);
        StartWithIni(row.ini);
        Deliver(SFSE::kPostDataLoad);
        EXPECT_EQ(bLogging.load(), row.logging);
        EXPECT_EQ(bDebugLogging.load(), row.debug);
        const auto lines = Lines();
        // Calling back() on an empty vector is undefined, so the row loop stops here if nothing
        // was logged.
        ASSERT_FALSE(lines.empty());
        // A find result of 0 means the line starts with this text; comparing it with the flag also
        // fails a row that logs the line unexpectedly.
        EXPECT_EQ(lines.back().find("[HandleOnPostDataLoad] settings   --->   INI detected") == 0,
                  row.settingsLine);
    }
}

TEST_F(PostDataLoad, MissingIniTurnsLoggingOff)
{
    StartWithIni(std::nullopt);
    Deliver(SFSE::kPostDataLoad);
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().back(), "[HandleOnPostDataLoad] turning off logging");
    EXPECT_EQ(bLogging.load(), 0);
    EXPECT_EQ(bDebugLogging.load(), 0);
}

TEST_F(PostDataLoad, OtherMessagesDoNothing)
{
    StartWithIni(std::nullopt);
    const std::uint32_t types[] = {SFSE::kPostLoad, SFSE::kPostPostLoad, SFSE::kPostPostDataLoad, 99u};
    for (const std::uint32_t type : types) {
        Deliver(type);
    }
    HandleOnPostDataLoad(nullptr);
    EXPECT_TRUE(Lines().empty());
    // With no INI a handled message would have set this to 0, as in the test above, so a value
    // still at 1 shows that none of the five deliveries was acted on.
    EXPECT_EQ(bLogging.load(), 1);
}

} // namespace
