/*
 * Covers the natives that read an actor's spells, effects, factions, sex and template, and those
 * that change perks, packages and templates. A test builds the state in the simulation, calls the
 * native by its script name and checks the answer. CallsMade then shows which game functions were
 * reached and with what arguments. Its records add up over a test, so a later check also counts
 * the calls made before it.
 */
#include "Papyrus/ActorMagicNatives.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Helpers/Globals.h"
#include "NativesFixture.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSKeyword.h"
#include "RE/S/SpellItem.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESNPC.h"
#include "sim/ActorMagic.h"
#include "sim/Actors.h"
#include "sim/DataHandler.h"
#include "sim/References.h"

namespace {

using sim::ActorMagic;
using FormVector = std::vector<RE::TESForm*>;

// The simulation takes a form's type as a plain byte, hence the casts from the enum.
constexpr std::uint8_t kFaction = static_cast<std::uint8_t>(RE::FormType::kFACT);
constexpr std::uint8_t kMagicEffect = static_cast<std::uint8_t>(RE::FormType::kMGEF);
constexpr std::uint8_t kPerk = static_cast<std::uint8_t>(RE::FormType::kPERK);

class ActorMagic_ : public vpe::test::NativesTest
{
protected:
    void SetUp() override
    {
        NativesTest::SetUp();
        player = World().Player();
        // a, b and c share this one NPC, so a change to its base data applies to all three.
        npc = sim::Actors::AddNPC({.form = {.id = 0x900}});
        a = World().AddActor(npc, {.id = 0x910});
        b = World().AddActor(npc, {.id = 0x911});
        c = World().AddActor(npc, {.id = 0x912});
        perk = World().AddForm({.id = 0x920, .type = kPerk});
        keyword = World().AddKeyword(0x921, "NotAPerk");
    }

    FormVector List(std::string_view a_native, RE::TESForm* a_actor)
    {
        const Value result = Call(a_native, {Value::Form(a_actor)});
        EXPECT_EQ(result.kind, Value::Kind::kArray) << a_native;
        FormVector forms;
        for (const auto& element : result.elements) {
            forms.push_back(element.form);
        }
        return forms;
    }
    std::int32_t CallInt(std::string_view a_native, const std::vector<Value>& a_args)
    {
        return Call(a_native, a_args).i;
    }

