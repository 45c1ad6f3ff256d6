#include "Papyrus/QuestNatives.h"

#include <gtest/gtest.h>

#include "NativesFixture.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSRefAlias.h"
#include "RE/T/TESObjectREFR.h"
#include "sim/Quests.h"

namespace {

class Aliases : public vpe::test::NativesTest
{
protected:
    static sim::Quests& Quests() { return sim::Quests::Get(); }
};

TEST_F(Aliases, NameAndIndex)
{
    auto* named = Quests().AddReferenceAlias({.quest = 0x1A2B3, .id = 7, .name = "Companion"});
    auto* unnamed =
        Quests().AddAlias({.quest = 0x1A2B3, .id = 0x7FFFFFFF, .kind = sim::AliasKind::kLocation});
    auto* huge = Quests().AddAlias({.quest = 0x1A2B3, .id = 0x80000000});
    auto* all = Quests().AddAlias({.quest = 0x1A2B3, .id = 0xFFFFFFFF});
    ASSERT_TRUE(named && unnamed && huge && all);

    EXPECT_EQ(Call("GetAliasName", {Value::Alias(named)}).s, "Companion");
    EXPECT_EQ(Call("GetAliasName", {Value::Alias(unnamed)}).s, "");
    EXPECT_EQ(Call("GetAliasName", {Value::Alias(nullptr)}).s, "");

    const struct
    {
        RE::BGSBaseAlias* alias;
        std::int32_t index;
    } rows[] = {{named, 7}, {unnamed, 0x7FFFFFFF}, {huge, -1}, {all, -1}, {nullptr, -1}};
    for (const auto& row : rows) {
        EXPECT_EQ(Call("GetAliasIndex", {Value::Alias(row.alias)}).i, row.index);
    }
}

TEST_F(Aliases, ActorReferenceIsTheHeldActorOnly)
{
    RE::TESForm* npc = World().AddForm({.id = 0x900, .type = 0x32});
    RE::TESForm* box = World().AddForm({.id = 0x901, .type = 0x24});
    RE::Actor* actor = World().AddActor(npc, {.id = 0x910});
    RE::TESObjectREFR* crate = World().AddReference(box, {.id = 0x911});
    auto* alias = Quests().AddReferenceAlias({.quest = 0x1A2B3, .id = 1, .name = "Guard"});
    ASSERT_TRUE(actor && crate && alias);

    EXPECT_EQ(Call("GetActorReference", {Value::Alias(alias)}).form, nullptr) << "the alias holds nothing";
    Quests().SetAliasReference(alias, actor);
    EXPECT_EQ(Call("GetActorReference", {Value::Alias(alias)}).form, actor);
    Quests().SetAliasReference(alias, crate);
    EXPECT_EQ(Call("GetActorReference", {Value::Alias(alias)}).form, nullptr)
        << "a reference that is no actor";
    EXPECT_EQ(Call("GetActorReference", {Value::Alias(nullptr)}).form, nullptr);
}

} // namespace
