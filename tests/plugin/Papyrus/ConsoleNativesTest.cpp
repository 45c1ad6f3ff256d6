/*
 * Checks that the console natives print to and clear the game's console, and what they return and
 * log when a part is missing. Printing needs only the console object, while clearing goes through
 * the movie of the open Console menu. The tests therefore take away the object for the one, and
 * the menu or its movie root for the other.
 */
#include "Papyrus/ConsoleNatives.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Helpers/Console.h"
#include "NativesFixture.h"
#include "sim/Console.h"
#include "sim/Menus.h"

namespace {

using Console = vpe::test::NativesTest;

TEST_F(Console, GetConsoleLogReadsTheGamesObjectEachCall)
{
    EXPECT_EQ(GetConsoleLog(), sim::Console::Object());
    sim::Console::SetPresent(false);
    // A pointer kept from the first call would still be non-null here.
    EXPECT_EQ(GetConsoleLog(), nullptr);
    sim::Console::SetPresent(true);
    EXPECT_EQ(GetConsoleLog(), sim::Console::Object());
}

TEST_F(Console, PrintsTheTextAsItStands)
{
    // If the text were used as a format string, %s and %n would reach for arguments that were not
    // passed.
    EXPECT_TRUE(Call("PrintToConsoleLog", {Value::String("%s%n%x")}).b);
    EXPECT_TRUE(Call("PrintToConsoleLog", {Value::String("100% done %d")}).b);
    EXPECT_FALSE(Call("PrintToConsoleLog", {Value::String("")}).b);
    EXPECT_EQ(sim::Console::Lines(), (Texts{"%s%n%x", "100% done %d"}));

    sim::Console::SetPresent(false);
    EXPECT_FALSE(Call("PrintToConsoleLog", {Value::String("lost")}).b);
    EXPECT_EQ(sim::Console::Lines().size(), 2u);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(Console, ClearsThroughTheOpenConsolesMovie)
{
    Call("PrintToConsoleLog", {Value::String("line")});
    EXPECT_FALSE(Call("ClearConsoleLog").b);
    EXPECT_EQ(Lines(), (Texts{"[GetMenu] theMenu with sMenuName [Console] is nullptr."}));
    EXPECT_EQ(sim::Console::Lines(), (Texts{"line"}));

    // Drops the line of the failed attempt, so the closing check on an empty log covers only the
    // successful clear.
    log_.Clear();
    ASSERT_NE(sim::Console::OpenMenu(), nullptr);
    EXPECT_TRUE(Call("ClearConsoleLog").b);
    EXPECT_TRUE(sim::Console::Lines().empty());
    const auto calls = sim::Menus::Get().InvokeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].menu, "Console");
    EXPECT_EQ(calls[0].path, sim::Console::kClearHistoryPath);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(Console, ClearFailsWithoutTheConsolesMovieRoot)
{
    // The menu and its movie exist here, so the lookup succeeds and the failure comes one step
    // later, with a different log line and no call into the movie.
    sim::Menus::Get().Open("Console", {.movie = true, .root = false});
    EXPECT_FALSE(Call("ClearConsoleLog").b);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_NE(Lines()[0].find("[GetMenuRoot] theMenu.root couldn't be found"), std::string::npos);
    EXPECT_TRUE(sim::Menus::Get().InvokeCalls().empty());
}

} // namespace