    RE::Actor* player{nullptr};
    RE::TESNPC* npc{nullptr};
    RE::Actor* a{nullptr};
    RE::Actor* b{nullptr};
    RE::Actor* c{nullptr};
    RE::TESForm* perk{nullptr};
    // A valid form of the wrong type, put where a perk, a magic effect or a faction is expected.
    RE::TESForm* keyword{nullptr};
};

TEST_F(ActorMagic_, SpellsAndEffectsFollowTheActiveEffectsInOrderSkippingNulls)
{
    RE::TESForm* burn = World().AddForm({.id = 0x930, .type = kMagicEffect});
    RE::TESForm* smoke = World().AddForm({.id = 0x931, .type = kMagicEffect});
    RE::TESForm* mend = World().AddForm({.id = 0x932, .type = kMagicEffect});
    RE::TESForm* glow = World().AddForm({.id = 0x933, .type = kMagicEffect});
    // Of the four effect slots, one has no item and one has an item without an effect. Both are
    // skipped, so each use of this spell yields burn and smoke.
    RE::TESForm* fire = ActorMagic::AddSpell(
        {.id = 0x940}, {{.effect = burn}, {.item = false}, {.effect = nullptr}, {.effect = smoke}});
    RE::TESForm* heal = ActorMagic::AddSpell({.id = 0x941}, {{.effect = mend}, {.effect = keyword}});
    // a magic item that is no spell, and a spell the lookup no longer finds: their effects still count
    RE::TESForm* enchantment = ActorMagic::AddSpell({.id = 0x942, .type = 0x15}, {{.effect = glow}});
    RE::TESForm* removed = ActorMagic::AddSpell({.id = 0x943}, {{.effect = glow}});
    World().Delete(removed);

    // The list also holds a null entry and an entry without a spell. GetSpells drops these along
    // with the enchantment and the deleted spell, and keeps the second fire as a repeat.
    ActorMagic::SetActiveEffects(a, {{.spell = fire},
                                     {.entry = false},
                                     {.spell = heal},
                                     {.spell = nullptr},
                                     {.spell = fire},
                                     {.spell = enchantment},
                                     {.spell = removed}});
    EXPECT_EQ(List("GetSpells", a), (FormVector{fire, heal, fire}));
    // the keyword in the effect's place keeps its place as none
    EXPECT_EQ(List("GetMagicEffects", a), (FormVector{burn, smoke, mend, nullptr, burn, smoke, glow, glow}));

    // Three ways to have nothing: a list that is set but empty, an actor whose effects were never
    // set, and none.
    ActorMagic::SetActiveEffects(b, {});
    for (RE::Actor* actor : {b, c, static_cast<RE::Actor*>(nullptr)}) {
        EXPECT_TRUE(List("GetSpells", actor).empty());
        EXPECT_TRUE(List("GetMagicEffects", actor).empty());
    }
}

TEST_F(ActorMagic_, AnActiveEffectListOutsideTheGameHeapIsEmpty)
{
    RE::TESForm* burn = World().AddForm({.id = 0x930, .type = kMagicEffect});
    RE::TESForm* fire = ActorMagic::AddSpell({.id = 0x940}, {{.effect = burn}});
    ActorMagic::SetActiveEffects(a, {{.spell = fire}});
    // The real address is kept so that it can be put back after the rows have overwritten it.
    const auto list = reinterpret_cast<std::uintptr_t>(a->magicTarget.GetActiveEffectList());
    const auto module = static_cast<std::uintptr_t>(GameModuleHandle);
    // These values must be refused by looking at the number alone, since following them could
    // crash: a small one, a large one, two addresses from the game module, and the true list
    // address moved by one byte.
    const std::uintptr_t rows[] = {5000, 10'000'000'000, module, module + 0x1000, list + 1};
    for (const std::uintptr_t value : rows) {
        SCOPED_TRACE(value);
        ActorMagic::SetActiveEffectListValue(a, value);
        EXPECT_TRUE(List("GetSpells", a).empty());
        EXPECT_TRUE(List("GetMagicEffects", a).empty());
    }
    ActorMagic::SetActiveEffectListValue(a, list);
    // With the true address back the spell is found again, so the empty results came from the
    // pointer values and not from a broken setup.
    EXPECT_EQ(List("GetSpells", a), (FormVector{fire}));
}

TEST_F(ActorMagic_, FactionsAreTheDataHandlersFactionsTheActorIsAMemberOf)
{
    RE::TESForm* crew = World().AddForm({.id = 0x950, .type = kFaction});
    RE::TESForm* pirates = World().AddForm({.id = 0x951, .type = kFaction});
    RE::TESForm* traders = World().AddForm({.id = 0x952, .type = kFaction});
    // Rank 0 already counts as membership, while -1 does not. For a this leaves traders and crew.
    ActorMagic::SetFactionRank(a, crew, 0);
    ActorMagic::SetFactionRank(a, pirates, -1);
    ActorMagic::SetFactionRank(a, traders, 3);
    ActorMagic::SetFactionRank(b, pirates, 1);
    // The null and the keyword must be skipped without a membership question. The results follow
    // the order of this list, not the order in which the ranks were set.
    sim::DataHandler::SetForms(kFaction, {traders, nullptr, crew, pirates, keyword});

    EXPECT_EQ(List("GetFactions", a), (FormVector{traders, crew}));
    EXPECT_EQ(List("GetFactions", b), (FormVector{pirates}));
    EXPECT_TRUE(List("GetFactions", c).empty());
    // Three real factions times three actors gives 9. The calls with no actor and with no data
    // handler must not raise it.
    EXPECT_EQ(ActorMagic::CallsMade().factionTest, 9u) << "three factions asked per actor, nothing else";

    EXPECT_TRUE(List("GetFactions", nullptr).empty());
    sim::DataHandler::SetPresent(false);
    EXPECT_TRUE(List("GetFactions", a).empty());
    EXPECT_EQ(ActorMagic::CallsMade().factionTest, 9u);
}

TEST_F(ActorMagic_, PerksAreGivenToThoseWhoLackThemAndTakenFromThoseWhoHaveThem)
{
    ActorMagic::GivePerk(a, perk);
    const auto Perks = [&](std::string_view a_native, const FormVector& a_actors, RE::TESForm* a_perk) {
        return CallInt(a_native, {Forms(a_actors), Value::Form(a_perk)});
    };

    // The result counts perks actually given: a has it already and the null is skipped, so only b
    // adds to it.
    EXPECT_EQ(Perks("AddPerkToAll", {a, nullptr, b}, perk), 1);
    EXPECT_TRUE(ActorMagic::HasPerk(b, perk));
    auto calls = ActorMagic::CallsMade();
    ASSERT_EQ(calls.perks.size(), 1u);
    EXPECT_TRUE(calls.perks[0].add);
    EXPECT_EQ(calls.perks[0].actor, b);
    EXPECT_EQ(calls.perks[0].argument, 0u) << "given without a notification";

    EXPECT_EQ(Perks("RemovePerkFromAll", {c}, perk), 0);
    // b and a lose the perk, c never had it and the null is skipped, which gives 2. With the
    // earlier add for b, the record then holds three calls.
    EXPECT_EQ(Perks("RemovePerkFromAll", {b, nullptr, c, a}, perk), 2);
    EXPECT_FALSE(ActorMagic::HasPerk(a, perk));
    EXPECT_FALSE(ActorMagic::HasPerk(b, perk));
    calls = ActorMagic::CallsMade();
    ASSERT_EQ(calls.perks.size(), 3u);
    EXPECT_EQ(calls.perks[1].actor, b);
    EXPECT_EQ(calls.perks[2].actor, a);
    EXPECT_FALSE(calls.perks[2].add);
    // Pins the argument passed on removal; giving a perk passes 0 instead.
    EXPECT_EQ(calls.perks[2].argument, 5u);

    const struct
    {
        const char* native;
        FormVector actors;
        RE::TESForm* perk;
        std::int32_t expected;
    } rows[] = {
        {"AddPerkToAll", {a}, nullptr, -1},
        {"RemovePerkFromAll", {a}, nullptr, -1},
        {"AddPerkToAll", {}, perk, -1},
        {"RemovePerkFromAll", {}, perk, -1},
        {"AddPerkToAll", {a}, keyword, -1},
        {"AddPerkToAll", {nullptr, nullptr}, perk, 0},
        {"RemovePerkFromAll", {nullptr}, perk, 0},
    };
    // Taken before the rows because the calls above have already asked; the rows must leave it
    // unchanged.
    const std::size_t asked = ActorMagic::CallsMade().hasPerk;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.native);
        EXPECT_EQ(Perks(row.native, row.actors, row.perk), row.expected);
    }
    EXPECT_EQ(ActorMagic::CallsMade().hasPerk, asked) << "nothing asked without actors or a perk";
    EXPECT_EQ(ActorMagic::CallsMade().perks.size(), 3u);
}

