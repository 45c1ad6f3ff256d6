/*
 * Drives the routines that find a game menu, read or write one of its movie's variables, and take
 * fuel numbers from the star map. A test opens a menu in the simulated UI, puts a value under a
 * path, calls the routine, and compares the result, the stored value and the exact log lines.
 * Reading and writing both pass through the menu search, so a failure there shows as a line from
 * the search and then one from its caller. After each test the fixture checks that borrowed values
 * and strings were given back.
 */
#include "Helpers/Menus.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Helpers/CodeBytes.h"
#include "Helpers/Logging.h"
#include "NativesFixture.h"
#include "RE/B/BSScript/IVirtualMachine.h"
#include "RE/I/IMenu.h"
#include "RE/U/UI.h"
#include "sim/Menus.h"
#include "sim/ScriptMachine.h"

namespace sim {

// GoogleTest finds this by the namespace of the argument, so it has to stay in sim. It adds the
// damage flags, without which a whole and a damaged value could print alike in a failed
// comparison.
void PrintTo(const InterfaceValue& a_value, std::ostream* a_out)
{
    *a_out << ToString(a_value) << (a_value.nullData ? " (null data)" : "")
           << (a_value.nullChars ? " (null chars)" : "");
}

} // namespace sim

namespace {

using Texts = std::vector<std::string>;
using sim::InterfaceValue;

// Name and path shared by the tests; OpenWith puts its value under exactly this pair.
constexpr const char* kMenu = "TestMenu";
constexpr const char* kPath = "root1.Menu_mc.value";

// Short form for the expected log texts, using the routine's own address format so that both sides
// agree.
std::string Hex(const void* a_pointer)
{
    return GetPointerAsHex(a_pointer);
}

// A value with a damaged data field.
InterfaceValue Damaged(InterfaceValue a_value, bool a_nullData, bool a_nullChars = false)
{
    a_value.nullData = a_nullData;
    a_value.nullChars = a_nullChars;
    return a_value;
}

// Every test ends with nothing held: each managed value handed out was given back once, and each
// fixed string made for the menu-open test was released.
class Menus : public vpe::test::NativesTest
{
protected:
    // Menus live in one shared object, so whatever an earlier test left there is removed once the
    // base fixture is ready.
    void SetUp() override
    {
        NativesTest::SetUp();
        menus_.Reset();
    }

    // The order matters: the counts are read first, then the menus are reset, and the base fixture
    // goes last. The second check catches the opposite of a leak, a value released that was never
    // lent out.
    void TearDown() override
    {
        EXPECT_EQ(menus_.ManagedValuesHeld(), 0u) << "a managed value was not given back";
        EXPECT_EQ(menus_.UnknownReleases(), 0u) << "a value was given back that the movie never handed out";
        EXPECT_EQ(menus_.FixedStringsHeld(), 0u) << "a fixed string was not released";
        menus_.Reset();
        NativesTest::TearDown();
    }

    // Leaves exactly one open menu with one variable and an empty log, so the lines a test sees
    // come from the routine it calls next. The returned menu belongs to the simulation and is gone
    // for the tests after the next reset.
    RE::IMenu* OpenWith(const InterfaceValue& a_value)
    {
        menus_.Reset();
        RE::IMenu* menu = menus_.Open(kMenu);
        EXPECT_TRUE(menus_.SetVariable(menu, kPath, a_value));
        log_.Clear();
        return menu;
    }

