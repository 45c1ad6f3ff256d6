/*
 * Checks the one-line texts that describe forms and references, the form ID texts and the
 * timestamps. Forms are made in the simulated world with chosen parts, passed to the formatters,
 * and the whole text is compared. A text starts with the object's address and form ID, and the
 * optional parts follow in a fixed order: type, file, name, editor ID. Apart from the timestamp
 * cases, each test also checks either null input or parts that are missing.
 */
#include "Helpers/FormText.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Helpers/CodeBytes.h"
#include "PluginFixture.h"
#include "RE/A/Actor.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESObjectREFR.h"
#include "sim/World.h"
#include "support/TimeZone.h"

namespace {

using vpe::test::PluginTest;

// Replaces the whole text, brackets included, whatever the switches say.
constexpr const char* kNullForm = "!!! ERROR: nullptr form !!!";
constexpr std::uint8_t kWeapon = static_cast<std::uint8_t>(RE::FormType::kWEAP);
// a type code the game's table leaves unnamed
constexpr std::uint8_t kUnnamedType = 0xEE;

class FormText : public PluginTest
{
protected:
    // "[<address> | <form ID as text>"
    static std::string Head(const RE::TESForm* a_form, const std::string& a_id)
    {
        // The address can differ from run to run, so it is taken from the object itself and the
        // tables spell out only what follows the ID.
        return "[" + GetPointerAsHex(a_form) + " | " + a_id;
    }

