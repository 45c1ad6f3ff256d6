/*
 * Checks the script functions for quest aliases and running quests: an alias's name, index and
 * held actor, the quests and aliases that hold a reference, clearing a quest's aliases, and the
 * list of running quests. Tests build quests and aliases in the simulation, fill aliases with
 * references, and compare returned arrays by object address and order. GetAliases and
 * GetAliasHolderQuests describe the same records, so their results are read side by side, position
 * by position. One test calls GetAliasRecords directly to see the names those arrays leave out.
 */
#include "Papyrus/QuestNatives.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Helpers/FormText.h"
#include "Helpers/Logging.h"
#include "Helpers/Quests.h"
#include "NativesFixture.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSRefAlias.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESObjectREFR.h"
#include "RE/T/TESQuest.h"
#include "sim/Quests.h"
#include "sim/References.h"

namespace {

// Form-type codes of the forms made here.
constexpr std::uint8_t kMisc = static_cast<std::uint8_t>(RE::FormType::kMISC);
constexpr std::uint8_t kNPC = static_cast<std::uint8_t>(RE::FormType::kNPC_);

class Aliases : public vpe::test::NativesTest
{
protected:
    static sim::Quests& Quests() { return sim::Quests::Get(); }

    // The base form is made on the first call and shared by later crates, since its id 0x901
    // should be added once. The id argument replaces whatever id a_data holds.
    RE::TESObjectREFR* AddCrate(std::uint32_t a_id, sim::ReferenceData a_data = {})
    {
        if (!box_) {
            box_ = World().AddForm({.id = 0x901, .type = 0x24});
        }
        a_data.id = a_id;
        return World().AddReference(box_, a_data);
    }

