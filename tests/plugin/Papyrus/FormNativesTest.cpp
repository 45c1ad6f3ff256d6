/*
 * Tests the natives that read and change a form's flags, type, names, description and keywords,
 * and those that search for forms. The tests build forms in the simulated world, call natives by
 * name and check the returned values and, after a change, the form's own fields. FormSearches and
 * FormKeywords extend FormNatives, one with forms whose names, types and plugins overlap, the
 * other with access to the keyword array. Searches draw on the data handler's lists and on the
 * all-forms map; the tests switch the handler off and watch the map's lock to tell the two apart.
 */
#include "Papyrus/FormNatives.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "NativesFixture.h"
#include "RE/B/BGSKeyword.h"
#include "RE/B/BGSKeywordForm.h"
#include "RE/RTTI.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESFullName.h"
#include "RE/T/TESObjectREFR.h"
#include "sim/AllForms.h"
#include "sim/DataHandler.h"
#include "sim/GameHeap.h"
#include "sim/Keywords.h"

namespace {

using vpe::test::NativesTest;
using Value = sim::Value;

constexpr std::uint8_t kWeapon = static_cast<std::uint8_t>(RE::FormType::kWEAP);
constexpr std::uint8_t kArmor = static_cast<std::uint8_t>(RE::FormType::kARMO);
constexpr std::uint8_t kCell = static_cast<std::uint8_t>(RE::FormType::kCELL);

std::vector<RE::TESForm*> FormsOf(const Value& a_array)
{
    std::vector<RE::TESForm*> forms;
    for (const auto& element : a_array.elements) {
        forms.push_back(element.form);
    }
    return forms;
}

// Full-name and editor-ID searches give their results in pointer order, so expected lists go
// through here first. std::less gives a total order even for pointers to unrelated objects, which
// the built-in < does not promise.
std::vector<RE::TESForm*> Sorted(std::vector<RE::TESForm*> a_forms)
{
    std::ranges::sort(a_forms, std::less<>{});
    return a_forms;
}

class FormNatives : public NativesTest
{
protected:
    RE::TESForm* Form(std::uint32_t a_flags = 0, std::uint8_t a_changeFlags = 0, std::uint32_t a_id = 0xB001)
    {
        RE::TESForm* form = World().AddForm({.id = a_id, .type = kWeapon, .fullName = "Rifle"});
        form->formFlags = a_flags;
        form->changeFlags = a_changeFlags;
        return form;
    }
};

TEST_F(FormNatives, FlagMasksOutsideOneToSevenFFFFFFEAreRefused)
{
    // With every bit set, a false answer from the two readers can only mean that the mask was
    // refused, and a wrongly cleared bit would show in the fields afterwards.
    RE::TESForm* form = Form(0xFFFFFFFF, 0xFF);
    // As a signed 32-bit number 0x80000001 is negative, like -1; 0 lies just below the range and
    // 0x7FFFFFFF just above it.
    for (const std::int32_t mask : {0, 0x7FFFFFFF, -1, std::int32_t(0x80000001)}) {
        SCOPED_TRACE(mask);
        EXPECT_FALSE(Call("GetIsFormFlagSet", {Value::Form(form), Value::Int(mask)}).b);
        EXPECT_FALSE(Call("GetIsChangeFlagSet", {Value::Form(form), Value::Int(mask)}).b);
        EXPECT_FALSE(Call("SetFormFlag", {Value::Form(form), Value::Bool(false), Value::Int(mask)}).b);
        EXPECT_FALSE(Call("SetChangeFlag", {Value::Form(form), Value::Bool(false), Value::Int(mask)}).b);
    }
    EXPECT_EQ(form->formFlags, 0xFFFFFFFF);
    EXPECT_EQ(form->changeFlags, 0xFF);
    EXPECT_TRUE(Call("GetIsFormFlagSet", {Value::Form(form), Value::Int(0x7FFFFFFE)}).b);
}

TEST_F(FormNatives, FormFlagsSetClearAndRead)
{
    // Bit 31 lies outside the accepted masks, so it must survive every change made through
    // SetFormFlag here.
    RE::TESForm* form = Form(0x80000021);
    const Value f = Value::Form(form);
    EXPECT_TRUE(Call("GetIsFormFlagSet", {f, Value::Int(0x21)}).b);
    EXPECT_FALSE(Call("GetIsFormFlagSet", {f, Value::Int(0x23)}).b); // every bit must be set
    // The same 32 bits reach the script as a signed number, which is negative because bit 31 is
    // set.
    EXPECT_EQ(Call("GetFormFlagsAsInt", {f}).i, static_cast<std::int32_t>(0x80000021));
    EXPECT_EQ(Call("GetFormFlagsAsHex", {f}).s, "0x80000021");

    EXPECT_TRUE(Call("SetFormFlag", {f, Value::Bool(true), Value::Int(0x0400)}).b);
    EXPECT_EQ(form->formFlags, 0x80000421u);
    // 0x0401 clears bit 10 and bit 0 together: 0x80000421 becomes 0x80000020.
    EXPECT_TRUE(Call("SetFormFlag", {f, Value::Bool(false), Value::Int(0x0401)}).b);
    EXPECT_EQ(form->formFlags, 0x80000020u);
    EXPECT_TRUE(Call("SetFormFlag", {f, Value::Bool(false), Value::Int(0x0400)}).b); // already clear
    EXPECT_EQ(form->formFlags, 0x80000020u);

    form->formFlags = 0;
    EXPECT_EQ(Call("GetFormFlagsAsHex", {f}).s, "0x0");
}

TEST_F(FormNatives, ChangeFlagsActOnTheLowByteOnly)
{
    RE::TESForm* form = Form(0, 0x81);
    const Value f = Value::Form(form);
    EXPECT_TRUE(Call("GetIsChangeFlagSet", {f, Value::Int(0x81)}).b);
    EXPECT_FALSE(Call("GetIsChangeFlagSet", {f, Value::Int(0x100)}).b);
    EXPECT_EQ(Call("GetChangeFlagsAsInt", {f}).i, 0x81);
    EXPECT_EQ(Call("GetChangeFlagsAsHex", {f}).s, "0x81");

    // Setting fails when the mask has no bit in the low byte, but clearing with the same mask
    // succeeds, as there is nothing left to clear.
    EXPECT_FALSE(Call("SetChangeFlag", {f, Value::Bool(true), Value::Int(0x100)}).b);
    EXPECT_EQ(form->changeFlags, 0x81);
    EXPECT_TRUE(Call("SetChangeFlag", {f, Value::Bool(false), Value::Int(0x100)}).b);
    EXPECT_EQ(form->changeFlags, 0x81);
    // Bits above the byte are ignored when a low one is present: 0x102 sets 0x02, so 0x81 becomes
    // 0x83.
    EXPECT_TRUE(Call("SetChangeFlag", {f, Value::Bool(true), Value::Int(0x102)}).b);
    EXPECT_EQ(form->changeFlags, 0x83);
    EXPECT_TRUE(Call("SetChangeFlag", {f, Value::Bool(false), Value::Int(0x180)}).b);
    EXPECT_EQ(form->changeFlags, 0x03);
}

TEST_F(FormNatives, NoneFormGivesEachNativesSentinel)
{
    // Type -1 is the one sentinel here that is not zero, false or empty; 0 would not do, as a real
    // form can have type code 0.
    const struct
    {
        const char* native;
        std::vector<Value> args;
        Value want;
    } rows[] = {
        {"GetIsFormFlagSet", {Value::None(), Value::Int(1)}, Value::Bool(false)},
        {"GetFormFlagsAsInt", {Value::None()}, Value::Int(0)},
        {"GetFormFlagsAsHex", {Value::None()}, Value::String("")},
        {"SetFormFlag", {Value::None(), Value::Bool(true), Value::Int(1)}, Value::Bool(false)},
        {"GetIsChangeFlagSet", {Value::None(), Value::Int(1)}, Value::Bool(false)},
        {"GetChangeFlagsAsInt", {Value::None()}, Value::Int(0)},
        {"GetChangeFlagsAsHex", {Value::None()}, Value::String("")},
        {"SetChangeFlag", {Value::None(), Value::Bool(true), Value::Int(1)}, Value::Bool(false)},
        {"GetFormTypeAsString", {Value::None()}, Value::String("")},
        {"GetFormTypeAsInt", {Value::None()}, Value::Int(-1)},
        {"IsCreated", {Value::None()}, Value::Bool(false)},
        {"SetTESFullName", {Value::None(), Value::String("x")}, Value::Bool(false)},
        {"GetFormEditorID", {Value::None()}, Value::String("")},
        {"GetFormDescription", {Value::None()}, Value::String("")},
        {"AddKeywordToForm", {Value::None(), Value::None()}, Value::Bool(false)},
        {"RemoveKeywordFromForm", {Value::None(), Value::None()}, Value::Bool(false)},
        {"IsWorkshopItem", {Value::None()}, Value::Bool(false)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.native);
        EXPECT_EQ(sim::ToString(Call(row.native, row.args)), sim::ToString(row.want));
    }
    EXPECT_EQ(Call("GetKeywords", {Value::None()}).elements.size(), 0u);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(FormNatives, TypeNamesCodesAndCreatedForms)
{
    // A code without a name gives an empty string, yet GetFormTypeAsInt still returns the code, so
    // 0xFF comes back as 255 and not as the -1 of a none form.
    const struct
    {
        std::uint8_t type;
        const char* name;
    } rows[] = {
        {0x00, ""}, {0x04, "KYWD"}, {0x30, "WEAP"}, {0xD9, "LAST"}, {0xFE, ""}, {0xFF, ""}, // 0xFF: no name
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RE::TESForm* form = World().AddForm({.id = 0xC000u + row.type, .type = row.type});
        EXPECT_EQ(Call("GetFormTypeAsString", {Value::Form(form)}).s, row.name);
        EXPECT_EQ(Call("GetFormTypeAsInt", {Value::Form(form)}).i, row.type);
    }
    // The two IDs are neighbours: 0xFF000000 counts as created, and 0xFEFFFFFF, the one just
    // before it, does not.
    EXPECT_TRUE(Call("IsCreated", {Value::Form(Form(0, 0, 0xFF000000))}).b);
    EXPECT_FALSE(Call("IsCreated", {Value::Form(Form(0, 0, 0xFEFFFFFF))}).b);
}

TEST_F(FormNatives, FullNamesEditorIDsAndDescriptions)
{
    RE::TESForm* rifle = World().AddForm({.id = 0xB001,
                                          .type = kWeapon,
                                          .editorID = "LaserRifle",
                                          .fullName = "Laser Rifle",
                                          .description = "Fires light."});
    const std::string full(300, 'd');
    RE::TESForm* long_ = World().AddForm({.id = 0xB002, .type = kWeapon, .description = full});
    RE::TESForm* plain = World().AddForm({.id = 0xB003, .type = kWeapon});

    EXPECT_EQ(Call("GetTESFullName", {Value::Form(rifle)}).s, "Laser Rifle");
    EXPECT_EQ(Call("GetFormEditorID", {Value::Form(rifle)}).s, "LaserRifle");
    EXPECT_EQ(Call("GetFormEditorID", {Value::Form(plain)}).s, "");
    EXPECT_EQ(Call("GetFormDescription", {Value::Form(rifle)}).s, "Fires light.");
    // a description that fills the whole buffer has no terminator: it is read up to the buffer's end
    EXPECT_EQ(Call("GetFormDescription", {Value::Form(long_)}).s, full.substr(0, 255));
    EXPECT_EQ(Call("GetFormDescription", {Value::Form(plain)}).s, "");

    EXPECT_TRUE(Call("SetTESFullName", {Value::Form(rifle), Value::String("Old Faithful")}).b);
    EXPECT_EQ(Call("GetTESFullName", {Value::Form(rifle)}).s, "Old Faithful");
    // a form without a full-name component cannot be named
    EXPECT_FALSE(Call("SetTESFullName", {Value::Form(plain), Value::String("x")}).b);
}

TEST_F(FormNatives, SetTESFullNameKeepsAnIDPrefix)
{
    // The prefix is "<ID=", eight characters and ">", 13 in all. New text replaces what follows
    // it, including the blank before Rifle, and an empty text leaves the prefix alone. The match
    // minds letter case, so a name beginning with <id= is replaced whole.
    const struct
    {
        const char* current;
        const char* text;
        const char* want;
    } rows[] = {
        {"<ID=0001A2B3> Rifle", "Blaster", "<ID=0001A2B3>Blaster"},
        {"<ID=0001A2B3> Rifle", "", "<ID=0001A2B3>"},
        {"<ID=12>", "Blaster", "<ID=12>"}, // shorter than 13: the new text stays hidden behind its zero
        {"<id=0001A2B3> Rifle", "Blaster", "Blaster"},
        {"Rifle", "", ""},
    };
    std::uint32_t id = 0xB100;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.current);
        RE::TESForm* form = World().AddForm({.id = id++, .type = kWeapon, .fullName = row.current});
        EXPECT_TRUE(Call("SetTESFullName", {Value::Form(form), Value::String(row.text)}).b);
        const auto* component = RE::starfield_cast<RE::TESFullName*>(form);
        // For "<ID=12>" the new text starts at offset 13, but the string already ends at offset 7,
        // so the view shows only the old seven characters.
        EXPECT_EQ(component->fullName.view(), row.want);
    }
}

