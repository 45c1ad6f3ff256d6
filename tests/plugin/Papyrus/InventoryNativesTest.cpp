/*
 * Builds a small world with filled inventories and runs the inventory natives on it: reading
 * entries and stacks, equipping, removing, dropping, resetting, copying, and dumping to a file.
 * Tests call a native by name, then compare its result with the simulated inventories and with the
 * records these keep of the game calls made. Besides results, they check that references to
 * instance data are given back and that no game call changes an inventory while the read lock is
 * held. Starting another game replaces the world, so BuildWorld has to run again after StartGame.
 */
#include "Papyrus/InventoryNatives.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "Helpers/FormText.h"
#include "Helpers/Logging.h"
#include "NativesFixture.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSInventoryList.h"
#include "RE/B/BGSKeyword.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESObjectREFR.h"
#include "sim/Inventory.h"
#include "support/TempFolder.h"
#include "support/TimeZone.h"

namespace {

// Form-type codes of the forms made here.
constexpr std::uint8_t kNPC = static_cast<std::uint8_t>(RE::FormType::kNPC_);

using vpe::test::NativesTest;
using Value = sim::Value;
using sim::EntryData;
using sim::InstanceData;
using sim::StackData;

constexpr std::uint8_t kWeapon = static_cast<std::uint8_t>(RE::FormType::kWEAP);
constexpr std::uint8_t kArmor = static_cast<std::uint8_t>(RE::FormType::kARMO);
constexpr std::uint8_t kMisc = static_cast<std::uint8_t>(RE::FormType::kMISC);
// 49 in decimal, the number the refused copies pass to request this type.
constexpr std::uint8_t kAmmo = 0x31;
constexpr std::uint8_t kSpell = static_cast<std::uint8_t>(RE::FormType::kSPEL); // never copied
constexpr std::uint8_t kArmorAddon = static_cast<std::uint8_t>(RE::FormType::kARMA);
constexpr std::uint8_t kObjectMod = static_cast<std::uint8_t>(RE::FormType::kOMOD);
// BuildWorld does not add this keyword; the tests look it up by this ID in the world the fixture
// starts with.
constexpr std::uint32_t kExclusionKeyword = 0x0005240E;

// A chest and an actor carrying the same small inventory:
//   0 weapon (equipped, own instance data): stack 0 named "Old Faithful" with instance keywords, a quest
//            item with its own reference; stack 1 without an extra-data list
//   1 armor (equip state locked, own instance data) with three addon slots: one stack of 1 without a name
//   2 an entry without a base object, one stack
//   3 weapon again (not equipped), no stacks
class InventoryNatives : public NativesTest
{
protected:
    void SetUp() override
    {
        NativesTest::SetUp();
        BuildWorld();
    }

    // The order matters: forms take pointers to the keywords and addons made before them, and
    // Entries() needs the handle of itemRef. A test that starts a new game calls this again to
    // replace the stored pointers.
    void BuildWorld()
    {
        auto& world = World();
        keywordA = world.AddKeyword(0xA001, "KeywordA");
        keywordB = world.AddKeyword(0xA002, "KeywordB");
        addon = world.AddForm({.id = 0xA010, .type = kArmorAddon, .editorID = "ArmorAddonA"});
        RE::TESForm* notAnAddon = world.AddForm({.id = 0xA011, .type = kMisc});
        // The null keyword is deliberate: natives that walk the form's keywords have to step over
        // it.
        weapon = world.AddForm({.id = 0xA100,
                                .type = kWeapon,
                                .editorID = "LaserRifle",
                                .fullName = "Laser Rifle",
                                .files = {"Starfield.esm"},
                                .keywords = std::vector<RE::BGSKeyword*>{keywordA, nullptr}});
        // Only the first of the three slots holds an armor addon. The empty slot and the misc form
        // both read as none, but they keep their places in the returned array.
        armor = world.AddForm({.id = 0xA200,
                               .type = kArmor,
                               .editorID = "SpaceSuit",
                               .fullName = "Space Suit",
                               .armorAddons = std::vector<RE::TESForm*>{addon, nullptr, notAnAddon}});
        itemRef = world.AddReference(weapon, {.id = 0xA300});
        chest = world.AddReference(world.AddForm({.id = 0xA400, .type = 0x1D, .fullName = "Chest"}),
                                   {.id = 0xA401, .editorID = "ChestRef"});
        npc = world.AddActor(world.AddForm({.id = 0xA500, .type = kNPC}), {.id = 0xA501});
        // Entries() runs once for each reference, so both are filled from a list of their own. The
        // cast gives the braced list a single element type, without which the loop would not
        // compile.
        for (RE::TESObjectREFR* ref : {chest, static_cast<RE::TESObjectREFR*>(npc)}) {
            Inv().Fill(ref, Entries());
        }
    }

    // The weapon's stacks hold 2 and 5, so the tests expect 7 of it in total; its second entry,
    // without stacks, adds nothing. Flag 0x01 marks an entry as equipped and 0x08 as locked.
    std::vector<EntryData> Entries()
    {
        return {
            {.object = weapon,
             .instance = InstanceData{},
             .stacks = {{.count = 2,
                         .displayName = "Old Faithful",
                         .itemHandle = World().HandleOf(itemRef),
                         .instance = InstanceData{std::vector<RE::BGSKeyword*>{keywordB, keywordA, nullptr}},
                         .questItem = true},
                        {.count = 5, .extraDataList = false}},
             .flags = 0x01},
            {.object = armor, .instance = InstanceData{}, .stacks = {{.count = 1}}, .flags = 0x08},
            {.object = nullptr, .stacks = {{.count = 1, .displayName = "Ghost"}}},
            {.object = weapon},
        };
    }