TEST_F(ActorMagic_, PackagesAreEvaluatedForEveryListedActorButThePlayer)
{
    EXPECT_EQ(CallInt("EvaluatePackageForAll", {Forms({}), Value::Bool(true)}), -1);
    EXPECT_EQ(CallInt("EvaluatePackageForAll", {Forms({player}), Value::Bool(true)}), 0);
    EXPECT_TRUE(ActorMagic::CallsMade().packages.empty());

    // a is listed twice and evaluated twice, while the null and the player are skipped, so five
    // entries give 3.
    EXPECT_EQ(CallInt("EvaluatePackageForAll", {Forms({a, nullptr, player, b, a}), Value::Bool(true)}), 3);
    EXPECT_EQ(CallInt("EvaluatePackageForAll", {Forms({c}), Value::Bool(false)}), 1);
    const auto calls = ActorMagic::CallsMade().packages;
    ASSERT_EQ(calls.size(), 4u);
    const RE::Actor* order[] = {a, b, a, c};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].actor, order[i]);
        EXPECT_EQ(calls[i].zero, 0u);
        // The script's Bool reaches the game unchanged: true for the first three calls, false for
        // the one on c.
        EXPECT_EQ(calls[i].resetAI, i < 3);
    }
}

TEST_F(ActorMagic_, SexAndAppearanceComeFromTheNPCOrItsTemplate)
{
    RE::TESNPC* female = sim::Actors::AddNPC({.form = {.id = 0x960}, .baseFlags = 0x3});
    // Its own flags are 0, so the 1 expected from GetSex can only come from the template.
    RE::TESNPC* templated =
        sim::Actors::AddNPC({.form = {.id = 0x961}, .baseFlags = 0, .templateNPC = female});
    RE::TESNPC* male = sim::Actors::AddNPC({.form = {.id = 0x962}, .baseFlags = 0x2});
    RE::TESForm* crate = World().AddForm({.id = 0x963, .type = 0x24});
    // a template that is no NPC (a leveled list, say) has no NPC fields to read
    auto* listed = static_cast<RE::TESNPC*>(World().AddForm({.id = 0x964, .type = 0x2D}));
    RE::TESNPC* fromList = sim::Actors::AddNPC({.form = {.id = 0x965}, .templateNPC = listed});
    // Makes an actor on the given base; a_list false leaves it without any extra data list, which
    // is not the same as an empty one.
    const auto Actor = [&](std::uint32_t a_id, RE::TESForm* a_base, std::vector<sim::ExtraData> a_extra = {},
                           bool a_list = true) {
        return World().AddActor(a_base, {.id = a_id, .extraDataList = a_list, .extra = std::move(a_extra)});
    };
    const struct
    {
        const char* what;
        RE::Actor* actor;
        std::int32_t sex;
        // Without leveled data naming a template, the source is the actor's own NPC. With it, the
        // source is that NPC's template, so the male row gives none: the extra data names an NPC,
        // but male has no template.
        RE::TESForm* source;
    } rows[] = {
        {"female", Actor(0x970, female), 1, female},
        {"template's sex", Actor(0x971, templated), 1, templated},
        {"male", Actor(0x972, male), 0, male},
        {"no extra data", Actor(0x973, templated, {}, false), 1, templated},
        {"leveled, template in use", Actor(0x974, templated, {sim::extra::LeveledActor(female)}), 1, female},
        {"leveled, no template", Actor(0x975, male, {sim::extra::LeveledActor(male)}), 0, nullptr},
        {"leveled, none in use", Actor(0x976, templated, {sim::extra::LeveledActor(nullptr)}), 1, templated},
        {"leveled, template no NPC", Actor(0x978, fromList, {sim::extra::LeveledActor(listed)}), -1, nullptr},
        {"base not an NPC", Actor(0x977, crate), -1, nullptr},
        {"none", nullptr, -1, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(CallInt("GetSex", {Value::Form(row.actor)}), row.sex);
        EXPECT_EQ(Call("GetAppearanceSource", {Value::Form(row.actor)}).form, row.source);
    }
    const auto lookups = World().ExtraDataLookupCount();
    // The seven are the rows with an NPC base and a list. The row without a list, the crate base
    // and none add nothing, and although both natives run on each row, only one lookup is made.
    EXPECT_EQ(lookups.total, 7u) << "one lookup per NPC actor with a list";
    // Equal counts mean that each lookup was made while the read lock was held.
    EXPECT_EQ(lookups.underReadLock, lookups.total);
}

TEST_F(ActorMagic_, LeveledCharacterModifierAsksTheGameWithTheExtraDataList)
{
    RE::Actor* bare = World().AddActor(npc, {.id = 0x980, .extraDataList = false});
    ActorMagic::SetLeveledModifier(a, 2);
    // None answers 4 and an actor without an extra data list answers -1, in both cases without a
    // call to the game.
    EXPECT_EQ(CallInt("GetLeveledCharacterModifier", {Value::Form(nullptr)}), 4);
    EXPECT_EQ(CallInt("GetLeveledCharacterModifier", {Value::Form(bare)}), -1);
    EXPECT_TRUE(ActorMagic::CallsMade().modifiers.empty());
    EXPECT_EQ(CallInt("GetLeveledCharacterModifier", {Value::Form(a)}), 2);
    EXPECT_EQ(CallInt("GetLeveledCharacterModifier", {Value::Form(b)}), 0);
    // The recorded pointers are the actors' own lists, in call order, so a copied or swapped list
    // would fail.
    EXPECT_EQ(ActorMagic::CallsMade().modifiers,
              (std::vector<const RE::ExtraDataList*>{a->extraList, b->extraList}));
}

TEST_F(ActorMagic_, ATemplateIsAppliedOnlyWhenTheGameCalculatedIt)
{
    // Only b can be calculated, so for a the game is asked but nothing may be applied.
    ActorMagic::SetTemplateCalculable(b);
    EXPECT_FALSE(Call("CalculateTemplateForLeveledActor", {Value::Form(nullptr)}).b);
    EXPECT_FALSE(Call("CalculateTemplateForLeveledActor", {Value::Form(a)}).b);
    EXPECT_TRUE(ActorMagic::CallsMade().applied.empty());
    EXPECT_TRUE(Call("CalculateTemplateForLeveledActor", {Value::Form(b)}).b);
    const auto calls = ActorMagic::CallsMade();
    // The two requests are for a and b; none never reaches the game, which is why b sits at index
    // 1.
    ASSERT_EQ(calls.templates.size(), 2u);
    EXPECT_EQ(calls.templates[1].actor, b);
    EXPECT_EQ(calls.templates[1].flags, 0xFFFFFFFFu);
    EXPECT_EQ(calls.templates[1].zero, 0u);
    EXPECT_EQ(calls.applied, (std::vector<const RE::Actor*>{b}));
}

TEST_F(ActorMagic_, UsesLeveledTemplateAsksTheNPCsBaseDataWithTheFlagUnchanged)
{
    // An actor whose base is no NPC has no NPC base data to ask about, so the answer is false
    // without a call.
    RE::Actor* crate = World().AddActor(World().AddForm({.id = 0x990, .type = 0x24}), {.id = 0x991});
    sim::ActorMagic::SetTemplateFlags(npc, 0x4);
    const struct
    {
        RE::Actor* actor;
        std::int32_t flag;
        // npc has flag 0x4, so 0x4 matches and 0x2 does not. -1 has every bit set and therefore
        // matches too.
        bool expected;
    } rows[] = {{a, 0x4, true}, {a, 0x2, false}, {a, -1, true}, {crate, 0x4, false}, {nullptr, 0x4, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.flag);
        EXPECT_EQ(Call("GetUsesLeveledTemplate", {Value::Form(row.actor), Value::Int(row.flag)}).b,
                  row.expected);
    }
    const auto calls = ActorMagic::CallsMade().usesTemplate;
    ASSERT_EQ(calls.size(), 3u) << "only NPC bases are asked";
    // The address is compared, so the game must be given the NPC's own base data and not a copy.
    EXPECT_EQ(calls[0].baseData, &npc->baseData);
    // A negative flag must arrive as it is, neither clamped nor rejected.
    EXPECT_EQ(calls[2].flag, -1);
}

} // namespace
