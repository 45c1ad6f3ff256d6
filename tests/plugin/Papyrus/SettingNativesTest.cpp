/*
 * Runs the setting natives against the simulated collections of sim::Settings: one for game
 * settings, one for INI settings and one for INI preferences. A test fills a collection through
 * Add, calls a native by its script name or a helper such as SetGameSetting directly, and then
 * checks the result, the setting's raw value and the log lines. Writers turn their argument into
 * text and parse that text into the setting, while readers go through the setting's text the other
 * way. Collections, log and logging switch are shared state, so a test that goes through several
 * cases resets or clears them in between.
 */
#include "Papyrus/SettingNatives.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Helpers/Logging.h"
#include "Helpers/Settings.h"
#include "Helpers/Strings.h"
#include "NativesFixture.h"
#include "RE/S/Setting.h"
#include "sim/Settings.h"

namespace {

using sim::SettingCollection;
using vpe::test::NativesTest;

class SettingNatives : public NativesTest
{
protected:
    // Hands back the collection's own setting, so a test can overwrite its raw value before a
    // native runs and read it afterwards. A null result is recorded as a failure but still
    // returned, and callers dereference it unchecked.
    static RE::Setting* Add(SettingCollection a_collection, std::string a_name, sim::SettingValue a_value)
    {
        auto* setting = sim::Settings::Get().Add(a_collection, {std::move(a_name), std::move(a_value)});
        EXPECT_NE(setting, nullptr);
        return setting;
    }
};

// Every row runs against five settings filled with the same bit pattern, so the result shows both
// what was written and which bytes were left alone.
TEST_F(SettingNatives, WritersStoreEveryKindThroughItsText)
{
    // Tested after the table: NaN has no single bit pattern, so the stored value is checked with
    // isnan instead of wantBits.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Float rows expect IEEE-754 bits: 1.5 is 0x3FC00000 and -2.25 is 0xC0100000. The tiny value
    // shows the way through text: 0.0000001 with six decimals is 0.000000, which parses back to 0.
    const struct
    {
        const char* native;
        const char* name;
        Value value;
        // The native's own answer. In the table, false for an existing setting goes with the
        // untouched fill pattern.
        bool want;
        std::uint32_t wantBits; // the value field's low 32 bits afterwards
    } rows[] = {
        {"SetGameSettingFloat", "fJumpHeight", Value::Float(1.5f), true, 0x3FC00000},
        {"SetGameSettingFloat", "fJumpHeight", Value::Float(0.0000001f), true, 0}, // six decimals
        {"SetGameSettingFloat", "fJumpHeight", Value::Float(-2.25f), true, 0xC0100000},
        {"SetGameSettingFloat", "FJUMPHEIGHT", Value::Float(2.0f), true, 0x40000000}, // case ignored
        {"SetGameSettingInt", "iDifficulty", Value::Int(-5), true, 0xFFFFFFFB},
        {"SetGameSettingInt", "iDifficulty", Value::Int(-2147483647 - 1), true, 0x80000000},
        {"SetGameSettingUInt", "uMaxCount", Value::Int(-1), true, 0xFFFFFFFF},
        {"SetGameSettingUInt", "uMaxCount", Value::Int(7), true, 7},
        {"SetGameSettingBool", "bFastTravel", Value::Bool(true), true, 0x55555501}, // one byte written
        {"SetGameSettingBool", "bFastTravel", Value::Bool(false), true, 0x55555500},
        // number to number copies the value's bits as the Part's kinds say
        {"SetGameSettingFloat", "iDifficulty", Value::Float(1.0f), true, 0x3F800000},
        {"SetGameSettingInt", "fJumpHeight", Value::Int(3), true, 3},
        // text and number never mix
        {"SetGameSettingInt", "sPlayerName", Value::Int(3), false, 0x55555555},
        {"SetGameSettingFloat", "sPlayerName", Value::Float(1.0f), false, 0x55555555},
        {"SetGameSettingString", "iDifficulty", Value::String("7"), false, 0x55555555},
        {"SetGameSettingInt", "iMissing", Value::Int(3), false, 0},
        {"SetGameSettingInt", "", Value::Int(3), false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.native) + " " + row.name);
        sim::Settings::Get().Reset();
        RE::Setting* touched = nullptr;
        // Each setting is added with an unsigned 0, sPlayerName included, yet that one refuses
        // numbers. The kind therefore follows the name and not the value it was added with.
        for (const char* name : {"fJumpHeight", "iDifficulty", "uMaxCount", "bFastTravel", "sPlayerName"}) {
            RE::Setting* setting = Add(SettingCollection::kGame, name, 0u);
            // The pattern marks untouched bytes: writing true to bFastTravel changes the lowest
            // byte only and gives 0x55555501. In sPlayerName it is no valid text pointer, so the
            // refused writes must not follow it.
            setting->value.u = 0x55555555;
            // Compared in lower case because the row FJUMPHEIGHT has to lead to the setting
            // fJumpHeight.
            if (ToLowerCopy(name) == ToLowerCopy(row.name)) {
                touched = setting;
            }
        }
        EXPECT_EQ(Call(row.native, {Value::String(row.name), row.value}).b, row.want);
        // Stays null for iMissing and for the empty name, so those rows check the return value
        // only and their wantBits is not looked at.
        if (touched) {
            EXPECT_EQ(touched->value.u, row.wantBits);
        }
    }
    sim::Settings::Get().Reset();
    RE::Setting* setting = Add(SettingCollection::kGame, "fJumpHeight", 1.0f);
    // A false answer does not prove that the setting is unchanged: for NaN the write has already
    // happened.
    EXPECT_FALSE(Call("SetGameSettingFloat", {Value::String("fJumpHeight"), Value::Float(nan)}).b);
    EXPECT_TRUE(std::isnan(setting->value.f)); // stored all the same
    // Speaks for the whole test: mixed kinds, an unknown name, an empty name and NaN are refused
    // without a log line.
    EXPECT_TRUE(Lines().empty());
}