class FormSearches : public FormNatives
{
protected:
    // rifle and rifle2 have the same names but for letter case; suit shares the full name but not
    // the type; cell shares the editor ID but has no full name. rifle2 lists two plugins, which
    // decides what the plugin filter finds.
    void SetUp() override
    {
        FormNatives::SetUp();
        auto& world = World();
        rifle = world.AddForm({.id = 0xD001,
                               .type = kWeapon,
                               .editorID = "RifleA",
                               .fullName = "Rifle",
                               .files = {"Starfield.esm"}});
        rifle2 = world.AddForm({.id = 0xD002,
                                .type = kWeapon,
                                .editorID = "rifleA",
                                .fullName = "RIFLE",
                                .files = {"Starfield.esm", "Patch.esp"}});
        suit = world.AddForm(
            {.id = 0xD003, .type = kArmor, .editorID = "Suit", .fullName = "Rifle", .files = {"Patch.esp"}});
        cell = world.AddForm({.id = 0xD004, .type = kCell, .editorID = "RifleA", .files = {"Starfield.esm"}});
    }

    std::vector<RE::TESForm*> ByName(const std::string& a_name, std::int32_t a_type)
    {
        return FormsOf(Call("GetFormsByTESFullName", {Value::String(a_name), Value::Int(a_type)}));
    }
    std::vector<RE::TESForm*> ByEditorID(const std::string& a_id, bool a_map)
    {
        return FormsOf(Call("GetFormsByEditorID", {Value::String(a_id), Value::Bool(a_map)}));
    }
    std::vector<RE::TESForm*> ByType(std::int32_t a_type, const std::string& a_plugin)
    {
        return FormsOf(Call("GetAllFormsByFormType", {Value::Int(a_type), Value::String(a_plugin)}));
    }