    sim::World& world_ = sim::World::Get();
};

TEST_F(FormText, NullObjectsGiveTheErrorText)
{
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        EXPECT_EQ(GetFormAsString(nullptr, on, on, on, on), kNullForm);
        EXPECT_EQ(GetReferenceAsString(nullptr, on, on, on), kNullForm);
    }
    // A mixed set of switches as well, so that the null check is not tied to all on or all off.
    EXPECT_EQ(GetFormAsString(nullptr, true, false, true, false), kNullForm);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(FormText, FormPartsFollowTheirSwitchesInOrder)
{
    // File index 1 is shown twice, in decimal and in hexadecimal, as 1|0x1. No editor ID is given,
    // so that part reads {no_edid} instead of being dropped.
    const auto* pistol =
        world_.AddForm({.id = 0x1A2B3, .type = kWeapon, .fullName = "Pistol", .fileIndex = 1});
    const std::string head = Head(pistol, "0001A2B3");
    const struct
    {
        bool type, file, name, editorID;
        const char* tail;
    } rows[] = {
        {false, false, false, false, "]"},
        {true, false, false, false, " | WEAP]"},
        {false, true, false, false, " | 1|0x1]"},
        {false, false, true, false, " | Pistol]"},
        {false, false, false, true, " | {no_edid}]"},
        {true, false, false, true, " | WEAP | {no_edid}]"},
        {true, true, true, true, " | WEAP | 1|0x1 | Pistol | {no_edid}]"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tail);
        EXPECT_EQ(GetFormAsString(pistol, row.type, row.file, row.name, row.editorID), head + row.tail);
    }
    EXPECT_TRUE(Lines().empty());
}

TEST_F(FormText, MissingAndEdgePartsOfAForm)
{
    // A part that is switched on keeps its place even without a value, by way of a text in braces.
    // An empty name or editor ID counts as missing, just like one that was not set. The last row
    // has only the native name, which is used when there is no full name. Form ID 0 gives an empty
    // ID text, so the head ends in a bar and a blank.
    const struct
    {
        sim::FormData data;
        const char* id;
        const char* tail; // all switches on
    } rows[] = {
        {{.id = 0, .type = kUnnamedType, .fileIndex = 0},
         "",
         " | {unknown_type} | 0|0x0 | {unnamed} | {no_edid}]"},
        {{.id = 0x14A, .type = kWeapon, .editorID = "", .fullName = "", .fileIndex = 0xFFFF},
         "0000014A",
         " | WEAP | 65535|0xFFFF | {unnamed} | {no_edid}]"},
        {{.id = 0xFF000801, .type = 4, .editorID = "KwRed", .fileIndex = 254},
         "FF000801",
         " | KYWD | 254|0xFE | {unnamed} | KwRed]"},
        {{.id = 0x77, .type = kWeapon, .gameName = "Native Name", .fileIndex = 3},
         "00000077",
         " | WEAP | 3|0x3 | Native Name | {no_edid}]"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tail);
        const auto* form = world_.AddForm(row.data);
        EXPECT_EQ(GetFormAsString(form, true, true, true, true), Head(form, row.id) + row.tail);
    }
    // With the switches left out, only address and ID appear, which fixes their defaults as off.
    const auto* zero = world_.AddForm({.id = 0, .type = kWeapon});
    EXPECT_EQ(GetFormAsString(zero), Head(zero, "") + "]");
}

TEST_F(FormText, ReferencesShowTheirTypeCodeAndAlwaysAName)
{
    auto* named = world_.AddForm({.id = 0x2000, .type = kWeapon, .fullName = "Pistol"});
    auto* nativeOnly = world_.AddForm({.id = 0x2001, .type = kWeapon, .gameName = "Native"});
    auto* nameless = world_.AddForm({.id = 0x2002, .type = kWeapon});

    // The type is printed as a number for references: 0xEE gives 238. The display name "Lucky"
    // wins over the base form's "Pistol", and the editor ID is the reference's own.
    auto* shown = world_.AddReference(
        named,
        {.id = 0x3000, .type = kUnnamedType, .editorID = "LuckyRef", .fileIndex = 2, .displayName = "Lucky"});
    EXPECT_EQ(GetReferenceAsString(shown, true, true, true),
              Head(shown, "00003000") + " | 238 | 2|0x2 | Lucky | LuckyRef]");
    // The same object through the form routine shows the type by name, so the unnamed code turns
    // into {unknown_type}.
    EXPECT_EQ(GetFormAsString(shown, true), Head(shown, "00003000") + " | {unknown_type}]");

    // A missing or empty display name falls back to the name of the base form, first its full
    // name, then its native one, and last {unnamed}. The name has no switch, so it shows even with
    // all three off.
    const struct
    {
        RE::TESObjectREFR* ref;
        const char* tail; // no switch on
    } rows[] = {
        {world_.AddReference(named, {.id = 0x3001}), " | Pistol]"},
        {world_.AddReference(named, {.id = 0x3002, .displayName = ""}), " | Pistol]"},
        {world_.AddReference(nativeOnly, {.id = 0x3003, .extraDataList = false}), " | Native]"},
        {world_.AddReference(nameless, {.id = 0x3004}), " | {unnamed}]"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tail);
        EXPECT_EQ(GetReferenceAsString(row.ref, false, false, false),
                  Head(row.ref, GetFormIDAsHex(row.ref)) + row.tail);
    }

    RE::Actor* player = world_.Player();
    EXPECT_EQ(GetReferenceAsString(player, true, false, true),
              Head(player, "00000014") + " | 75 | Player | PlayerRef]");
    EXPECT_TRUE(Lines().empty());
}

TEST_F(FormText, NamesWithLineBreaksStayOnOneLine)
{
    // Each line break becomes a backslash and a letter, so "A\r\nB" grows from four characters to
    // six and the text stays on one log line.
    auto* form =
        world_.AddForm({.id = 0x2100, .type = kWeapon, .editorID = "Two\nLines", .fullName = "A\r\nB"});
    EXPECT_EQ(GetFormAsString(form, false, false, true, true),
              Head(form, "00002100") + " | A\\r\\nB | Two\\nLines]");
    auto* ref = world_.AddReference(form, {.id = 0x2101, .editorID = "Ref\r", .displayName = "Shown\nName"});
    EXPECT_EQ(GetReferenceAsString(ref, false, false, true),
              Head(ref, "00002101") + " | Shown\\nName | Ref\\r]");
    EXPECT_TRUE(Lines().empty());
}

TEST_F(FormText, FormIDsAsEightHexDigits)
{
    const struct
    {
        std::uint32_t value;
        const char* text;
    } rows[] = {{0, ""},
                {0x14, "00000014"},
                {0x1A2B3, "0001A2B3"},
                {0xABCDEF01, "ABCDEF01"},
                {0xFFFFFFFF, "FFFFFFFF"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(GetUIntAsHexFormID(row.value), row.text);
    }
    EXPECT_EQ(GetFormIDAsHex(nullptr), "");
    // A form whose ID is 0 gives eight zeros here, while the bare number 0 above gives the empty
    // text. The two routines differ on purpose of the expected values, so neither can simply
    // replace the other.
    EXPECT_EQ(GetFormIDAsHex(world_.AddForm({.id = 0, .type = kWeapon})), "00000000");
    EXPECT_EQ(GetFormIDAsHex(world_.Player()), "00000014");
}

// The local time zone for the scope.
TEST_F(FormText, TimestampsOfAFixedClock)
{
    // The expected texts are in UTC, so the zone is held there until the test ends.
    const vpe::test::ScopedTimeZone utc("UTC");
    const struct
    {
        // The fraction has five digits but holds plain milliseconds padded with zeros: 7 gives
        // 00007 and 999 gives 00999. It is not a decimal fraction of a second.
        std::int64_t millis;
        bool forFileName;
        const char* text;
    } rows[] = {
        {0, false, "1970-01-01 00:00:00.00000"},
        {0, true, "1970-01-01_00-00-00.00000"},
        {999, false, "1970-01-01 00:00:00.00999"},
        {1'798'322'777'123, true, "2026-12-26_22-06-17.00123"},
        {1'798'322'777'007, false, "2026-12-26 22:06:17.00007"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        sim::GameOptions options;
        // The clock is an option of the simulated game, so every row starts the game anew.
        options.wallClockMillis = row.millis;
        StartGame(std::move(options));
        EXPECT_EQ(GetTimestamp(row.forFileName), row.text);
    }
}

} // namespace