TEST_F(SettingNatives, TextWritesStoreANewCopy)
{
    RE::Setting* setting = Add(SettingCollection::kGame, "sPlayerName", std::string("Old"));
    // Kept to compare and to read after the write. Reading through it later relies on the native
    // not releasing the former text.
    const char* old = setting->value.s;

    EXPECT_TRUE(Call("SetGameSettingString", {Value::String("splayername"), Value::String("Nova Reyes")}).b);
    ASSERT_NE(setting->value.s, nullptr);
    EXPECT_STREQ(setting->value.s, "Nova Reyes");
    EXPECT_NE(setting->value.s, old);
    EXPECT_STREQ(old, "Old"); // the former text is left alone

    // An empty text is stored as a pointer to an empty string, not as null.
    EXPECT_TRUE(Call("SetGameSettingString", {Value::String("sPlayerName"), Value::String("")}).b);
    ASSERT_NE(setting->value.s, nullptr);
    EXPECT_STREQ(setting->value.s, "");
    EXPECT_TRUE(Lines().empty());
}

// Calls SetGameSetting directly with a text and a type, because the numeric natives take numbers
// and could not hand over a text such as "many".
TEST_F(SettingNatives, FailedConversionIsLoggedAndLeavesTheValue)
{
    RE::Setting* setting = Add(SettingCollection::kGame, "iDifficulty", std::int32_t{4});
    EXPECT_FALSE(SetGameSetting("iDifficulty", "many", kSettingInt));
    // 4294967296 is 2^32, one more than a 32-bit unsigned value can hold. It is refused and not
    // wrapped to 0.
    EXPECT_FALSE(SetGameSetting("iDifficulty", "4294967296", kSettingUInt));
    EXPECT_FALSE(SetGameSetting("iDifficulty", "x\r\n", kSettingBool));
    EXPECT_FALSE(SetGameSetting("iDifficulty", "1", 9)); // an unknown type: no line
    EXPECT_EQ(setting->value.i, 4);
    // The lines come in the order of the calls, and each ends with the type number passed: 2 for
    // kSettingInt, 4 for kSettingUInt, 3 for kSettingBool. Line breaks in the value are written as
    // escapes, so one failure stays one line.
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{
                  "[SetGameSetting] exception: sSetting [iDifficulty] sValue [many] iSettingType [2]",
                  "[SetGameSetting] exception: sSetting [iDifficulty] sValue [4294967296] iSettingType [4]",
                  "[SetGameSetting] exception: sSetting [iDifficulty] sValue [x\\r\\n] iSettingType [3]",
              }));

    // Cleared first, so that the empty log below speaks only of the call made with logging off.
    log_.Clear();
    bLogging = 0;
    EXPECT_FALSE(SetGameSetting("iDifficulty", "many", kSettingInt));
    EXPECT_TRUE(Lines().empty());
}