    RE::TESForm* rifle{nullptr};
    RE::TESForm* rifle2{nullptr};
    RE::TESForm* suit{nullptr};
    RE::TESForm* cell{nullptr};
};

TEST_F(FormSearches, ByFullName)
{
    EXPECT_EQ(ByName("rifle", -1), Sorted({rifle, rifle2, suit}));
    EXPECT_EQ(ByName("rIfLe", kWeapon), Sorted({rifle, rifle2}));
    EXPECT_EQ(ByName("Rifle", kArmor), (std::vector<RE::TESForm*>{suit}));
    // Nothing is found for a type code out of range, for part of a name or for an empty name,
    // though cell has no name.
    EXPECT_TRUE(ByName("Rifle", 300).empty());
    EXPECT_TRUE(ByName("Rifl", -1).empty());
    EXPECT_TRUE(ByName("", -1).empty());
    // a form listed twice is found once
    sim::DataHandler::SetForms(kWeapon, {rifle, nullptr, rifle});
    EXPECT_EQ(ByName("rifle", kWeapon), (std::vector<RE::TESForm*>{rifle}));
}

TEST_F(FormSearches, ByEditorIDInBothModes)
{
    // True walks the all-forms map; false takes the forms from the data handler's lists, apart
    // from cells.
    for (const bool map : {true, false}) {
        SCOPED_TRACE(map);
        // cells come from the all-forms map in both modes
        EXPECT_EQ(ByEditorID("RIFLEA", map), Sorted({rifle, rifle2, cell}));
        EXPECT_EQ(ByEditorID("suit", map), (std::vector<RE::TESForm*>{suit}));
        EXPECT_TRUE(ByEditorID("", map).empty());
        EXPECT_TRUE(ByEditorID("Rifle", map).empty());
    }
    // the map's lock is held across every editor-ID query of a map walk, and given back
    const auto before = sim::AllForms::EditorIDQueryCount();
    ByEditorID("suit", true);
    const auto after = sim::AllForms::EditorIDQueryCount();
    EXPECT_GT(after.total, before.total);
    // The two differences must agree: every query the call added was also counted as made under
    // the lock. The check before this one makes sure there was at least one, or 0 == 0 would pass.
    EXPECT_EQ(after.underLock - before.underLock, after.total - before.total);
    EXPECT_EQ(sim::AllForms::ReadersHolding(), 0u);

    sim::DataHandler::SetPresent(false);
    // The lists are gone, so only the map walk can still find suit.
    EXPECT_TRUE(ByEditorID("Suit", false).empty());
    EXPECT_EQ(ByEditorID("Suit", true), (std::vector<RE::TESForm*>{suit}));
}

