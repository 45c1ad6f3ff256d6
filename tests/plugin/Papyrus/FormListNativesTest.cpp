/*
 * Tests the natives that read form lists, edit outfits, and get or set default objects and loose
 * mods. The fixture makes three forms, and the tests pass them through Call and compare pointers,
 * so order, duplicates and empty slots all show. The outfit tests also look at the array itself
 * and at the game heap's ledger, because growing must take a block from that heap while removing
 * leaves the storage in place.
 */
#include "Papyrus/FormListNatives.h"

#include <vector>

#include <gtest/gtest.h>

#include "NativesFixture.h"
#include "RE/B/BGSDefaultObject.h"
#include "RE/B/BGSListForm.h"
#include "RE/B/BGSOutfit.h"
#include "RE/T/TESForm.h"
#include "sim/FormLists.h"
#include "sim/GameHeap.h"

namespace {

// Form-type codes of the forms made here.
constexpr std::uint8_t kArmor = static_cast<std::uint8_t>(RE::FormType::kARMO);
constexpr std::uint8_t kMisc = static_cast<std::uint8_t>(RE::FormType::kMISC);
constexpr std::uint8_t kWeapon = static_cast<std::uint8_t>(RE::FormType::kWEAP);
constexpr std::uint8_t kObjectMod = static_cast<std::uint8_t>(RE::FormType::kOMOD);

using vpe::test::NativesTest;
using Value = sim::Value;
using sim::FormLists;

// Keeps null elements as nullptr, so a test can tell an empty slot from a dropped one.
std::vector<RE::TESForm*> FormsOf(const Value& a_array)
{
    std::vector<RE::TESForm*> forms;
    for (const auto& element : a_array.elements) {
        forms.push_back(element.form);
    }
    return forms;
}

class FormListNatives : public NativesTest
{
protected:
    void SetUp() override
    {
        NativesTest::SetUp();
        a = World().AddForm({.id = 0x9001, .type = kArmor});
        b = World().AddForm({.id = 0x9002, .type = kArmor});
        c = World().AddForm({.id = 0x9003, .type = kWeapon});
    }

    std::vector<RE::TESForm*> Items(RE::BGSOutfit* a_outfit)
    {
        return FormsOf(Call("GetOutfitForms", {Value::Form(a_outfit)}));
    }