TEST_F(SettingNatives, ReadersParseTheSettingsText)
{
    Add(SettingCollection::kINI, "fTenth", 0.1f);
    Add(SettingCollection::kINI, "fTiny", 0.0000001f);
    Add(SettingCollection::kINI, "iOffset", std::int32_t{-7});
    // Replaces the stored byte with 2. The reader gives false for it, so a nonzero byte is not
    // enough to read as true.
    Add(SettingCollection::kINI, "bTwo", true)->value.b = 2;
    Add(SettingCollection::kINI, "bOne", true);
    Add(SettingCollection::kINI, "uLarge", std::uint32_t{4000000000u});
    Add(SettingCollection::kINI, "sGreeting", std::string("Hello There"));
    // a numeric setting whose bits are no text pointer
    Add(SettingCollection::kINI, "iBits", std::int32_t{0x12345});

    // The value went through decimal text, so it is compared with a small tolerance; the next one
    // must be exactly 0.
    EXPECT_FLOAT_EQ(Call("GetINISettingFloat", {Value::String("fTenth")}).f, 0.1f);
    EXPECT_EQ(Call("GetINISettingFloat", {Value::String("fTiny")}).f, 0.0f);
    EXPECT_EQ(Call("GetINISettingInt", {Value::String("IOFFSET")}).i, -7);
    EXPECT_FALSE(Call("GetINISettingBool", {Value::String("bTwo")}).b);
    EXPECT_TRUE(Call("GetINISettingBool", {Value::String("bOne")}).b);
    // The script value is a signed 32-bit int, so 4000000000 comes back as -294967296 and is cast
    // to unsigned before the comparison.
    EXPECT_EQ(static_cast<std::uint32_t>(Call("GetINISettingUInt", {Value::String("uLarge")}).i),
              4000000000u);
    EXPECT_EQ(Call("GetINISettingString", {Value::String("sgreeting")}).s, "Hello There");
    // the kinds do not mix
    EXPECT_EQ(Call("GetINISettingString", {Value::String("iBits")}).s, "");
    // The 0 is the same answer as for a missing setting or a stored 0, so a script cannot tell
    // these cases apart.
    EXPECT_EQ(Call("GetINISettingInt", {Value::String("sGreeting")}).i, 0);
    // nothing of the name, or no name
    EXPECT_EQ(Call("GetINISettingInt", {Value::String("iMissing")}).i, 0);
    EXPECT_EQ(Call("GetINISettingFloat", {Value::String("")}).f, 0.0f);
    EXPECT_FALSE(Call("GetINISettingBool", {Value::String("bMissing")}).b);
    EXPECT_EQ(Call("GetINISettingString", {Value::String("sMissing")}).s, "");
    EXPECT_TRUE(Lines().empty());
}

// The preferences are a fallback, asked when the INI collection yields no text for the name.
TEST_F(SettingNatives, TheINISettingsWinOverThePreferences)
{
    Add(SettingCollection::kINI, "iSize", std::int32_t{1});
    Add(SettingCollection::kINIPref, "iSize", std::int32_t{2});
    // An empty text counts as no answer, so the reader goes on to the preferences. The stored 0 of
    // iZero becomes the text "0", which is not empty and ends the search.
    Add(SettingCollection::kINI, "sTitle", std::string(""));
    Add(SettingCollection::kINIPref, "sTitle", std::string("from preferences"));
    Add(SettingCollection::kINI, "iZero", std::int32_t{0});
    Add(SettingCollection::kINIPref, "iZero", std::int32_t{5});
    Add(SettingCollection::kINIPref, "fPrefOnly", 2.5f);

    EXPECT_EQ(Call("GetINISettingInt", {Value::String("iSize")}).i, 1);
    EXPECT_EQ(Call("GetINISettingString", {Value::String("sTitle")}).s, "from preferences");
    EXPECT_EQ(Call("GetINISettingInt", {Value::String("iZero")}).i, 0); // "0" is a text, not none
    EXPECT_EQ(Call("GetINISettingFloat", {Value::String("fPrefOnly")}).f, 2.5f);
}

