/*
 * Checks the table of native event names, from which a manager builds its lower-cased list, along
 * with the lower-casing helper itself. The first test uses a manager of its own, which knows no
 * name until the list is built, so it does not depend on the global registry.
 */
#include "PapyrusEventManager/NativeEventNames.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "Helpers/Strings.h"
#include "PapyrusEventManager/VelmiranteEventManager.h"

namespace {

TEST(NativeEventNames, BuildsTheLowerCasedTableInOrder)
{
    VelmiranteEvents::VelmiranteEventManager manager;
    EXPECT_FALSE(manager.IsKnownEventName("tesloadgameevent"));

    ASSERT_EQ(manager.BuildNativeEventNames(), 365u);
    ASSERT_EQ(manager.BuildNativeEventNames(), 365u) << "a second build replaces the list";
    const auto& names = manager.allEventNames;
    ASSERT_EQ(names.size(), 365u);
    EXPECT_EQ(names.front(), "tesloadgameevent");
    EXPECT_EQ(names[362], "bsinputevent");
    EXPECT_EQ(names[363], "bsinputeventex");
    EXPECT_EQ(names.back(), "onplayerplotroute");

    std::set<std::string> distinct(names.begin(), names.end());
    // A set drops repeats, so equal sizes mean that no two names fold to the same text.
    EXPECT_EQ(distinct.size(), names.size());
    std::size_t longest = 0;
    for (const auto& name : names) {
        EXPECT_EQ(name, ToLowerCopy(name));
        longest = std::max(longest, name.size());
    }
    EXPECT_EQ(longest, std::string("ModelReferenceEffectEvents_ReferenceEffectFinished").size());

    EXPECT_TRUE(manager.IsKnownEventName("onplayerplotroute"));
    EXPECT_FALSE(manager.IsKnownEventName("OnPlayerPlotRoute")) << "the registry compares exactly";
    EXPECT_FALSE(manager.IsKnownEventName(""));
}

TEST(NativeEventNames, FilterableEventsAreKnown)
{
    for (const auto name : VelmiranteEvents::kFilterableEventNames) {
        bool found = false;
        for (const auto known : VelmiranteEvents::kNativeEventNames) {
            // Compares exactly, so a filterable name has to match the table's letter case too.
            found = found || known == name;
        }
        EXPECT_TRUE(found) << name;
    }
}

TEST(ToLowerCopy, ChangesOnlyAsciiCapitals)
{
    EXPECT_EQ(ToLowerCopy("TESLoadGameEvent"), "tesloadgameevent");
    EXPECT_EQ(ToLowerCopy(""), "");
    // Only Z changes here; the two bytes above 0x7F pass through untouched.
    EXPECT_EQ(ToLowerCopy("\xC3\x84_Z9"), "\xC3\x84_z9");
}

} // namespace