    static sim::Inventories& Inv() { return sim::Inventories::Get(); }
    // Gives a reference into the live list, so a test can change the entry itself. Neither the
    // list nor the index is checked: the reference must have been filled and the index must exist.
    static RE::BGSInventoryItem& EntryOf(RE::TESObjectREFR* a_ref, std::size_t a_index)
    {
        return a_ref->inventoryList->entries[a_index];
    }
    static std::vector<std::string> Strings(const Value& a_value)
    {
        std::vector<std::string> out;
        for (const auto& element : a_value.elements) {
            out.push_back(element.s);
        }
        return out;
    }
    // Keeps the order and the null elements of the returned array, so comparisons cover both.
    static std::vector<RE::TESForm*> FormsOf(const Value& a_value)
    {
        std::vector<RE::TESForm*> out;
        for (const auto& element : a_value.elements) {
            out.push_back(element.form);
        }
        return out;
    }

    RE::BGSKeyword* keywordA{nullptr};
    RE::BGSKeyword* keywordB{nullptr};
    RE::TESForm* addon{nullptr};
    RE::TESForm* weapon{nullptr};
    RE::TESForm* armor{nullptr};
    RE::TESObjectREFR* itemRef{nullptr};
    RE::TESObjectREFR* chest{nullptr};
    RE::Actor* npc{nullptr};
};

// Results are compared as text, so one table serves numbers, booleans, strings, forms and arrays
// alike. Note the two kinds of nothing: entry 3 exists without stacks and counts 0, while index 4,
// one past the end, gives -1.
TEST_F(InventoryNatives, NthNativesAtFirstLastPastTheEndAndNegative)
{
    const Value ref = Value::Form(chest);
    const Value actor = Value::Form(npc);
    const auto I = [](std::int32_t a_value) { return Value::Int(a_value); };
    // The last argument of the name natives asks for the form's name where the stack has none:
    // stack 0 of entry 1 gives "Space Suit" with true and an empty string with false. Stack 1 of
    // entry 0 has no extra-data list and stays empty even with true.
    const struct
    {
        const char* native;
        std::vector<Value> args;
        std::string want;
    } rows[] = {
        {"GetItemStackCount", {ref, I(0)}, "2"},
        {"GetItemStackCount", {ref, I(3)}, "0"},
        {"GetItemStackCount", {ref, I(4)}, "-1"},
        {"GetItemStackCount", {ref, I(-1)}, "-1"},
        {"IsNthItemEquipped", {actor, I(0)}, "true"},
        {"IsNthItemEquipped", {actor, I(1)}, "false"},
        {"IsNthItemEquipped", {actor, I(4)}, "false"},
        {"IsNthItemEquipped", {actor, I(-1)}, "false"},
        {"IsNthItemEquipStateLocked", {actor, I(1)}, "true"},
        {"IsNthItemEquipStateLocked", {actor, I(0)}, "false"},
        {"IsNthItemEquipStateLocked", {actor, I(-4)}, "false"},
        {"GetDisplayNameOfItem", {ref, I(0), I(0), Value::Bool(false)}, "\"Old Faithful\""},
        {"GetDisplayNameOfItem", {ref, I(0), I(1), Value::Bool(true)}, "\"\""}, // no list, no name
        {"GetDisplayNameOfItem", {ref, I(1), I(0), Value::Bool(true)}, "\"Space Suit\""},
        {"GetDisplayNameOfItem", {ref, I(1), I(0), Value::Bool(false)}, "\"\""},
        {"GetDisplayNameOfItem", {ref, I(2), I(0), Value::Bool(true)}, "\"\""}, // no base object
        {"GetDisplayNameOfItem", {ref, I(0), I(2), Value::Bool(true)}, "\"\""},
        {"GetDisplayNameOfItem", {ref, I(4), I(0), Value::Bool(true)}, "\"\""},
        {"GetDisplayNameOfItem", {ref, I(-1), I(0), Value::Bool(true)}, "\"\""},
        {"GetDisplayNameOfAllItemsInStack", {ref, I(0), Value::Bool(true)}, "[\"Old Faithful\"]"},
        {"GetDisplayNameOfAllItemsInStack", {ref, I(1), Value::Bool(false)}, "[]"},
        {"GetDisplayNameOfAllItemsInStack", {ref, I(1), Value::Bool(true)}, "[\"Space Suit\"]"},
        {"GetDisplayNameOfAllItemsInStack", {ref, I(-1), Value::Bool(true)}, "[]"},
        {"IsNthItemQuestItem", {ref, I(0), I(0)}, "true"},
        {"IsNthItemQuestItem", {ref, I(0), I(1)}, "false"},
        {"IsNthItemQuestItem", {ref, I(0), I(-1)}, "false"},
        {"IsNthItemQuestItem", {ref, I(4), I(0)}, "false"},
        {"GetNthItemReference", {ref, I(0), I(0)}, "[Form 0000A300]"},
        {"GetNthItemReference", {ref, I(0), I(1)}, "none"},
        {"GetNthItemReference", {ref, I(1), I(0)}, "none"}, // a list without the handle
        {"GetNthItemReference", {ref, I(2), I(0)}, "none"},
        {"GetNthItemReference", {ref, I(-1), I(0)}, "none"},
        {"GetArmorAddonsOfArmorItem", {ref, I(1)}, "[[Form 0000A010], none, none]"},
        {"GetArmorAddonsOfArmorItem", {ref, I(0)}, "[]"}, // a weapon
        {"GetArmorAddonsOfArmorItem", {ref, I(4)}, "[]"},
        {"GetArmorAddonsOfArmorItem", {ref, I(-1)}, "[]"},
        {"GetKeywordsOfItem", {ref, I(3), I(0)}, "[]"},
        {"GetKeywordsOfItem", {ref, I(4), I(0)}, "[]"},
        {"GetKeywordsOfItem", {ref, I(-1), I(0)}, "[]"},
        {"GetInventoryItemCount", {ref}, "4"},
        {"GetInventoryItemCount", {Value::Form(itemRef)}, "-1"},
        {"GetInventoryItemCount", {Value::None()}, "-1"},
        {"DoesInventoryContainQuestItem", {ref}, "true"},
        {"DoesInventoryContainQuestItem", {Value::Form(itemRef)}, "false"},
    };
    for (const auto& row : rows) {
        // Natives that take only the reference have no second argument, so an empty value stands
        // in for the index in the trace.
        SCOPED_TRACE(
            fmt::format("{} {}", row.native, sim::ToString(row.args.size() > 1 ? row.args[1] : Value())));
        EXPECT_EQ(sim::ToString(Call(row.native, row.args)), row.want);
    }
    // every read held the inventory lock only during the call, and every list lookup ran under its lock
    EXPECT_EQ(chest->inventoryLock.lockCount, 0u);
    const auto lookups = World().ExtraDataLookupCount();
    // Without a lookup the comparison below would hold as 0 == 0 and prove nothing.
    EXPECT_GT(lookups.total, 0u);
    EXPECT_EQ(lookups.underReadLock, lookups.total);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(InventoryNatives, NullArraysWithCountsReadAsEmpty)
{
    // Only the pointer is cleared and the count stays at 2, so a native that trusted the count
    // alone would read through null.
    EntryOf(chest, 0).stacks = nullptr; // two stacks counted
    EXPECT_EQ(Call("GetItemStackCount", {Value::Form(chest), Value::Int(0)}).i, 0);
    EXPECT_EQ(
        Call("GetDisplayNameOfItem", {Value::Form(chest), Value::Int(0), Value::Int(0), Value::Bool(true)}).s,
        "");
    // Has to come after the change to entry 0, because EntryOf indexes this same array.
    chest->inventoryList->entries = nullptr; // four entries counted
    EXPECT_EQ(Call("GetInventoryItemCount", {Value::Form(chest)}).i, 0);
    // With no entries left to read, index 0 is out of range and gives -1, where the cleared stacks
    // above gave 0.
    EXPECT_EQ(Call("GetItemStackCount", {Value::Form(chest), Value::Int(0)}).i, -1);
    EXPECT_TRUE(Call("GetInventoryItems", {Value::Form(chest), Value::Bool(true)}).elements.empty());
    EXPECT_FALSE(
        Call("PrintInventoryToFile", {Value::Form(chest), Value::String(""), Value::String("x.txt")}).b);
    EXPECT_FALSE(Call("RemoveNthItem",
                      {Value::Form(chest), Value::Int(0), Value::Int(1), Value::Int(0), Value::None()})
                     .b);
}

TEST_F(InventoryNatives, ItemListsKeepRepeatsOnlyWhenAsked)
{
    const auto items = FormsOf(Call("GetInventoryItems", {Value::Form(chest), Value::Bool(true)}));
    // Four entries give three forms: the one without a base object is left out, and the weapon
    // appears once for each of its two entries.
    EXPECT_EQ(items, (std::vector<RE::TESForm*>{weapon, armor, weapon}));

    auto unique = std::vector<RE::TESForm*>{weapon, armor};
    // Without repeats the native gives the forms in the order of their addresses, which differs
    // from run to run, so the expected list is sorted the same way.
    std::ranges::sort(unique);
    EXPECT_EQ(FormsOf(Call("GetInventoryItems", {Value::Form(chest), Value::Bool(false)})), unique);
    EXPECT_EQ(FormsOf(Call("GetEquippedInventoryItems", {Value::Form(npc)})),
              std::vector<RE::TESForm*>{weapon});
    // the actor class is checked before the inventory is read
    EXPECT_TRUE(Call("GetEquippedInventoryItems", {Value::Form(chest)}).elements.empty());
    EXPECT_TRUE(Call("GetInventoryItems", {Value::None(), Value::Bool(true)}).elements.empty());
}

TEST_F(InventoryNatives, KeywordsOfAnItemJoinInstanceAndFormKeywordsEachOnce)
{
    // instance keywords B, A and a null entry; the form's own A and a null it skips
    const auto keywords =
        FormsOf(Call("GetKeywordsOfItem", {Value::Form(chest), Value::Int(0), Value::Int(0)}));
    // The null comes from the instance's own list and is kept as an element, while the null among
    // the form's keywords adds nothing. KeywordA is in both lists and appears once.
    auto want = std::vector<RE::TESForm*>{nullptr, keywordA, keywordB};
    std::ranges::sort(want);
    EXPECT_EQ(keywords, want);
    // a stack without a list has only the form's keywords
    EXPECT_EQ(FormsOf(Call("GetKeywordsOfItem", {Value::Form(chest), Value::Int(0), Value::Int(1)})),
              std::vector<RE::TESForm*>{keywordA});
}

TEST_F(InventoryNatives, ModCollectionAndLooseModReadTheFlagsByte)
{
    // Just the low byte counts. For a collection it has to be 0x89: 0x189 passes, while 0x88 and
    // 0x8B miss by one bit. For a loose mod bit 0x80 decides: 0xFF passes, 0x7F does not, and
    // 0x8000 has its bit in the wrong byte. Each native also accepts one form type only.
    const struct
    {
        std::uint8_t type;
        std::uint32_t flags;
        const char* native;
        bool want;
    } rows[] = {
        {kObjectMod, 0x89, "IsModCollection", true},
        {kObjectMod, 0x189, "IsModCollection", true},
        {kObjectMod, 0x88, "IsModCollection", false},
        {kObjectMod, 0x8B, "IsModCollection", false},
        {kMisc, 0x89, "IsModCollection", false},
        {kMisc, 0x80, "IsLooseMod", true},
        {kMisc, 0xFF, "IsLooseMod", true},
        {kMisc, 0x7F, "IsLooseMod", false},
        {kMisc, 0x8000, "IsLooseMod", false},
        {kObjectMod, 0x80, "IsLooseMod", false},
    };
    std::uint32_t id = 0xB000;
    // The ID is raised for each row, so every form is a new one with flags of its own.
    for (const auto& row : rows) {
        SCOPED_TRACE(fmt::format("{} {:X} {:X}", row.native, row.type, row.flags));
        RE::TESForm* form = World().AddForm({.id = ++id, .type = row.type});
        form->formFlags = row.flags;
        EXPECT_EQ(Call(row.native, {Value::Form(form)}).b, row.want);
    }
    EXPECT_FALSE(Call("IsModCollection", {Value::None()}).b);
    EXPECT_FALSE(Call("IsLooseMod", {Value::None()}).b);
}

TEST_F(InventoryNatives, EquipAndUnequipPassTheirFlagsAndChangeTheEquipState)
{
    RE::Actor* player = World().Player();
    // BuildWorld fills only the chest and the NPC, so the player needs the same entries before
    // being asked to equip one.
    Inv().Fill(player, Entries());
    // Taken before the calls, so that the recorded pointers can be compared with the entry's own
    // data and not with a copy.
    RE::TBO_InstanceData* armorData = EntryOf(npc, 1).instanceData;
    RE::TBO_InstanceData* weaponData = EntryOf(npc, 0).instanceData;
    const auto B = [](bool a_value) { return Value::Bool(a_value); };

    // The four calls below are recorded in this order, and calls[0] to calls[3] refer to them by
    // it.
    EXPECT_TRUE(Call("EquipNthItem", {Value::Form(npc), Value::Int(1), B(false), B(true)}).b);
    EXPECT_TRUE(Call("EquipNthItem", {Value::Form(player), Value::Int(1), B(false), B(false)}).b);
    EXPECT_TRUE(Call("UnequipNthItem", {Value::Form(npc), Value::Int(0), B(true), B(false)}).b);
    EXPECT_TRUE(Call("EquipNthItem", {Value::Form(npc), Value::Int(3), B(true), B(true)}).b);

    const auto calls = Inv().EquipCalls();
    ASSERT_EQ(calls.size(), 4u);
    // armor and weapons hand the entry's instance data over; a non-player keeps the last flag at 1
    EXPECT_EQ(calls[0].actor, npc);
    EXPECT_EQ(calls[0].object, armor);
    EXPECT_EQ(calls[0].instanceData, armorData);
    EXPECT_EQ(calls[0].slot, nullptr);
    // The script's last argument arrives inverted as the third flag: true gives 0 here, and the
    // false of the next two calls gives 1. The final 1 is the flag that becomes 0 for the player
    // in calls[1].
    EXPECT_EQ(calls[0].flags, (std::vector<std::uint8_t>{1, 0, 0, 0, 1}));
    EXPECT_EQ(calls[1].flags, (std::vector<std::uint8_t>{1, 0, 1, 0, 0}));
    EXPECT_FALSE(calls[2].equip);
    EXPECT_EQ(calls[2].instanceData, weaponData);
    // The second flag carries the script's third argument, true in this call and false in the two
    // before it.
    EXPECT_EQ(calls[2].flags, (std::vector<std::uint8_t>{1, 1, 1, 0}));
    EXPECT_EQ(calls[2].last, nullptr);
    EXPECT_EQ(calls[3].instanceData, nullptr); // the entry has none
    // the game's calls changed the entries; every instance's count is given back
    EXPECT_TRUE(Call("IsNthItemEquipped", {Value::Form(npc), Value::Int(1)}).b);
    EXPECT_FALSE(Call("IsNthItemEquipped", {Value::Form(npc), Value::Int(0)}).b);
    // The one count left is the entry's own; a higher number would mean that a native had kept a
    // reference after its call.
    EXPECT_EQ(sim::Inventories::RefCount(armorData), 1);
    EXPECT_EQ(sim::Inventories::RefCount(weaponData), 1);
    EXPECT_EQ(Inv().ObjectInstancesMade(), 4u);
    // The game changes the entries inside these calls, so a native must have released the read
    // lock before making them.
    EXPECT_EQ(Inv().ChangesUnderReadLock(), 0u);

    // refused before the game is asked
    const struct
    {
        const char* what;
        std::vector<Value> args;
    } refused[] = {
        {"none", {Value::None(), Value::Int(0), B(false), B(false)}},
        {"a reference that is not an actor", {Value::Form(chest), Value::Int(0), B(false), B(false)}},
        {"past the end", {Value::Form(npc), Value::Int(4), B(false), B(false)}},
        {"negative", {Value::Form(npc), Value::Int(-1), B(false), B(false)}},
        {"no base object", {Value::Form(npc), Value::Int(2), B(false), B(false)}},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.what);
        EXPECT_FALSE(Call("EquipNthItem", row.args).b);
        EXPECT_FALSE(Call("UnequipNthItem", row.args).b);
    }
    // Both totals still match the four accepted calls: a refusal comes before an object instance
    // is made.
    EXPECT_EQ(Inv().EquipCalls().size(), 4u);
    EXPECT_EQ(Inv().ObjectInstancesMade(), 4u);

    // without room for the object instance nothing is asked of the game
    game_->SetHeapExhausted(true);
    // Entry 1 would be accepted otherwise, so the false can only come from the failed allocation.
    EXPECT_FALSE(Call("EquipNthItem", {Value::Form(npc), Value::Int(1), B(false), B(false)}).b);
    EXPECT_FALSE(Call("UnequipNthItem", {Value::Form(npc), Value::Int(1), B(false), B(false)}).b);
    EXPECT_FALSE(
        Call("RemoveNthItem", {Value::Form(npc), Value::Int(1), Value::Int(1), Value::Int(0), Value::None()})
            .b);
    // Memory has to be available again, or the checks without an equip manager would fail for the
    // wrong reason.
    game_->SetHeapExhausted(false);
    EXPECT_EQ(Inv().EquipCalls().size(), 4u);
    EXPECT_TRUE(Inv().RemoveCalls().empty());

    // without an equip manager nothing is equipped and the instance is still given back
    Inv().SetEquipManagerPresent(false);
    EXPECT_FALSE(Call("EquipNthItem", {Value::Form(npc), Value::Int(1), B(false), B(false)}).b);
    EXPECT_FALSE(Call("UnequipNthItem", {Value::Form(npc), Value::Int(1), B(false), B(false)}).b);
    EXPECT_EQ(Inv().EquipCalls().size(), 4u);
    EXPECT_EQ(sim::Inventories::RefCount(armorData), 1);
}

TEST_F(InventoryNatives, RemoveMovesItemsAndDropMakesAReference)
{
    RE::TESObjectREFR* other =
        World().AddReference(World().AddForm({.id = 0xC000, .type = 0x1D}), {.id = 0xC001});
    // Gives the destination an inventory list without entries, so the items moved into it can be
    // counted from zero.
    Inv().Fill(other, {});
    RE::TBO_InstanceData* weaponData = EntryOf(chest, 0).instanceData;

    // Takes 3 of the 7 weapons, more than the first stack of 2 holds, which leaves 4 in the chest
    // and puts 3 into the other container.
    EXPECT_TRUE(Call("RemoveNthItem",
                     {Value::Form(chest), Value::Int(0), Value::Int(3), Value::Int(7), Value::Form(other)})
                    .b);
    EXPECT_EQ(sim::Inventories::ItemCount(chest, weapon), 4u);
    EXPECT_EQ(sim::Inventories::ItemCount(other, weapon), 3u);

    const Value dropped = Call("DropNthItem", {Value::Form(chest), Value::Int(1), Value::Int(1)});
    // Has to stop the test when the drop gave nothing, since the next lines read through this
    // form.
    ASSERT_NE(dropped.form, nullptr);
    EXPECT_EQ(static_cast<RE::TESObjectREFR*>(dropped.form)->GetBaseObject(), armor);
    EXPECT_EQ(sim::Inventories::ItemCount(chest, armor), 0u);
    EXPECT_EQ(World().RefCount(static_cast<RE::TESObjectREFR*>(dropped.form)),
              1); // borrowed, count given back

    const auto calls = Inv().RemoveCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].ref, chest);
    EXPECT_EQ(calls[0].object, weapon);
    EXPECT_EQ(calls[0].instanceData, weaponData);
    EXPECT_EQ(calls[0].instanceCountDuringCall, 3); // the entry's, the instance's and the record's
    EXPECT_EQ(calls[0].index, 0u);                  // the game's lookup for the weapon
    EXPECT_EQ(calls[0].count, 3u);
    EXPECT_EQ(calls[0].reason, 7u);
    EXPECT_EQ(calls[0].destination, other);
    EXPECT_TRUE(calls[0].zeroFilled);
    EXPECT_EQ(calls[1].object, armor);
    EXPECT_EQ(calls[1].index, 1u);
    // A drop has a fixed reason of 3 and no destination, whereas RemoveNthItem passes on the
    // reason and the container the script gave it.
    EXPECT_EQ(calls[1].reason, 3u);
    EXPECT_EQ(calls[1].destination, nullptr);
    EXPECT_EQ(sim::Inventories::RefCount(weaponData), 1);
    EXPECT_EQ(Inv().ChangesUnderReadLock(), 0u);

    // a remove of an entry without items makes no reference: the drop gives none
    EXPECT_EQ(Call("DropNthItem", {Value::Form(chest), Value::Int(2), Value::Int(1)}).form, nullptr);
    EXPECT_EQ(Inv().RemoveCalls().size(), 3u);
}

