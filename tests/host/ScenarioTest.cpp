// The host's call literals: objects named by their numbers, looked up when the call runs.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "RE/A/Actor.h"
#include "RE/B/BGSRefAlias.h"
#include "Scenario.h"
#include "sim/Game.h"
#include "sim/Quests.h"
#include "sim/World.h"
#include "support/TempFolder.h"

namespace {

using Kind = sim::Value::Kind;

// Parsing and lookup are two steps. ParseCall only records the numbers of an object literal, so
// alias:1/4 parses although the game has no such alias; FindObject then searches the running game
// and reports what is missing.
TEST(CallLiterals, ObjectLiteralsNameFormsAndAliasesByTheirNumbers)
{
    // Declared before the game so that it is destroyed after it: the folder outlives the game that
    // uses it.
    vpe::test::TempFolder folder;
    sim::GameOptions options;
    options.folder = folder.path() / "game";
    sim::Game game(options);
    auto* pilot = sim::Quests::Get().AddReferenceAlias({.quest = 0x1A2B3, .id = 3, .name = "Pilot"});
    ASSERT_NE(pilot, nullptr);

    std::string error;
    const auto call =
        host::ParseCall("GetAliasName alias:0x1A2B3/3 [alias:0x1A2B3/3, none] form:0x14 alias:1/4", error);
    ASSERT_TRUE(call) << error;
    ASSERT_EQ(call->args.size(), 4u);
    EXPECT_EQ(call->args[0].value.kind, Kind::kAlias);
    // none takes the type of its neighbours, so the array [alias, none] is an array of aliases.
    EXPECT_EQ(call->args[1].value.elementKind, Kind::kAlias);
    EXPECT_EQ(call->args[2].value.kind, Kind::kForm);

    const auto found = host::FindObject(*call->args[0].object, error);
    ASSERT_TRUE(found) << error;
    EXPECT_EQ(found->alias, pilot);
    // The array's object literals are kept beside its values, at the same index as the element
    // they belong to.
    ASSERT_TRUE(call->args[1].elementObjects[0]);
    EXPECT_EQ(host::FindObject(*call->args[1].elementObjects[0], error)->alias, pilot);
    EXPECT_EQ(host::FindObject(*call->args[2].object, error)->form, sim::World::Get().Player());
    EXPECT_FALSE(host::FindObject(*call->args[3].object, error));
    // The message gives both numbers in hexadecimal, whatever form the literal used: alias:1/4
    // becomes 0x1/0x4.
    EXPECT_EQ(error, "the game has no alias 0x1/0x4");
}

// The count of numbers is checked apart from the numbers themselves: 1/2/3 is refused for its
// count, while 1/x has the right count and is refused for x.
TEST(CallLiterals, MalformedObjectLiteralsAreRefused)
{
    const struct
    {
        const char* text;
        const char* error;
    } rows[] = {
        {"F alias:0x1A2B3", "not a literal: alias: takes 2 numbers (alias:0x1A2B3/3)"},
        {"F alias:1/2/3", "not a literal: alias: takes 2 numbers (alias:0x1A2B3/3)"},
        {"F alias:1/x", "not a 32-bit number: x"},
        {"F form:1/2", "not a literal: form: takes 1 number (form:0x14)"},
        {"F [alias:1/2, form:0x14]", "an array's elements must be of one type"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        std::string error;
        EXPECT_FALSE(host::ParseCall(row.text, error));
        EXPECT_EQ(error, row.error);
    }
}

} // namespace
