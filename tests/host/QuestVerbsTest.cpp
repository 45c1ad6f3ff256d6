// The quest, dialogue and ship verbs: the quests, aliases, topics, infos and ship readings they build,
// and the lines they refuse with the reason.

#include <string>

#include <gtest/gtest.h>

#include "RE/A/AIProcess.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSKeyword.h"
#include "RE/B/BGSRefAlias.h"
#include "RE/E/ExtraAliasInstanceArray.h"
#include "RE/H/HighProcessData.h"
#include "RE/T/TESObjectREFR.h"
#include "RE/T/TESQuest.h"
#include "RE/T/TESTopic.h"
#include "RE/T/TESTopicInfo.h"
#include "SessionRun.h"
#include "sim/Menus.h"
#include "sim/Quests.h"
#include "sim/Ship.h"
#include "sim/World.h"

namespace {

using vpe::test::HostSession;

// Reads the running game's world, so it needs a live HostSession. It returns the base type, and
// the caller casts to the type the scenario line built.
RE::TESForm* Lookup(std::uint32_t a_id)
{
    return sim::World::Get().LookupByID(a_id);
}

// Later lines refer to what earlier ones made: the alias is filled with the actor placed before
// it, and the topic names both the quest and the info. Moving a line up past the one it depends on
// would make the run stop there.
TEST(QuestVerbs, QuestsDialogueAndTheShipHoldWhatTheLinesGive)
{
    HostSession host;
    const auto run = host.Run("actor npc 0xB100\n"
                              "actor place 0xB110 0xB100 process\n"
                              "ref keyword 0xB300\n"
                              "quest add 0xB200 aliases=\"1:Town Guard,2\" locations=3 running\n"
                              "quest fill 0xB200 1 0xB110\n"
                              "dialogue info 0xB310 responses=\"Halt!:0xB300,,Who goes there?\"\n"
                              "dialogue topic 0xB320 quest=0xB200 infos=0,0xB310\n"
                              "dialogue said 0xB110 Who goes there?\n"
                              "ship hud speed=\"12 km/s\" weapon3=\"EM 3\" reverse=true\n");
    ASSERT_TRUE(run.done) << run.err;

    auto* quest = static_cast<RE::TESQuest*>(Lookup(0xB200));
    ASSERT_NE(quest, nullptr);
    const auto aliases = quest->GetAliases();
    // aliases="1:Town Guard,2" gives a named alias 1 and an unnamed alias 2, and locations=3 adds
    // alias 3. The reference aliases come first and the location alias last, which the index
    // checks below depend on.
    ASSERT_EQ(aliases.size(), 3u);
    EXPECT_STREQ(aliases[0]->GetAliasName(), "Town Guard");
    EXPECT_EQ(aliases[1]->GetAliasID(), 2u);
    EXPECT_FALSE(RE::BGSRefAlias::IsKindOf(aliases[2])) << "a location alias";
    // Comparing with a one-element vector shows that the word running started this quest and that
    // no other quest is running.
    EXPECT_EQ(sim::Quests::Get().RunningQuests(), std::vector<RE::TESQuest*>{quest});

    auto* guard = static_cast<RE::Actor*>(Lookup(0xB110));
    EXPECT_EQ(sim::Quests::Get().AliasReference(static_cast<RE::BGSRefAlias*>(aliases[0])), guard);
    // The process option on the actor's line gives it a currentProcess. The said text is kept in
    // that process's high data, so it must exist before the next line reads it.
    ASSERT_NE(guard->currentProcess, nullptr);
    EXPECT_STREQ(guard->currentProcess->high->lastSaidText.c_str(), "Who goes there?");

    auto* topic = static_cast<RE::TESTopic*>(Lookup(0xB320));
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(topic->ownerQuest, quest);
    // The 0 in infos=0,0xB310 keeps its place as a null entry, so the info built above is at index
    // 1.
    ASSERT_EQ(topic->GetTopicInfos().size(), 2u);
    EXPECT_EQ(topic->GetTopicInfos()[0], nullptr);
    // The responses form a linked list in the order given, split at commas. "Halt!:0xB300,,Who
    // goes there?" makes three nodes: a text with the keyword after its colon, an empty one, and a
    // text without a keyword.
    const RE::TESTopicInfo::Response* first = topic->GetTopicInfos()[1]->responses;
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->text.c_str(), "Halt!");
    // Cast to the form base so that both sides of the comparison have the same pointer type.
    EXPECT_EQ(static_cast<RE::TESForm*>(first->faceArchetype), Lookup(0xB300));
    ASSERT_NE(first->next, nullptr);
    EXPECT_EQ(first->next->text.data(), nullptr) << "an empty text holds nothing";
    ASSERT_NE(first->next->next, nullptr);
    EXPECT_STREQ(first->next->next->text.c_str(), "Who goes there?");