TEST_F(InventoryNatives, RemoveAndDropRefuseBeforeAnyGameCall)
{
    RE::TESObjectREFR* noHandle = World().AddReference(weapon, {.id = 0xC100});
    Inv().Fill(noHandle, Entries());
    // Cleared only after the inventory was filled, so the missing handle is the one thing wrong
    // with this reference.
    noHandle->refHandle = 0;
    // The index, the count and the reference are each tried alone with the other two valid, so a
    // row fails for the one reason it names. Both natives have to refuse it: one with false, the
    // other with none.
    const struct
    {
        const char* what;
        Value ref;
        std::int32_t index;
        std::int32_t count;
    } rows[] = {
        {"a count of 0", Value::Form(chest), 0, 0},
        {"a negative count", Value::Form(chest), 0, -2},
        {"none", Value::None(), 0, 1},
        {"past the end", Value::Form(chest), 4, 1},
        {"a negative index", Value::Form(chest), -1, 1},
        {"no base object", Value::Form(chest), 2, 1},
        {"a reference without a handle", Value::Form(noHandle), 0, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_FALSE(Call("RemoveNthItem", {row.ref, Value::Int(row.index), Value::Int(row.count),
                                            Value::Int(0), Value::None()})
                         .b);
        EXPECT_EQ(Call("DropNthItem", {row.ref, Value::Int(row.index), Value::Int(row.count)}).form, nullptr);
    }
    EXPECT_TRUE(Inv().RemoveCalls().empty());
    EXPECT_EQ(Inv().ObjectInstancesMade(), 0u);
    // The source still has its 2 + 5 weapons, so no refused request took a part of them.
    EXPECT_EQ(sim::Inventories::ItemCount(chest, weapon), 7u);
}

TEST_F(InventoryNatives, ResetInventoryNeedsTheGuardedRecord)
{
    // Any value but zero in guardedData will do here; the chest was made without one and is
    // refused below.
    RE::TESObjectREFR* guarded = World().AddReference(weapon, {.id = 0xC200, .guardedData = 0x1});
    Inv().Fill(guarded, Entries());
    // Removes the only armor and with it the entry, from 4 down to 3, so that the reset has
    // something visible to bring back.
    Call("RemoveNthItem", {Value::Form(guarded), Value::Int(1), Value::Int(1), Value::Int(0), Value::None()});
    ASSERT_EQ(Call("GetInventoryItemCount", {Value::Form(guarded)}).i, 3);

    EXPECT_TRUE(Call("ResetInventory", {Value::Form(guarded), Value::Bool(true), Value::Bool(false)}).b);
    EXPECT_FALSE(Call("ResetInventory", {Value::Form(chest), Value::Bool(true), Value::Bool(true)}).b);
    EXPECT_FALSE(Call("ResetInventory", {Value::None(), Value::Bool(true), Value::Bool(true)}).b);
    const auto calls = Inv().ResetCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].ref, guarded);
    // The script gives two flags and the game receives three: true and false arrive as true,
    // false, true.
    EXPECT_EQ(calls[0].flags, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(Call("GetInventoryItemCount", {Value::Form(guarded)}).i, 4);
}