TEST_F(FormSearches, ByTypeAndPlugin)
{
    // Not passed through Sorted: the forms are expected in the order in which they were added.
    EXPECT_EQ(ByType(kWeapon, ""), (std::vector<RE::TESForm*>{rifle, rifle2}));
    // the last overriding plugin counts, in any letter case
    EXPECT_EQ(ByType(kWeapon, "STARFIELD.ESM"), (std::vector<RE::TESForm*>{rifle}));
    // rifle2 lists Starfield.esm first and Patch.esp last, so it belongs to Patch.esp and was
    // missing from the search above.
    EXPECT_EQ(ByType(kWeapon, "patch.esp"), (std::vector<RE::TESForm*>{rifle2}));
    EXPECT_TRUE(ByType(kWeapon, "Other.esp").empty());
    // cells: every cell of the all-forms map, whatever the plugin
    EXPECT_EQ(ByType(kCell, "Other.esp"), (std::vector<RE::TESForm*>{cell}));
    EXPECT_EQ(sim::AllForms::ReadersHolding(), 0u);
    // 217 (0xD9) is the code named LAST, so 218 is the first above it. Unlike in the search by
    // full name, -1 does not mean any type here.
    for (const std::int32_t type : {-1, 218, 300}) {
        EXPECT_TRUE(ByType(type, "").empty());
    }
    sim::DataHandler::SetPresent(false);
    EXPECT_TRUE(ByType(kWeapon, "").empty());
    EXPECT_TRUE(ByName("Rifle", -1).empty());
}