    // The forms (or aliases) of an array result, in order; null for none.
    static std::vector<const void*> Objects(const Value& a_array)
    {
        std::vector<const void*> objects;
        for (const Value& element : a_array.elements) {
            // Void pointers let quests and aliases share one list type. The comparison is by
            // address, so it relies on a quest and its form base, or an alias and its base,
            // starting at the same address.
            objects.push_back(element.kind == Value::Kind::kAlias ? static_cast<const void*>(element.alias)
                                                                  : static_cast<const void*>(element.form));
        }
        return objects;
    }
    using Objs = std::vector<const void*>;

private:
    RE::TESForm* box_{nullptr};
};

TEST_F(Aliases, NameAndIndex)
{
    auto* named = Quests().AddReferenceAlias({.quest = 0x1A2B3, .id = 7, .name = "Companion"});
    auto* unnamed =
        Quests().AddAlias({.quest = 0x1A2B3, .id = 0x7FFFFFFF, .kind = sim::AliasKind::kLocation});
    // Alias ids are unsigned but scripts get a signed 32-bit index. 0x7FFFFFFF is the largest that
    // fits; 0x80000000 and 0xFFFFFFFF do not, and both are reported as -1, the same as for no
    // alias.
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
    RE::TESForm* npc = World().AddForm({.id = 0x900, .type = kNPC});
    RE::TESForm* box = World().AddForm({.id = 0x901, .type = 0x24});
    RE::Actor* actor = World().AddActor(npc, {.id = 0x910});
    RE::TESObjectREFR* crate = World().AddReference(box, {.id = 0x911});
    auto* alias = Quests().AddReferenceAlias({.quest = 0x1A2B3, .id = 1, .name = "Guard"});
    ASSERT_TRUE(actor && crate && alias);

    EXPECT_EQ(Call("GetActorReference", {Value::Alias(alias)}).form, nullptr) << "the alias holds nothing";
    // The same alias is filled with an actor and then with a crate, so the result has to follow
    // what the alias holds now and not an earlier answer.
    Quests().SetAliasReference(alias, actor);
    EXPECT_EQ(Call("GetActorReference", {Value::Alias(alias)}).form, actor);
    Quests().SetAliasReference(alias, crate);
    EXPECT_EQ(Call("GetActorReference", {Value::Alias(alias)}).form, nullptr)
        << "a reference that is no actor";
    EXPECT_EQ(Call("GetActorReference", {Value::Alias(nullptr)}).form, nullptr);
}

TEST_F(Aliases, HoldersOfAReferenceInNoneOneOrSeveralQuests)
{
    auto* guard = Quests().AddReferenceAlias({.quest = 0x5000, .id = 1, .name = "Guard"});
    auto* escort = Quests().AddReferenceAlias({.quest = 0x5000, .id = 2, .name = ""});
    auto* courier = Quests().AddReferenceAlias({.quest = 0x5001, .id = 0, .name = "Courier"});
    auto* watcher = Quests().AddReferenceAlias({.quest = 0x5001, .id = 1, .name = "Watcher"});
    RE::TESQuest* patrol = Quests().AddQuest({.id = 0x5000}, {guard, escort});
    RE::TESQuest* delivery = Quests().AddQuest({.id = 0x5001}, {courier, watcher});
    RE::TESObjectREFR* lone = AddCrate(0x910);
    RE::TESObjectREFR* one = AddCrate(0x911);
    RE::TESObjectREFR* many = AddCrate(0x912);
    RE::TESObjectREFR* noList = AddCrate(0x913, {.extraDataList = false});
    // The order of these calls sets the expected results: the reference's list grows as aliases
    // are filled, not as quests declare them. For many this gives guard, courier, escort.
    Quests().SetAliasReference(courier, one);
    Quests().SetAliasReference(guard, many);
    Quests().SetAliasReference(courier, many); // moves from one to many
    Quests().SetAliasReference(escort, many);
    // This reference has no place to store its holders, so although the alias is filled, both
    // arrays come back empty.
    Quests().SetAliasReference(watcher, noList);

    const struct
    {
        const char* what;
        RE::TESObjectREFR* ref;
        Objs quests;
        Objs aliases;
    } rows[] = {
        {"in no alias", lone, {}, {}},
        {"left by its alias", one, {}, {}},
        {"two aliases of one quest and one of another, empty name included",
         many,
         {patrol, delivery, patrol},
         {guard, courier, escort}},
        {"without an extra-data list", noList, {}, {}},
        {"none", nullptr, {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Objects(Call("GetAliasHolderQuests", {Value::Form(row.ref)})), row.quests);
        EXPECT_EQ(Objects(Call("GetAliases", {Value::Form(row.ref)})), row.aliases);
    }
    const auto lookups = World().ExtraDataLookupCount();
    // Both counts being equal means that no extra-data lookup was made without the read lock.
    EXPECT_EQ(lookups.total, lookups.underReadLock);
}

TEST_F(Aliases, RecordsSkipHalfEntriesAndNameTheUnnamed)
{
    auto* named = Quests().AddReferenceAlias({.quest = 0x5000, .id = 1, .name = "Guard"});
    auto* unnamed = Quests().AddReferenceAlias({.quest = 0x5000, .id = 2});
    RE::TESQuest* quest = Quests().AddQuest({.id = 0x5000}, {named, unnamed});
    RE::TESForm* notAQuest = World().AddForm({.id = 0x5002, .type = 0x24});
    // The list is written directly, to include entries that filling aliases would not produce. The
    // two with a null half are dropped, and the other three keep their order.
    RE::TESObjectREFR* ref = AddCrate(0x910, {.extra = {sim::extra::AliasInstances({
                                                  {quest, nullptr},
                                                  {nullptr, named},
                                                  {quest, unnamed},
                                                  {notAQuest, named},
                                                  {quest, unnamed},
                                              })}});

    const auto records = GetAliasRecords(ref);
    ASSERT_EQ(records.size(), 3u);
    // An empty alias name is replaced by this placeholder in the record, though GetAliasName gives
    // scripts an empty string.
    EXPECT_EQ(records[0].name, "{unnamed}");
    EXPECT_EQ(records[0].alias, unnamed);
    EXPECT_EQ(records[1].name, "Guard");
    // The record keeps the pointer as stored, even though the form is no quest; it is turned into
    // none only on the way to scripts.
    EXPECT_EQ(records[1].quest, static_cast<const void*>(notAQuest));

    // The middle entry becomes none and is not removed, because dropping it would shift the last
    // quest away from its alias.
    EXPECT_EQ(Objects(Call("GetAliasHolderQuests", {Value::Form(ref)})), (Objs{quest, nullptr, quest}))
        << "a form that is no quest reaches scripts as none, in its place";
    EXPECT_EQ(Objects(Call("GetAliases", {Value::Form(ref)})), (Objs{unnamed, named}));
}

TEST_F(Aliases, ClearAllAliasesSetsTheGameValueForTheCallAndEmptiesTheAliases)
{
    auto* guard = Quests().AddReferenceAlias({.quest = 0x5000, .id = 1, .name = "Guard"});
    auto* place = Quests().AddAlias({.quest = 0x5000, .id = 2, .kind = sim::AliasKind::kLocation});
    // The null alias and the location alias are there so that clearing has to cope with more than
    // filled reference aliases.
    RE::TESQuest* quest = Quests().AddQuest({.id = 0x5000}, {guard, nullptr, place});
    RE::TESObjectREFR* ref = AddCrate(0x910);
    Quests().SetAliasReference(guard, ref);
    // The value starts at 0, so the 1 seen during each call below must have been set by the
    // function itself.
    ASSERT_EQ(sim::Quests::ClearAllAliasesValue(), 0u);

    EXPECT_FALSE(Call("ClearAllAliases", {Value::Form(nullptr)}).b);
    EXPECT_TRUE(Quests().ClearCalls().empty()) << "none makes no game call";

    // Zero, one and the largest 64-bit value: the script result is true for all three, and the raw
    // number appears only in the debug line, in decimal.
    for (const std::uint64_t result : {std::uint64_t{0}, std::uint64_t{1}, ~std::uint64_t{0}}) {
        SCOPED_TRACE(result);
        Quests().SetClearAllAliasesResult(result);
        log_.Clear();
        bDebugLogging = 1;
        EXPECT_TRUE(Call("ClearAllAliases", {Value::Form(quest)}).b) << "whatever the game returns";
        bDebugLogging = 0;
        EXPECT_EQ(Lines(), (Texts{"[ClearAllAliases] result --> " + std::to_string(result) +
                                  " | params: theQuest " + GetFormAsString(quest)}));
        ASSERT_FALSE(Quests().ClearCalls().empty());
        EXPECT_EQ(Quests().ClearCalls().back().quest, quest);
        EXPECT_EQ(Quests().ClearCalls().back().valueSeen, 1u) << "set before the call";
    }
    // Clearing works on both sides: the alias no longer holds the reference, and the reference no
    // longer lists the quest.
    EXPECT_EQ(Quests().AliasReference(guard), nullptr);
    EXPECT_TRUE(Call("GetAliasHolderQuests", {Value::Form(ref)}).elements.empty());

    log_.Clear();
    EXPECT_TRUE(Call("ClearAllAliases", {Value::Form(quest)}).b);
    EXPECT_TRUE(Lines().empty()) << "the trace needs debug logging";
}

TEST_F(Aliases, RunningQuestsAsStoredWithForeignEntriesAsNone)
{
    EXPECT_TRUE(Call("GetAllRunningQuests").elements.empty()) << "a new game runs none";
    RE::TESQuest* first = Quests().AddQuest({.id = 0x5000});
    RE::TESQuest* second = Quests().AddQuest({.id = 0x5001});
    RE::TESForm* misc = World().AddForm({.id = 0x5002, .type = kMisc});
    // The stored list holds a null, a form that is no quest, and a duplicate. The result keeps all
    // five positions, with none for the first two of these and second listed twice.
    Quests().SetRunningQuests({second, nullptr, static_cast<RE::TESQuest*>(misc), first, second});
    EXPECT_EQ(Objects(Call("GetAllRunningQuests")), (Objs{second, nullptr, nullptr, first, second}));

    // A missing list gives an empty array, just like a game with no running quests.
    Quests().SetRunningQuestsPresent(false);
    EXPECT_TRUE(Call("GetAllRunningQuests").elements.empty());
}

} // namespace