// Adds helpers for CopyInventoryItems to the same world. The chest serves as the usual source, and
// each test makes its own destinations.
class InventoryCopy : public InventoryNatives
{
protected:
    Value Types(std::vector<std::int32_t> a_types)
    {
        std::vector<Value> values;
        for (auto type : a_types) {
            values.push_back(Value::Int(type));
        }
        // The array is created as one of integers even when it is empty, so a call without types
        // still passes an array and not none.
        return Value::Array(Value::Kind::kInt, std::move(values));
    }

    bool Copy(RE::TESObjectREFR* a_from, RE::TESObjectREFR* a_to, std::vector<std::int32_t> a_types)
    {
        return Call("CopyInventoryItems", {Value::Form(a_from), Value::Form(a_to), Types(std::move(a_types))})
            .b;
    }

    // Uses two IDs, a_id for the base form and a_id + 1 for the reference, so callers must leave a
    // gap between the numbers they pass. The empty fill gives the container an inventory list to
    // copy into.
    RE::TESObjectREFR* NewContainer(std::uint32_t a_id)
    {
        RE::TESObjectREFR* ref =
            World().AddReference(World().AddForm({.id = a_id, .type = 0x1D}), {.id = a_id + 1});
        Inv().Fill(ref, {});
        return ref;
    }
};