class FormKeywords : public FormNatives
{
protected:
    // An empty list still gives the form a keyword component, which is not the same as leaving the
    // field out: a form made without it refuses a keyword. The running ID keeps the forms of one
    // test apart.
    RE::TESForm* WithKeywords(std::vector<RE::BGSKeyword*> a_keywords)
    {
        return World().AddForm({.id = nextID++, .type = kArmor, .keywords = std::move(a_keywords)});
    }
    // The cast gives null for a form without the component, so call this only for forms that have
    // one, such as those from WithKeywords.
    const RE::BGSKeywordForm& Component(RE::TESForm* a_form)
    {
        return *RE::starfield_cast<RE::BGSKeywordForm*>(a_form);
    }
    // Copies the first numKeywords entries only, as the array may have spare room behind them.
    std::vector<RE::BGSKeyword*> Keywords(RE::TESForm* a_form)
    {
        const auto& component = Component(a_form);
        return {component.keywords, component.keywords + component.numKeywords};
    }
    bool Add(RE::TESForm* a_form, RE::BGSKeyword* a_keyword)
    {
        return Call("AddKeywordToForm", {Value::Form(a_form), Value::Form(a_keyword)}).b;
    }
    bool Remove(RE::TESForm* a_form, RE::BGSKeyword* a_keyword)
    {
        return Call("RemoveKeywordFromForm", {Value::Form(a_form), Value::Form(a_keyword)}).b;
    }