    sim::Menus& menus_ = sim::Menus::Get();
};

// Numbers come out in the usual fixed form with six decimals, so 1.5 reads "1.500000" and 1e20 is
// written out in full. 4000000000 would turn negative if it were read as signed. In the wide text
// the character without a narrow form becomes a single n. Kinds without a text give the empty
// string and an error line.
TEST_F(Menus, ReadsEveryKindOfValueAsText)
{
    // An empty string in the movie gives this line as well, so from the result alone a caller
    // cannot tell it from a kind that has no text.
    const std::string empty = "[GetAS3VariableAsString] returning empty string";
    const struct
    {
        const char* name;
        InterfaceValue value;
        std::string want;
        // Damaged strings give two lines: first which pointer was null, ch for the data and ch2
        // for the characters behind it, then the general line about the empty result.
        Texts lines;
    } rows[] = {
        {"managed string", InterfaceValue::ManagedString("Fuel 12"), "Fuel 12", {}},
        {"unmanaged string", InterfaceValue::String("plain text"), "plain text", {}},
        {"wide string", InterfaceValue::WideString(u"Jump 3"), "Jump 3", {}},
        {"wide character without a narrow form", InterfaceValue::WideString(u"A\u4E2DB"), "AnB", {}},
        {"true", InterfaceValue::Bool(true), "True", {}},
        {"false", InterfaceValue::Bool(false), "False", {}},
        {"negative integer", InterfaceValue::Int(-3), "-3", {}},
        {"unsigned above the signed range", InterfaceValue::UInt(4000000000u), "4000000000", {}},
        {"number", InterfaceValue::Number(1.5), "1.500000", {}},
        {"large number", InterfaceValue::Number(1e20), "100000000000000000000.000000", {}},
        {"object", InterfaceValue::Object(), "", {empty}},
        {"array", InterfaceValue::Array(), "", {empty}},
        {"display object", InterfaceValue::DisplayObject(), "", {empty}},
        {"undefined", InterfaceValue::Undefined(), "", {empty}},
        {"null", InterfaceValue::Null(), "", {empty}},
        {"type word with the high bit", InterfaceValue::Raw(0x83), "", {empty}},
        {"empty string", InterfaceValue::ManagedString(""), "", {empty}},
        {"managed string without data",
         Damaged(InterfaceValue::ManagedString("x"), true),
         "",
         {"[GetAS3VariableAsString] ch is nullptr", empty}},
        {"managed string without characters",
         Damaged(InterfaceValue::ManagedString("x"), false, true),
         "",
         {"[GetAS3VariableAsString] ch2 is nullptr", empty}},
        {"unmanaged string without data",
         Damaged(InterfaceValue::String("x"), true),
         "",
         {"[GetAS3VariableAsString] ch is nullptr", empty}},
        {"wide string without data",
         Damaged(InterfaceValue::WideString(u"x"), true),
         "",
         {"[GetAS3VariableAsString] ch is nullptr", empty}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Opens the menu afresh for each row, so no value or log line is carried over.
        OpenWith(row.value);
        EXPECT_EQ(GetAS3VariableAsString(kMenu, kPath, nullptr), row.want);
        EXPECT_EQ(Lines(), row.lines);
    }
}

// Follows the reader along its steps, menu, root and variable, and stops it at each one. The
// result is the empty string every time; only the log tells which step failed.
TEST_F(Menus, MissingMenuRootOrVariableReadsEmpty)
{
    // Both layers report: the search says that it found nothing, then the reader says that it
    // cannot go on.
    const auto notFound = [](const std::string& a_name) {
        return Texts{"[GetMenu] theMenu with sMenuName [" + a_name + "] is nullptr.",
                     "[GetAS3VariableAsString] theMenu is nullptr for MenuName: " + a_name};
    };
    // Needs the menu's address, which is known only after it was opened. That is why these texts
    // are built by functions and not written into the table.
    const auto noRoot = [](const RE::IMenu* a_menu) {
        return Texts{"[GetMenuRoot] theMenu.root couldn't be found for IMenu at address: " + Hex(a_menu),
                     "[GetAS3VariableAsString] menuRoot is nullptr for IMenu at address: " + Hex(a_menu)};
    };

    // Names the expected log of a row. kNothing is for empty arguments, which are turned away
    // before any search and without a line.
    enum class Want
    {
        kNothing,
        kNotFound,
        kNoRoot,
        kNoVariable,
    };
    const struct
    {
        const char* name;
        std::string menu;
        std::string path;
        // Tells which parts of the menu exist. A missing movie and a missing root end in the same
        // two lines.
        sim::MenuShape shape;
        bool uiPresent;
        Want want;
    } rows[] = {
        {"empty menu name", "", kPath, {}, true, Want::kNothing},
        {"empty path", kMenu, "", {}, true, Want::kNothing},
        {"menu not open", "OtherMenu", kPath, {}, true, Want::kNotFound},
        {"name in another letter case", "testmenu", kPath, {}, true, Want::kNotFound},
        {"menu without a movie", kMenu, kPath, {.movie = false}, true, Want::kNoRoot},
        {"movie without a root", kMenu, kPath, {.root = false}, true, Want::kNoRoot},
        {"missing variable", kMenu, "root1.Menu_mc.nothing", {}, true, Want::kNoVariable},
        {"path with an empty part", kMenu, "root1..value", {}, true, Want::kNoVariable},
        {"no UI", kMenu, kPath, {}, false, Want::kNotFound},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        menus_.Reset();
        // The menu is always opened under kMenu, while the row holds the name that is asked for.
        // "testmenu" therefore fails by its letter case alone.
        RE::IMenu* menu = menus_.Open(kMenu, row.shape);
        menus_.SetVariable(menu, kPath, InterfaceValue::ManagedString("set"));
        // Taken away only after the menu was filled. Without a UI the search reports the menu as
        // not found, the same as for a wrong name.
        menus_.SetUIPresent(row.uiPresent);
        log_.Clear();

        EXPECT_EQ(GetAS3VariableAsString(row.menu, row.path, nullptr), "");
        // Picks the lines for the row; what is left over is kNothing, an empty list.
        const Texts want = row.want == Want::kNotFound ? notFound(row.menu)
                           : row.want == Want::kNoRoot ? noRoot(menu)
                           : row.want == Want::kNoVariable
                               ? Texts{"[GetAS3VariableAsString] bVarFound is false"}
                               : Texts{};
        EXPECT_EQ(Lines(), want);
    }
}

TEST_F(Menus, MenuNamesFromScriptsAreLoggedOnOneLine)
{
    // No such menu is open, so the name goes into both messages. Its line breaks must appear as \r
    // and \n in letters, or one message would spread over several log lines.
    EXPECT_EQ(GetAS3VariableAsString("A\r\nB", kPath, nullptr), "");
    EXPECT_EQ(Lines(), (Texts{"[GetMenu] theMenu with sMenuName [A\\r\\nB] is nullptr.",
                              "[GetAS3VariableAsString] theMenu is nullptr for MenuName: A\\r\\nB"}));
}

TEST_F(Menus, GetMenuTakesTheLastMenuOfTheName)
{
    // Two menus share a name with others between them, and the later one must win. The empty entry
    // has to be skipped, and "HUDMenu2" at the end shows that the last entry is not simply taken.
    RE::IMenu* first = menus_.Open("Console");
    menus_.AddEmptyEntry();
    menus_.Open("HUDMenu");
    RE::IMenu* second = menus_.Open("Console");
    menus_.Open("HUDMenu2");
    // Turned on only after the setup, so that the successful calls leave trace lines to compare.
    bDebugLogging = 1;

    EXPECT_EQ(GetMenu("Console", nullptr), second);
    EXPECT_NE(first, second);
    RE::UI* ui = menus_.UI();
    // Giving the UI in hand finds the same menu as giving null. The trace tells them apart by the
    // UI address, which is empty for null.
    EXPECT_EQ(GetMenu("Console", ui), second);
    EXPECT_EQ(GetMenu("console", nullptr), nullptr) << "names compare case-sensitively";
    // The empty name and the null menu give null without a line, so they are missing from the
    // expected list below.
    EXPECT_EQ(GetMenu("", nullptr), nullptr);
    EXPECT_EQ(GetMenuRoot(nullptr), nullptr);
    const auto* root = GetMenuRoot(second);
    ASSERT_NE(root, nullptr);

    EXPECT_EQ(Lines(),
              (Texts{
                  "[GetMenu] result --> [" + Hex(second) + "] | params: sMenuName [Console], UIPassThru []",
                  "[GetMenu] result --> [" + Hex(second) + "] | params: sMenuName [Console], UIPassThru [" +
                      Hex(ui) + "]",
                  "[GetMenu] theMenu with sMenuName [console] is nullptr.",
                  "[GetMenuRoot] result --> [" + Hex(root) + "] | params: theMenu [" + Hex(second) + "]",
              }));
}

// The new text is converted to the kind that the variable holds at that moment; writing never
// turns a number into a string. The current value is read first, and one that cannot be read, or
// reads as empty, stops the write. That is why a string that is empty in the movie cannot be
// filled, while a filled one can be emptied.
TEST_F(Menus, SetWritesTheKindTheVariableHolds)
{
    // Follows whenever the text does not fit a number kind. If it stands alone, the characters
    // were already refused, as with "0x10" for an int or "1e5" for a number. After an exception
    // line the characters passed but the conversion failed, as with "-", "." or 2147483648, one
    // above the largest int.
    const std::string invalid = "[SetAS3Variable] parameter was invalid for this type";
    const struct
    {
        const char* name;
        // Its kind picks the rules. Strings keep their blanks, while number kinds drop all of
        // them, so " 4 2\t" becomes 42. An int may have a minus sign, an unsigned value may not,
        // and a number may also have a point.
        InterfaceValue before;
        // An int is read up to the first character that cannot belong to it, so "12-3" passes the
        // character check and gives 12.
        std::string newValue;
        // The return value. Where it is false, the stored value must be the same as before.
        bool written;
        // Compared with its kind, not just its text: an unmanaged string turns into a managed one
        // when it is written.
        InterfaceValue after;
        // Kinds without a text are named in a first line, and null goes by the name Unknown. The
        // last line of such rows is the one for an empty output. A wide string without data ends
        // differently, with the line about the type range.
        Texts lines;
    } rows[] = {
        {"int with blanks around and between digits",
         InterfaceValue::Int(7),
         " 4 2\t",
         true,
         InterfaceValue::Int(42),
         {}},
        {"int reads the leading number", InterfaceValue::Int(7), "12-3", true, InterfaceValue::Int(12), {}},
        {"negative int", InterfaceValue::Int(7), "-8", true, InterfaceValue::Int(-8), {}},
        {"lone minus sign",
         InterfaceValue::Int(7),
         "-",
         false,
         InterfaceValue::Int(7),
         {"[SetAS3Variable] std::stoi exception thrown for NewValue: -", invalid}},
        {"empty int",
         InterfaceValue::Int(7),
         " ",
         false,
         InterfaceValue::Int(7),
         {"[SetAS3Variable] std::stoi exception thrown for NewValue: ", invalid}},
        {"int out of range",
         InterfaceValue::Int(7),
         "2147483648",
         false,
         InterfaceValue::Int(7),
         {"[SetAS3Variable] std::stoi exception thrown for NewValue: 2147483648", invalid}},
        {"hexadecimal int", InterfaceValue::Int(7), "0x10", false, InterfaceValue::Int(7), {invalid}},
        {"largest unsigned",
         InterfaceValue::UInt(1),
         "4294967295",
         true,
         InterfaceValue::UInt(4294967295u),
         {}},
        {"unsigned beyond 32 bits",
         InterfaceValue::UInt(1),
         "4294967296",
         false,
         InterfaceValue::UInt(1),
         {"[SetAS3Variable] std::stoul exception thrown for NewValue: 4294967296", invalid}},
        {"negative unsigned", InterfaceValue::UInt(1), "-1", false, InterfaceValue::UInt(1), {invalid}},
        {"number", InterfaceValue::Number(1.0), "-.5", true, InterfaceValue::Number(-0.5), {}},
        {"number with an exponent",
         InterfaceValue::Number(1.0),
         "1e5",
         false,
         InterfaceValue::Number(1.0),
         {invalid}},
        {"lone point",
         InterfaceValue::Number(1.0),
         ".",
         false,
         InterfaceValue::Number(1.0),
         {"[SetAS3Variable] std::stod exception thrown for NewValue: .", invalid}},
        {"managed string keeps blanks",
         InterfaceValue::ManagedString("old"),
         "  new text ",
         true,
         InterfaceValue::ManagedString("  new text "),
         {}},
        {"managed string takes the empty text",
         InterfaceValue::ManagedString("old"),
         "",
         true,
         InterfaceValue::ManagedString(""),
         {}},
        {"unmanaged string becomes the movie's string",
         InterfaceValue::String("old"),
         "x",
         true,
         InterfaceValue::ManagedString("x"),
         {}},
        {"empty string",
         InterfaceValue::ManagedString(""),
         "x",
         false,
         InterfaceValue::ManagedString(""),
         {"[SetAS3Variable] sOutput.size == 0"}},
        {"boolean",
         InterfaceValue::Bool(true),
         "false",
         false,
         InterfaceValue::Bool(true),
         {"[SetAS3Variable] changing bool type is currently not implemented"}},
        {"wide string",
         InterfaceValue::WideString(u"w"),
         "x",
         false,
         InterfaceValue::WideString(u"w"),
         {"[SetAS3Variable] value couldn't be changed"}},
        {"object",
         InterfaceValue::Object(),
         "1",
         false,
         InterfaceValue::Object(),
         {"[SetAS3Variable] type [Object] is not implemented for value change",
          "[SetAS3Variable] sOutput.size == 0"}},
        {"array",
         InterfaceValue::Array(),
         "1",
         false,
         InterfaceValue::Array(),
         {"[SetAS3Variable] type [Array] is not implemented for value change",
          "[SetAS3Variable] sOutput.size == 0"}},
        {"display object",
         InterfaceValue::DisplayObject(),
         "1",
         false,
         InterfaceValue::DisplayObject(),
         {"[SetAS3Variable] type [DisplayObject] is not implemented for value change",
          "[SetAS3Variable] sOutput.size == 0"}},
        {"undefined",
         InterfaceValue::Undefined(),
         "1",
         false,
         InterfaceValue::Undefined(),
         {"[SetAS3Variable] type [Undefined] is not implemented for value change",
          "[SetAS3Variable] sOutput.size == 0"}},
        {"null",
         InterfaceValue::Null(),
         "1",
         false,
         InterfaceValue::Null(),
         {"[SetAS3Variable] type [Unknown] is not implemented for value change",
          "[SetAS3Variable] sOutput.size == 0"}},
        {"managed string without data",
         Damaged(InterfaceValue::ManagedString("x"), true),
         "y",
         false,
         Damaged(InterfaceValue::ManagedString("x"), true),
         {"[SetAS3Variable] ch is nullptr", "[SetAS3Variable] sOutput.size == 0"}},
        {"managed string without characters",
         Damaged(InterfaceValue::ManagedString("x"), false, true),
         "y",
         false,
         Damaged(InterfaceValue::ManagedString("x"), false, true),
         {"[SetAS3Variable] ch2 is nullptr", "[SetAS3Variable] sOutput.size == 0"}},
        {"unmanaged string without data",
         Damaged(InterfaceValue::String("x"), true),
         "y",
         false,
         Damaged(InterfaceValue::String("x"), true),
         {"[SetAS3Variable] ch is nullptr 02", "[SetAS3Variable] sOutput.size == 0"}},
        {"wide string without data",
         Damaged(InterfaceValue::WideString(u"x"), true),
         "y",
         false,
         Damaged(InterfaceValue::WideString(u"x"), true),
         {"[SetAS3Variable] ch is nullptr 03", "[SetAS3Variable] iVarType is out of range"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        OpenWith(row.before);
        EXPECT_EQ(SetAS3Variable(kMenu, kPath, row.newValue, nullptr), row.written);
        // Read from the simulation and not through the reader under test, so a fault common to
        // reading and writing cannot hide.
        EXPECT_EQ(menus_.GetVariable(kMenu, kPath), row.after);
        EXPECT_EQ(Lines(), row.lines);
    }
}

TEST_F(Menus, SetHandsTheMovieOneStickyValueAndReportsARefusal)
{
    OpenWith(InterfaceValue::Int(1));
    // The first write must work, as it gives the value 2 that has to survive the refused one.
    // Without it the rest of the test would say little, hence the assertion.
    ASSERT_TRUE(SetAS3Variable(kMenu, kPath, "2", nullptr));
    // From here the movie answers no to each write, although the value itself is valid. The
    // routine has to pass this on as false and not report success.
    menus_.SetRefusingSets(true);
    EXPECT_FALSE(SetAS3Variable(kMenu, kPath, "3", nullptr));
    EXPECT_EQ(menus_.GetVariable(kMenu, kPath), InterfaceValue::Int(2));
    EXPECT_EQ(Lines(), Texts{"[SetAS3Variable] value couldn't be changed"});

    // The record holds both calls, the refused one included, so the arguments can be checked as
    // the movie got them.
    const auto calls = menus_.SetCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[0].answered);
    EXPECT_FALSE(calls[1].answered);
    // The arguments are fixed as numbers: one element, starting at index 0, with set mode 1. A
    // change to any of them would go unnoticed in the stored value, so they are checked one by
    // one.
    EXPECT_EQ(calls[0].elementKind, 5u);
    EXPECT_EQ(calls[0].path, kPath);
    EXPECT_EQ(calls[0].index, 0u);
    EXPECT_EQ(calls[0].count, 1u);
    EXPECT_EQ(calls[0].setMode, 1u);

    // a warning, not an error, names the kind that cannot change
    OpenWith(InterfaceValue::Object());
    EXPECT_FALSE(SetAS3Variable(kMenu, kPath, "2", nullptr));
    // Takes the full log entries here, since the plain texts carry no level. The order counts too:
    // the warning comes first, then the error about the empty output.
    const auto lines = log_.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, spdlog::level::warn);
    EXPECT_EQ(lines[1].level, spdlog::level::err);
}

TEST_F(Menus, SetRefusesWithoutMenuOrVariableAndIgnoresTheUIGiven)
{
    OpenWith(InterfaceValue::Int(1));
    // Empty arguments are refused before the search and leave no line, so the log is still empty
    // after both calls.
    EXPECT_FALSE(SetAS3Variable(kMenu, "", "2", nullptr));
    EXPECT_FALSE(SetAS3Variable("", kPath, "2", nullptr));
    EXPECT_TRUE(Lines().empty());

    EXPECT_FALSE(SetAS3Variable("OtherMenu", kPath, "2", nullptr));
    // The menu is found this time, so only the variable is reported. The first call fails one step
    // earlier and gives two lines.
    EXPECT_FALSE(SetAS3Variable(kMenu, "root1.none", "2", nullptr));
    EXPECT_EQ(Lines(), (Texts{
                           "[GetMenu] theMenu with sMenuName [OtherMenu] is nullptr.",
                           "[SetAS3Variable] theMenu is nullptr for MenuName: OtherMenu",
                           "[SetAS3Variable] bVarFound is false",
                       }));

    // a UI object without menus: the singleton's menus are used all the same
    RE::UI empty{};
    EXPECT_TRUE(SetAS3Variable(kMenu, kPath, "3", &empty));
    EXPECT_EQ(menus_.GetVariable(kMenu, kPath), InterfaceValue::Int(3));
    // The same empty UI object makes the reader fail, as it searches there and not in the
    // singleton. Passing a UI thus has an effect on reading but none on writing.
    EXPECT_EQ(GetAS3VariableAsString(kMenu, kPath, &empty), "") << "the reader searches the UI it is given";
}

// Writes through one routine and reads through the other. The text may come back in another shape,
// as the value passes through its own kind: blanks vanish from " -17 " and "2.25" returns as
// "2.250000". Strings come back unchanged.
TEST_F(Menus, WrittenValuesReadBack)
{
    const struct
    {
        InterfaceValue before;
        const char* newValue;
        const char* read;
    } rows[] = {
        {InterfaceValue::Int(0), " -17 ", "-17"},
        {InterfaceValue::UInt(0), "3000000000", "3000000000"},
        {InterfaceValue::Number(0.0), "2.25", "2.250000"},
        {InterfaceValue::ManagedString("a"), "Landing zone", "Landing zone"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.newValue);
        OpenWith(row.before);
        ASSERT_TRUE(SetAS3Variable(kMenu, kPath, row.newValue, nullptr));
        EXPECT_EQ(GetAS3VariableAsString(kMenu, kPath, nullptr), row.read);
    }
}

// Leading blanks are skipped and the rest after the number is ignored, so "12.5 LY" gives 12.5.
// Exponents count here, unlike in SetAS3Variable: "1e3x" gives 1000. No number at all gives -1,
// and so does 1e99, which is too large for a float.
TEST_F(Menus, FuelReadersTakeTheLeadingNumberOfTheOpenStarMap)
{
    const struct
    {
        const char* amount;
        const char* data;
        // A real negative amount is passed on as it is, so -2 stays -2. A text of "-1" could not
        // be told from the failure value.
        float wantAmount;
        float wantData;
    } rows[] = {
        {"12.5 LY", "30 LY", 12.5f, 30.0f},
        {"  7", "1e3x", 7.0f, 1000.0f},
        {"LY", "", -1.0f, -1.0f},
        {"-2", "1e99", -2.0f, -1.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.amount);
        menus_.Reset();
        // Sets both texts at once; each reader has to pick its own.
        menus_.OpenStarMap(row.amount, row.data);
        EXPECT_EQ(ReadStarMapFuelAmount(), row.wantAmount);
        EXPECT_EQ(ReadStarMapFuelData(), row.wantData);
    }
}

TEST_F(Menus, FuelReadersGiveMinusOneWithoutTheStarMap)
{
    EXPECT_EQ(ReadStarMapFuelAmount(), -1.0f) << "closed";
    EXPECT_EQ(ReadStarMapFuelData(), -1.0f);
    // The readers ask first whether the menu is open. If they went straight to the search, a
    // closed star map would leave error lines at each call.
    EXPECT_TRUE(Lines().empty()) << "a closed star map is asked about, not searched";

    // The letter case differs, so the open test says yes while the search by exact name finds
    // nothing. The reader has to cope with that and still give -1.
    menus_.Open("galaxystarmapmenu");
    EXPECT_EQ(ReadStarMapFuelData(), -1.0f) << "the game calls it open, the exact name is not";

    menus_.Reset();
    menus_.OpenStarMap();
    // The star map is open and has its texts, so the missing UI is the only reason for the -1
    // below.
    menus_.SetUIPresent(false);
    EXPECT_EQ(ReadStarMapFuelAmount(), -1.0f) << "no UI";
    EXPECT_EQ(ReadStarMapFuelData(), -1.0f);

    menus_.Reset();
    // Opened by name as a plain menu, without the fuel texts. Menu and root are found this time,
    // so the log must hold just the one line about the variable.
    menus_.Open(kStarMapMenuName);
    log_.Clear();
    EXPECT_EQ(ReadStarMapFuelAmount(), -1.0f) << "no fuel meter";
    EXPECT_EQ(Lines(), Texts{"[GetAS3VariableAsString] bVarFound is false"});
}

// Calls the routines as a script would, by name and with script values, to check that arguments
// arrive in the right order and results return as the right type. The natives take no UI argument.
TEST_F(Menus, NativesForwardToTheRoutines)
{
    OpenWith(InterfaceValue::ManagedString("12.5 LY"));
    EXPECT_EQ(sim::ToString(Call("SetAS3Variable",
                                 {Value::String(kMenu), Value::String(kPath), Value::String("8 LY")})),
              "true");
    // Reads what the call before wrote, so the two must keep their order. The quotes belong to the
    // printed form of a script string and not to the value.
    EXPECT_EQ(sim::ToString(Call("GetAS3VariableAsString", {Value::String(kMenu), Value::String(kPath)})),
              "\"8 LY\"");
    // A menu that is not open gives the script an empty string and not None.
    EXPECT_EQ(sim::ToString(Call("GetAS3VariableAsString", {Value::String("NoMenu"), Value::String(kPath)})),
              "\"\"");
}

} // namespace