TEST_F(InventoryCopy, CopiesEveryStackOfTheRequestedTypesAndLeavesTheSource)
{
    RE::TESObjectREFR* to = NewContainer(0xD000);
    // Kept to show that the destination shares this very list and does not get a copy of it.
    RE::ExtraDataList* namedList = EntryOf(chest, 0).stacks[0].extra;
    // A global switch that adds the lines about single items checked at the end. It is set back
    // right after the call so that it does not reach other tests.
    bDebugLogging = 1;
    // 48 asks for weapons and 34 for armor. The unknown 999 is passed over and does not spoil the
    // request.
    EXPECT_TRUE(Copy(chest, to, {48, 34, 999}));
    bDebugLogging = 0;

    EXPECT_EQ(sim::Inventories::ItemCount(to, weapon), 7u);
    EXPECT_EQ(sim::Inventories::ItemCount(to, armor), 1u);
    EXPECT_EQ(sim::Inventories::ItemCount(chest, weapon), 7u);
    EXPECT_EQ(Call("GetInventoryItemCount", {Value::Form(chest)}).i, 4);
    const auto adds = Inv().AddCalls();
    // Three stacks make three calls: 2 and 5 weapons, then 1 armor. The entry without a base
    // object and the weapon entry without stacks lead to none.
    ASSERT_EQ(adds.size(), 3u);
    // the destination holds the source's list with a count of its own
    EXPECT_EQ(adds[0].extra, namedList);
    EXPECT_EQ(sim::Inventories::RefCount(namedList), 2);
    EXPECT_EQ(adds[1].extra, nullptr);
    EXPECT_EQ(adds[1].count, 5u);
    EXPECT_EQ(adds[2].object, armor);
    for (const auto& add : adds) {
        // Every stack is handed over with the chest as its old container and the same reason, 24,
        // whatever its type.
        EXPECT_EQ(add.oldContainer, chest);
        EXPECT_EQ(add.reason, 24u);
    }
    EXPECT_EQ(Inv().ChangesUnderReadLock(), 0u);
    const auto lines = Lines();
    // There has to be a line before front() and back() are used, as both are undefined on an empty
    // vector.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), fmt::format("[CopyInventoryItems] copying items from inventory of {} to {}...",
                                         GetFormAsString(chest), GetFormAsString(to)));
    EXPECT_EQ(lines.back(), fmt::format("[CopyInventoryItems] copying ItemBoundObj {} with count: 1",
                                        GetFormAsString(armor, true, false, true, false)));
}