// A text setting can carry a second text, which is read when the first pointer is null. With
// neither, the answer is an empty string.
TEST_F(SettingNatives, TextPointersOfAnINISetting)
{
    auto& settings = sim::Settings::Get();
    sim::SettingData second{"sSecond", std::string("unused")};
    second.nullText = true;
    second.altText = "the second text";
    settings.Add(SettingCollection::kINI, second);
    sim::SettingData neither{"sNeither", std::string("unused")};
    neither.nullText = true;
    settings.Add(SettingCollection::kINI, neither);
    // This entry shares the collection with the other two, so a lookup by name has to cope with a
    // setting that has no name.
    sim::SettingData nameless{"", std::int32_t{3}};
    nameless.nullName = true;
    settings.Add(SettingCollection::kINI, nameless);

    EXPECT_EQ(Call("GetINISettingString", {Value::String("sSecond")}).s, "the second text");
    EXPECT_EQ(Call("GetINISettingString", {Value::String("sNeither")}).s, "");
    EXPECT_EQ(GetINISettingText("sSecond", kSettingString), "the second text");
}

// The native reads sLanguage:General from the INI collection and gives its text to the game's
// language lookup. The simulation records these lookups, which separates a -1 from the game from a
// -1 given without asking it.
TEST_F(SettingNatives, LanguageIndexFromTheINILanguage)
{
    auto& settings = sim::Settings::Get();
    EXPECT_EQ(Call("GetInterfaceLanguageIndex").i, 0); // a new game's "en"
    // The pointer leads to a string literal, which lives as long as the program but must not be
    // written to or freed.
    settings.Find(SettingCollection::kINI, "sLanguage:General")->value.s = const_cast<char*>("DE");
    EXPECT_EQ(Call("GetInterfaceLanguageIndex").i, 3);
    settings.Find(SettingCollection::kINI, "sLanguage:General")->value.s = const_cast<char*>("klingon");
    EXPECT_EQ(Call("GetInterfaceLanguageIndex").i, -1); // the game's own answer
    // The text reaches the game as it stands: "DE" is not lower-cased first.
    EXPECT_EQ(settings.LanguageLookups(), (std::vector<std::string>{"en", "DE", "klingon"}));
    EXPECT_TRUE(Lines().empty());

    const auto missing = std::vector<std::string>{"[GetInterfaceLanguageIndex] sINILanguage is empty"};
    settings.Find(SettingCollection::kINI, "sLanguage:General")->value.s = const_cast<char*>("");
    EXPECT_EQ(Call("GetInterfaceLanguageIndex").i, -1);
    EXPECT_EQ(Lines(), missing);

    // the preferences are not asked
    log_.Clear();
    settings.Remove(SettingCollection::kINI, "sLanguage:General");
    settings.Add(SettingCollection::kINIPref, {"sLanguage:General", std::string("fr")});
    EXPECT_EQ(Call("GetInterfaceLanguageIndex").i, -1);
    EXPECT_EQ(Lines(), missing);
    // Still three: neither the empty text nor the missing setting led to a lookup.
    EXPECT_EQ(settings.LanguageLookups().size(), 3u);

    log_.Clear();
    bLogging = 0;
    EXPECT_EQ(Call("GetInterfaceLanguageIndex").i, -1);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(SettingNatives, MissingCollectionsGiveTheSentinels)
{
    auto& settings = sim::Settings::Get();
    Add(SettingCollection::kGame, "iDifficulty", std::int32_t{2});
    Add(SettingCollection::kINIPref, "iDifficulty", std::int32_t{2});
    // Switched off only after the settings were added, so the sentinels come from the missing
    // collection and not from a missing name.
    settings.SetPresent(SettingCollection::kGame, false);
    settings.SetPresent(SettingCollection::kINI, false);
    settings.SetPresent(SettingCollection::kINIPref, false);

    EXPECT_FALSE(Call("SetGameSettingInt", {Value::String("iDifficulty"), Value::Int(1)}).b);
    EXPECT_EQ(Call("GetINISettingInt", {Value::String("iDifficulty")}).i, 0);
    EXPECT_EQ(Call("GetInterfaceLanguageIndex").i, -1);

    // The INI collection is still absent here, so its absence must not end the search before the
    // preferences are asked.
    settings.SetPresent(SettingCollection::kINIPref, true);
    EXPECT_EQ(Call("GetINISettingInt", {Value::String("iDifficulty")}).i, 2);
}

} // namespace
