/*
 * Checks that the natives for opening and closing menus only queue a request, which takes effect
 * once the message queue is processed. The tests set up menu state directly through the sim::Menus
 * singleton, call the natives by name and read the queue back. A request is refused, with nothing
 * queued, for an unlisted name, for a menu already in the wanted state, or when the interface or
 * its queue is absent.
 */
#include "Papyrus/MenuNatives.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Helpers/Menus.h"
#include "NativesFixture.h"
#include "sim/Menus.h"

namespace {

using Message = sim::Menus::QueuedMessage;

class MenuState : public vpe::test::NativesTest
{
protected:
    void TearDown() override
    {
        // Runs after each test of the suite, so refused requests are held to the same rule as
        // accepted ones.
        EXPECT_EQ(menus_.FixedStringsHeld(), 0u) << "a fixed string was not released";
        EXPECT_TRUE(Lines().empty());
        NativesTest::TearDown();
    }

    bool Call(std::string_view a_native, const std::string& a_menu)
    {
        // The qualification is needed: this overload hides the base class's Call, which takes a
        // list of values.
        return NativesTest::Call(a_native, {Value::String(a_menu)}).b;
    }

    sim::Menus& menus_ = sim::Menus::Get();
};

TEST_F(MenuState, EveryKnownMenuOpensAndClosesAtTheNextFrame)
{
    const auto names = GetKnownMenuNames();
    // Stops the test here on a wrong count, because front() and back() below are undefined on an
    // empty list.
    ASSERT_EQ(names.size(), 64u);
    EXPECT_EQ(names.front(), "ArmorCraftingMenu");
    EXPECT_EQ(names.back(), "Workshop_BlueprintMenu");

    for (const auto& name : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Call("OpenMenu", name));
        EXPECT_EQ(menus_.QueuedMessages(), (std::vector<Message>{{name, sim::Menus::kShowMessage}}));
        EXPECT_FALSE(Call("IsMenuOpen", name)) << "the request waits for the interface's frame";
        EXPECT_EQ(menus_.ProcessMessageQueue(), 1u);
        EXPECT_TRUE(Call("IsMenuOpen", name));

        EXPECT_FALSE(Call("OpenMenu", name)) << "already open";
        ASSERT_TRUE(Call("CloseMenu", name));
        EXPECT_EQ(menus_.QueuedMessages(), (std::vector<Message>{{name, sim::Menus::kHideMessage}}));
        EXPECT_TRUE(Call("IsMenuOpen", name));
        menus_.ProcessMessageQueue();
        EXPECT_FALSE(Call("IsMenuOpen", name));
        EXPECT_FALSE(Call("CloseMenu", name)) << "already closed";
        EXPECT_TRUE(menus_.QueuedMessages().empty());
    }
}

TEST_F(MenuState, RefusedNamesQueueNothing)
{
    // Opening directly bypasses the natives, so the queue is still empty when the rows start.
    menus_.Open("InventoryMenu");
    menus_.Open("ModdedMenu");
    const struct
    {
        const char* native;
        const char* menu;
    } rows[] = {
        {"OpenMenu", ""},
        {"CloseMenu", ""},
        {"OpenMenu", "inventorymenu"}, // the list compares case-sensitively
        {"OpenMenu", "InventoryMenu"}, // open already
        {"CloseMenu", "MainMenu"},     // not open
        {"OpenMenu", "ModdedMenu2"},   // not in the list, whatever the game knows
        {"CloseMenu", "ModdedMenu"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.native) + " " + row.menu);
        EXPECT_FALSE(Call(row.native, row.menu));
    }
    EXPECT_TRUE(menus_.QueuedMessages().empty());

    // the test itself takes any name
    EXPECT_TRUE(Call("IsMenuOpen", "ModdedMenu"));
    EXPECT_FALSE(Call("IsMenuOpen", ""));
}

TEST_F(MenuState, NoInterfaceOrNoQueueRefuses)
{
    menus_.Open("InventoryMenu");
    menus_.SetMessageQueuePresent(false);
    // MainMenu is closed and InventoryMenu open, so both requests would otherwise be valid and
    // only the absent queue can refuse them.
    EXPECT_FALSE(Call("OpenMenu", "MainMenu"));
    EXPECT_FALSE(Call("CloseMenu", "InventoryMenu"));

    menus_.SetMessageQueuePresent(true);
    menus_.SetUIPresent(false);
    EXPECT_FALSE(Call("IsMenuOpen", "InventoryMenu"));
    EXPECT_FALSE(Call("OpenMenu", "MainMenu"));
    EXPECT_FALSE(Call("CloseMenu", "InventoryMenu"));
    EXPECT_TRUE(menus_.QueuedMessages().empty());
}

} // namespace