    void SetUp() override
    {
        FormNatives::SetUp();
        a = World().AddKeyword(0xE001, "KwA");
        b = World().AddKeyword(0xE002, "KwB");
    }

    std::uint32_t nextID{0xE100};
    RE::BGSKeyword* a{nullptr};
    RE::BGSKeyword* b{nullptr};
};

TEST_F(FormKeywords, AddGrowsTheArrayOnTheGameHeap)
{
    RE::TESForm* empty = WithKeywords({});
    EXPECT_TRUE(Add(empty, a));
    EXPECT_EQ(Keywords(empty), (std::vector<RE::BGSKeyword*>{a}));

    RE::TESForm* full = WithKeywords({a});
    RE::BGSKeyword** before = Component(full).keywords;
    const auto allocations = sim::HeapLedger::Allocations();
    EXPECT_TRUE(Add(full, b));
    EXPECT_EQ(Keywords(full), (std::vector<RE::BGSKeyword*>{a, b}));
    EXPECT_EQ(sim::HeapLedger::Allocations(), allocations + 1);
    EXPECT_TRUE(sim::HeapLedger::Holds(Component(full).keywords));
    EXPECT_GE(Component(full).capacity, 2u);
    EXPECT_NE(Component(full).keywords, before);
    // A reader may still be walking the old array when the form gets the new one, and releasing
    // the block would leave that reader with a dangling pointer.
    EXPECT_EQ(sim::HeapLedger::Releases(), 0u); // the old block stays for readers

    // the same keyword again, or another keyword object with its form ID, is refused
    EXPECT_FALSE(Add(full, b));
    EXPECT_EQ(Keywords(full), (std::vector<RE::BGSKeyword*>{a, b}));
    // a form without a keyword component
    EXPECT_FALSE(Add(World().AddForm({.id = 0xE200, .type = kArmor}), a));
}

TEST_F(FormKeywords, RemoveTakesTheFirstSameObject)
{
    RE::TESForm* twice = WithKeywords({a, b, a});
    // Only the first a is removed and the rest move up in order; the array keeps its capacity of
    // three.
    EXPECT_TRUE(Remove(twice, a));
    EXPECT_EQ(Keywords(twice), (std::vector<RE::BGSKeyword*>{b, a}));
    EXPECT_EQ(Component(twice).capacity, 3u);
    RE::TESForm* without = WithKeywords({b});
    EXPECT_FALSE(Remove(without, a));
    EXPECT_EQ(Keywords(without), (std::vector<RE::BGSKeyword*>{b}));
}

TEST_F(FormKeywords, ReferenceKeywordsAndWorkshopItems)
{
    RE::TESForm* base = WithKeywords({});
    RE::TESObjectREFR* item = World().AddReference(base, {.id = 0xE300, .keywords = {b}});
    EXPECT_EQ(FormsOf(Call("GetKeywords", {Value::Form(item)})), (std::vector<RE::TESForm*>{b}));

    // No workshop keywords are set yet, so the lookup gives none and the item does not count as a
    // workshop item.
    EXPECT_EQ(Call("GetWorkshopItemKeyword").form, nullptr);
    EXPECT_FALSE(Call("IsWorkshopItem", {Value::Form(item)}).b);

    // Below, b is set as the workshop keyword, which this reference carries, and a as the keyword
    // that links an item to it.
    RE::TESObjectREFR* workshop = World().AddReference(base, {.id = 0xE301, .keywords = {b}});
    sim::Keywords::SetWorkshopKeywords(a, b);
    EXPECT_EQ(Call("GetWorkshopItemKeyword").form, a);
    EXPECT_EQ(Call("GetWorkshopKeyword").form, b);
    EXPECT_FALSE(Call("IsWorkshopItem", {Value::Form(item)}).b); // nothing linked
    sim::Keywords::Link(item, a, workshop);
    EXPECT_TRUE(Call("IsWorkshopItem", {Value::Form(item)}).b);
    // The link is still there, but without the workshop keyword it no longer counts.
    sim::Keywords::SetWorkshopKeywords(a, nullptr);
    EXPECT_FALSE(Call("IsWorkshopItem", {Value::Form(item)}).b);
}

} // namespace