    RE::TESForm* a{nullptr};
    RE::TESForm* b{nullptr};
    RE::TESForm* c{nullptr};
};

TEST_F(FormListNatives, FormListsGiveScriptAddedFormsFirst)
{
    // The null slot is dropped here, whereas GetOutfitForms passes one on as none.
    RE::BGSListForm* plain = FormLists::AddFormList({.id = 0x9100}, {a, nullptr, b});
    EXPECT_EQ(FormsOf(Call("GetFormListAllForms", {Value::Form(plain)})), (std::vector<RE::TESForm*>{a, b}));

    // an empty slot and an ID no form has are left out; a form in both parts comes twice
    RE::BGSListForm* added =
        FormLists::AddFormList({.id = 0x9101}, {a}, std::vector<std::uint32_t>{0x9003, 0, 0x9999, 0x9001});
    // 0x9003 gives c, 0 and 0x9999 give nothing, 0x9001 gives a; then comes the list's own a.
    EXPECT_EQ(FormsOf(Call("GetFormListAllForms", {Value::Form(added)})),
              (std::vector<RE::TESForm*>{c, a, a}));
    EXPECT_TRUE(Call("GetFormListAllForms", {Value::None()}).elements.empty());
}

TEST_F(FormListNatives, AddingToAnOutfitGrowsItsArrayOnTheGameHeap)
{
    RE::BGSOutfit* outfit = FormLists::AddOutfit({.id = 0x9200}, {a, nullptr});
    EXPECT_EQ(Items(outfit), (std::vector<RE::TESForm*>{a, nullptr})); // nulls reach scripts as none

    // Read after the outfit is made, so that only the growth below is counted.
    const auto allocations = sim::HeapLedger::Allocations();
    EXPECT_TRUE(Call("AddToOutfitForms", {Value::Form(outfit), Value::Form(b)}).b);
    EXPECT_EQ(Items(outfit), (std::vector<RE::TESForm*>{a, nullptr, b}));
    EXPECT_EQ(sim::HeapLedger::Allocations(), allocations + 1);
    EXPECT_TRUE(sim::HeapLedger::Holds(outfit->items.data));
    // The third item did not fit, so one new block with room for four was taken; c fills its last
    // slot below without another.
    EXPECT_EQ(outfit->items.capacity, 4u);
    // room left: no new block
    EXPECT_TRUE(Call("AddToOutfitForms", {Value::Form(outfit), Value::Form(c)}).b);
    EXPECT_EQ(sim::HeapLedger::Allocations(), allocations + 1);

    // Refused in turn: a form the outfit already has, a none form and a none outfit.
    EXPECT_FALSE(Call("AddToOutfitForms", {Value::Form(outfit), Value::Form(a)}).b);
    EXPECT_FALSE(Call("AddToOutfitForms", {Value::Form(outfit), Value::None()}).b);
    EXPECT_FALSE(Call("AddToOutfitForms", {Value::None(), Value::Form(a)}).b);
    EXPECT_EQ(Items(outfit).size(), 4u);

    // Growth must also work from an outfit with no items at all.
    RE::BGSOutfit* empty = FormLists::AddOutfit({.id = 0x9201}, {});
    EXPECT_TRUE(Call("AddToOutfitForms", {Value::Form(empty), Value::Form(a)}).b);
    EXPECT_EQ(Items(empty), (std::vector<RE::TESForm*>{a}));
}

TEST_F(FormListNatives, RemovingFromAnOutfit)
{
    RE::BGSOutfit* outfit = FormLists::AddOutfit({.id = 0x9300}, {a, b, a, c});
    // Only the first a goes, and the later items move up in order: {a, b, a, c} becomes {b, a, c}.
    EXPECT_TRUE(Call("RemoveOutfitForm", {Value::Form(outfit), Value::Form(a)}).b);
    EXPECT_EQ(Items(outfit), (std::vector<RE::TESForm*>{b, a, c}));
    EXPECT_FALSE(Call("RemoveOutfitForm",
                      {Value::Form(outfit), Value::Form(World().AddForm({.id = 0x9004, .type = kArmor}))})
                     .b);

    // Three items are left, so 0 to 2 are valid and 3 is the first index past the end.
    for (const std::int32_t index : {-1, 3, 100}) {
        EXPECT_FALSE(Call("RemoveNthOutfitForm", {Value::Form(outfit), Value::Int(index)}).b);
    }
    EXPECT_TRUE(Call("RemoveNthOutfitForm", {Value::Form(outfit), Value::Int(2)}).b);
    EXPECT_EQ(Items(outfit), (std::vector<RE::TESForm*>{b, a}));

    EXPECT_TRUE(Call("RemoveAllOutfitForms", {Value::Form(outfit)}).b);
    EXPECT_TRUE(Items(outfit).empty());
    EXPECT_EQ(outfit->items.capacity, 4u); // the storage stays
    // Clearing an outfit that is already empty still succeeds, while a none outfit gives false.
    EXPECT_TRUE(Call("RemoveAllOutfitForms", {Value::Form(outfit)}).b);
    EXPECT_FALSE(Call("RemoveAllOutfitForms", {Value::None()}).b);
    EXPECT_FALSE(Call("RemoveNthOutfitForm", {Value::None(), Value::Int(0)}).b);
}

TEST_F(FormListNatives, DefaultObjectsAndLooseMods)
{
    RE::BGSDefaultObject* slot = FormLists::AddDefaultObject({.id = 0x9400}, a);
    EXPECT_EQ(Call("GetDefaultObjectForm", {Value::Form(slot)}).form, a);
    EXPECT_TRUE(Call("SetDefaultObjectForm", {Value::Form(slot), Value::Form(b)}).b);
    EXPECT_EQ(slot->form, b);
    // None is a valid value here and clears the slot; a none default object is refused further
    // down.
    EXPECT_TRUE(Call("SetDefaultObjectForm", {Value::Form(slot), Value::None()}).b);
    EXPECT_EQ(Call("GetDefaultObjectForm", {Value::Form(slot)}).form, nullptr);

    // a form of another type is not a default object
    EXPECT_FALSE(Call("SetDefaultObjectForm", {Value::Form(c), Value::Form(a)}).b);
    EXPECT_EQ(Call("GetDefaultObjectForm", {Value::Form(c)}).form, nullptr);
    EXPECT_FALSE(Call("SetDefaultObjectForm", {Value::None(), Value::Form(a)}).b);

    RE::TESForm* mod = World().AddForm({.id = 0x9500, .type = kObjectMod});
    RE::TESForm* misc = World().AddForm({.id = 0x9501, .type = kMisc});
    // An object mod without a loose mod gives none, the same result as a none argument.
    EXPECT_EQ(Call("GetLooseMod", {Value::Form(mod)}).form, nullptr);
    FormLists::SetLooseMod(mod, misc);
    EXPECT_EQ(Call("GetLooseMod", {Value::Form(mod)}).form, misc);
    EXPECT_EQ(Call("GetLooseMod", {Value::None()}).form, nullptr);
}

} // namespace