    const auto& menus = sim::Menus::Get();
    // ship hud stores each label as a variable of the HUD menu, so the test reads them back by
    // menu and path. The speed and weapon labels are strings, while reverse=true becomes a Bool
    // and not the text "true".
    EXPECT_EQ(menus.GetVariable(sim::Ship::kHudMenu, sim::Ship::kSpeedPath),
              sim::InterfaceValue::ManagedString("12 km/s"));
    EXPECT_EQ(menus.GetVariable(sim::Ship::kHudMenu, sim::Ship::WeaponPath(3)),
              sim::InterfaceValue::ManagedString("EM 3"));
    EXPECT_EQ(menus.GetVariable(sim::Ship::kHudMenu, sim::Ship::kReversePath),
              sim::InterfaceValue::Bool(true));
    EXPECT_FALSE(menus.GetVariable(sim::Ship::kHudMenu, sim::Ship::WeaponPath(1))) << "a label not given";
}

// Covers unknown words, with a suggestion when one is close (fil gives fill), missing arguments,
// unknown options and forms of the wrong type. In the row with locations=3, alias 3 does exist,
// but as a location alias, so filling it with a reference is refused.
TEST(QuestVerbs, LinesItCannotReadOrRunNameTheLineAndWhatWasExpected)
{
    const struct
    {
        std::string lines;
        std::string error;
    } rows[] = {
        {"quest start 0x1\n", "scenario.vpe:1: quest needs add, fill, result or no-running"},
        {"quest fil 0x1\n",
         "scenario.vpe:1: quest needs add, fill, result or no-running (did you mean fill?)"},
        {"quest fill 0xB200 1\n", "scenario.vpe:1: quest fill needs QUEST ALIAS REF|none"},
        {"quest fill 0xB200 1 here\n",
         "scenario.vpe:1: quest fill needs a form ID or none for REF|none, not here"},
        {"quest result 0x1 2\n", "scenario.vpe:1: quest result N does not know 2 (it takes none)"},
        {"quest add 0xB200 locations=3\nquest fill 0xB200 3 0x14\n",
         "scenario.vpe:2: the quest 0xB200 has no reference alias 3"},
        {"quest add 0xB200 aliases=1\nquest fill 0xB200 1 0x7\n", "scenario.vpe:2: form 0x7 is no reference"},
        {"dialogue topic 0xB320 infos=0x9999\n", "scenario.vpe:1: the game has no form 0x9999"},
        {"dialogue topic 0xB320 quest=0x14\n", "scenario.vpe:1: form 0x14 is no quest"},
        {"dialogue info 0xB310 responses=Hi:0x14\n", "scenario.vpe:1: form 0x14 is no keyword"},
        {"dialogue said 0x7 Hello\n", "scenario.vpe:1: form 0x7 is no actor"},
        {"ship hud colour=red\n",
         "scenario.vpe:1: ship hud does not know colour= (it takes speed=TEXT, weapon1=TEXT, weapon2=TEXT, "
         "weapon3=TEXT, reverse=true|false|TEXT)"},
        {"ship on none 0x14\n", "scenario.vpe:1: ship on REF SHIP|none: REF is not a form ID: none"},
        {"ship hud speed=\"12 km/s\n", "scenario.vpe:1: ship: unterminated text"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lines);
        // Each row gets its own game, which lets several rows build quest 0xB200 again without
        // meeting an earlier one.
        HostSession host;
        const auto run = host.Run(row.lines);
        EXPECT_FALSE(run.done);
        EXPECT_EQ(run.err, row.error + "\n");
    }
}

} // namespace