TEST_F(InventoryCopy, AStackHoldingNothingIsNotHandedToTheGame)
{
    RE::TESObjectREFR* from = NewContainer(0xD500);
    RE::TESObjectREFR* onlyEmpty = NewContainer(0xD600);
    RE::TESObjectREFR* to = NewContainer(0xD700);
    // The empty stack stands first, so the copy has to go on to the stack of 3 after skipping it.
    Inv().Fill(from, {{.object = armor, .stacks = {{.count = 0}, {.count = 3}}}});
    Inv().Fill(onlyEmpty, {{.object = armor, .stacks = {{.count = 0}}}});
    EXPECT_TRUE(Copy(from, to, {34}));
    const auto adds = Inv().AddCalls();
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds[0].count, 3u);
    // The type matches and the entry exists, but no stack was handed over, and that alone makes
    // the result false.
    EXPECT_FALSE(Copy(onlyEmpty, to, {34}));
    EXPECT_EQ(Inv().AddCalls().size(), 1u);
    EXPECT_EQ(sim::Inventories::ItemCount(to, armor), 3u);
}

TEST_F(InventoryCopy, CopiesNothingWhenRefused)
{
    RE::TESObjectREFR* to = NewContainer(0xD100);
    RE::TESObjectREFR* empty = NewContainer(0xD200);
    RE::TESObjectREFR* misc = NewContainer(0xD300);
    RE::TESForm* spell = World().AddForm({.id = 0xD400, .type = kSpell});
    RE::TESForm* flagged = World().AddForm({.id = 0xD401, .type = kAmmo});
    // The low byte is 0x0D; the higher bit shows that the rest of the flags does not matter. Type
    // 49 is requested in the last row, so only this byte keeps the ammo from being copied.
    flagged->formFlags = 0x10D;
    Inv().Fill(misc,
               {{.object = spell, .stacks = {{.count = 1}}}, {.object = flagged, .stacks = {{.count = 9}}}});
    // The chest holds weapons, so the rows asking for 48 are refused because of their references
    // or the empty source and not for want of a match. -48 must not be read as 48.
    const struct
    {
        const char* what;
        RE::TESObjectREFR* from;
        RE::TESObjectREFR* to;
        std::vector<std::int32_t> types;
    } rows[] = {
        {"the same reference", chest, chest, {48}},
        {"no types", chest, to, {}},
        {"no copyable type", chest, to, {1, 0x1C, -48}},
        {"none as source", nullptr, to, {48}},
        {"none as destination", chest, nullptr, {48}},
        {"an empty inventory", empty, to, {48}},
        {"a type never copied, and a flags byte of 0x0D", misc, to, {0x1C, 49}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_FALSE(Copy(row.from, row.to, row.types));
    }
    EXPECT_TRUE(Inv().AddCalls().empty());

    // without the exclusion keyword nothing is copied at all
    World().Delete(World().LookupByID(kExclusionKeyword));
    // Asks for armor, which the keyword test for weapons does not concern, to show that the
    // missing keyword stops the whole copy.
    EXPECT_FALSE(Copy(chest, to, {34}));
    EXPECT_TRUE(Inv().AddCalls().empty());
}

TEST_F(InventoryCopy, WeaponsWithTheExclusionKeywordStay)
{
    auto* exclusion = static_cast<RE::BGSKeyword*>(World().LookupByID(kExclusionKeyword));
    ASSERT_NE(exclusion, nullptr);
    // Carries the keyword on the form itself, while the first plain entry below carries it only in
    // its instance data; either place is enough to keep a weapon back.
    RE::TESForm* marked = World().AddForm(
        {.id = 0xE000, .type = kWeapon, .keywords = std::vector<RE::BGSKeyword*>{keywordA, exclusion}});
    RE::TESForm* plain = World().AddForm({.id = 0xE001, .type = kWeapon});
    RE::TESObjectREFR* from = NewContainer(0xE100);
    RE::TESObjectREFR* to = NewContainer(0xE200);
    // The null before the keyword has to be stepped over and must not end the search. The two
    // plain entries share one form, so the 2 copied show that the decision is made for each entry.
    Inv().Fill(from, {
                         {.object = marked, .stacks = {{.count = 1}}},
                         {.object = plain,
                          .instance = InstanceData{std::vector<RE::BGSKeyword*>{nullptr, exclusion}},
                          .stacks = {{.count = 1}}},
                         {.object = plain, .instance = InstanceData{}, .stacks = {{.count = 2}}},
                     });
    EXPECT_TRUE(Copy(from, to, {48}));
    EXPECT_EQ(sim::Inventories::ItemCount(to, marked), 0u);
    EXPECT_EQ(sim::Inventories::ItemCount(to, plain), 2u);
}

// Adds helpers that write a dump and read it back from the folder of the running game, against
// which the native's relative paths are resolved.
class InventoryDump : public InventoryNatives
{
protected:
    // Without a reference the chest is dumped. The folder comes before the file name, as in the
    // native's own arguments.
    bool Print(const std::string& a_folder, const std::string& a_file, RE::TESObjectREFR* a_ref = nullptr)
    {
        return Call("PrintInventoryToFile",
                    {Value::Form(a_ref ? a_ref : chest), Value::String(a_folder), Value::String(a_file)})
            .b;
    }
    std::string Read(const std::string& a_name) { return vpe::test::ReadFile(game_->Folder() / a_name); }
};

// The dump with the addresses it names filled in.
std::string ExpectedDump(RE::TESObjectREFR* a_ref)
{
    // Opened as binary so that the line ends stay as they are stored, since the comparison is made
    // byte by byte.
    std::ifstream golden(std::filesystem::path(VPE_TEST_DATA) / "InventoryDump.txt", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    std::string text((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>());
    const auto address = [](const void* a_pointer) {
        // Upper-case hexadecimal without a prefix or padding, the form in which the dump writes
        // addresses.
        return fmt::format("{:X}", reinterpret_cast<std::uintptr_t>(a_pointer));
    };
    // The fields below reach up to entries[4], but BuildWorld makes only four entries, so the
    // caller has to append a fifth first. Addresses are read from the live list, so it must not
    // change between this call and the dump.
    const auto& entries = a_ref->inventoryList->entries;
    const std::pair<std::string, std::string> fields[] = {
        {"<WEAPON>", address(entries[0].object)},
        {"<ARMOR>", address(entries[1].object)},
        {"<STACK00>", address(&entries[0].stacks[0])},
        {"<EXTRA00>", address(entries[0].stacks[0].extra)},
        {"<STACK01>", address(&entries[0].stacks[1])},
        {"<STACK10>", address(&entries[1].stacks[0])},
        {"<EXTRA10>", address(entries[1].stacks[0].extra)},
        {"<STACK40>", address(&entries[4].stacks[0])},
    };
    for (const auto& [field, value] : fields) {
        // A field can occur more than once, so the search runs until none is left. Starting over
        // from the beginning cannot loop forever, because an address in hexadecimal never contains
        // a field name.
        for (auto at = text.find(field); at != std::string::npos; at = text.find(field)) {
            text.replace(at, field.size(), value);
        }
    }
    return text;
}

TEST_F(InventoryDump, WritesTheGoldenDumpAndAppends)
{
    // The dump names its export time, so both the time zone and the clock have to be fixed for the
    // text to match the stored one.
    const vpe::test::ScopedTimeZone utc("UTC");
    sim::GameOptions options;
    options.wallClockMillis = 1'798'322'777'042;
    StartGame(std::move(options));
    BuildWorld();
    // The fifth entry supplies the address for the STACK40 field and shows that a stack of 0 is
    // still written to the dump.
    Inv().Append(chest, {.object = armor, .stacks = {{.count = 0}}});

    // With both names empty, the file is named after the owner's form ID and lies directly in the
    // game's folder.
    ASSERT_TRUE(Print("", ""));
    const std::string once = ExpectedDump(chest);
    EXPECT_EQ(Read("Inventory_0000A401"), once);
    ASSERT_TRUE(Print("", ""));
    // The second dump is added after the first one and does not replace it.
    EXPECT_EQ(Read("Inventory_0000A401"), once + once);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(chest->inventoryLock.lockCount, 0u);
}

TEST_F(InventoryDump, NamesWithLineBreaksKeepOneEntryPerLine)
{
    // Puts breaks into every name the dump prints: the form's two names here, then the owner's two
    // and the stack's own.
    RE::TESForm* odd =
        World().AddForm({.id = 0xB100, .type = kWeapon, .editorID = "Odd\nID", .fullName = "Two\r\nLines"});
    RE::TESObjectREFR* box =
        World().AddReference(World().AddForm({.id = 0xB200, .type = 0x1D}),
                             {.id = 0xB201, .editorID = "Box\rRef", .displayName = "My\nBox"});
    Inv().Fill(box, {{.object = odd, .stacks = {{.count = 1, .displayName = "Stack\nName"}}}});
    ASSERT_TRUE(Print("", "odd.txt", box));
    const std::string text = Read("odd.txt");
    // owner, export time, a blank line, the entry and its stack
    EXPECT_EQ(std::ranges::count(text, '\n'), 5) << text;
    // Both counts have to be 5 because each line ends in a carriage return and a line feed; one
    // unescaped break from a name would raise either of them.
    EXPECT_EQ(std::ranges::count(text, '\r'), 5) << text;
    // Searching backwards from position 0 can only match at the very start, so this tests how the
    // text begins.
    EXPECT_EQ(text.rfind("Inventory owner: My\\nBox [FormID: 0000B201] [EditorID: Box\\rRef] \r\n", 0), 0u)
        << text;
    EXPECT_NE(text.find(" | Two\\r\\nLines | Odd\\nID] (IsEquipped: 0)"), std::string::npos) << text;
    EXPECT_NE(text.find("[Name: Stack\\nName]"), std::string::npos) << text;
}

TEST_F(InventoryDump, FileNamesAndFolders)
{
    // The folder has to exist beforehand, because the native does not create one.
    std::filesystem::create_directories(game_->Folder() / "Dumps");
    const struct
    {
        const char* folder;
        const char* file;
        const char* written;
    } rows[] = {
        {"", "a:b|c?d*e<f>g\"h/i\\j.txt", "a:b;c;d;e;f;g;h;i;j.txt"},
        {"Dumps\\", "inv.txt", "Dumps/inv.txt"},
        {"Dumps", "inv.txt", "Dumpsinv.txt"}, // no separator is put between the two
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.written);
        EXPECT_TRUE(Print(row.folder, row.file));
        EXPECT_TRUE(std::filesystem::is_regular_file(game_->Folder() / row.written));
    }
    EXPECT_TRUE(Lines().empty());
}

TEST_F(InventoryDump, FailuresGiveFalse)
{
    // Has an inventory list without entries, while itemRef, used below, has no list at all; both
    // are refused.
    RE::TESObjectREFR* empty = World().AddReference(weapon, {.id = 0xF000});
    Inv().Fill(empty, {});
    EXPECT_FALSE(Print("", "none.txt", empty));
    EXPECT_FALSE(Print("", "none.txt", itemRef)); // no inventory list
    // The refusals come before the file is opened, so not even an empty one is left behind.
    EXPECT_FALSE(std::filesystem::exists(game_->Folder() / "none.txt"));
    EXPECT_FALSE(Call("PrintInventoryToFile", {Value::None(), Value::String(""), Value::String("x")}).b);
    EXPECT_TRUE(Lines().empty());

    // The inventory is fine here and only opening the file fails, which is the one failure in this
    // test that logs a line.
    EXPECT_FALSE(Print("Missing\\", "inv.txt"));
    EXPECT_FALSE(std::filesystem::exists(game_->Folder() / "Missing"));
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"[PrintInventoryToFile] std::ofstream error: !log.is_open()"}));
    // The line from the failed opening would otherwise break the check for an empty log below.
    log_.Clear();

    // a write that fails after the file opened is reported, without a line; what was written stays
    sim::GameOptions options;
    // Lets the first two writes through and fails the third, so the file is already open and
    // partly written.
    options.faults.failTextFileCalls = {{"WriteTextFile", {3}}};
    StartGame(std::move(options));
    BuildWorld();
    EXPECT_FALSE(Print("", "short.txt"));
    EXPECT_TRUE(Lines().empty());
    // The 17 characters are the whole of the fixed text before the owner's name.
    EXPECT_EQ(Read("short.txt").substr(0, 17), "Inventory owner: ");
    // Two line ends remain, those of the owner and the export time; the blank line that follows
    // them in a full dump is missing.
    EXPECT_EQ(std::ranges::count(Read("short.txt"), '\n'), 2);
}

} // namespace
