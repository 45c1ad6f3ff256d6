/*
 * Tests the natives that read or change a single reference: names, handles, hex form IDs,
 * crosshair and console picks, map markers, workshops and linked children. Each test places its
 * own references in the simulated world, calls the natives by script name, then checks the
 * returned value. Side effects are checked through the world's counters: name changes made,
 * reference counts given back, and extra-data lookups made under the read lock. Several tests end
 * by requiring an empty log, so a none argument or a missing entry must be handled quietly there.
 */
#include "Papyrus/ReferenceNatives.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "NativesFixture.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSKeyword.h"
#include "RE/T/TESObjectREFR.h"
#include "sim/Actors.h"
#include "sim/Console.h"

namespace {

using References = vpe::test::NativesTest;
using sim::Value;

// Gives the base object a name unless told otherwise. Passing std::nullopt makes a base with no
// name at all, which SetDisplayName treats differently from a base whose name is a null pointer.
RE::TESForm* AddBase(std::uint32_t a_id, std::optional<std::string> a_fullName = "Crate")
{
    return sim::World::Get().AddForm({.id = a_id, .type = 0x24, .fullName = std::move(a_fullName)});
}

TEST_F(References, OverrideNameIsSetClearedAndNeverTheBaseName)
{
    RE::TESObjectREFR* ref = World().AddReference(AddBase(0x100), {.id = 0x200});

    EXPECT_EQ(Call("GetOverrideName", {Value::Form(ref)}).s, "");
    // With no override set, GetReferenceName falls back to the base object's name. GetOverrideName
    // does not, which is the difference between the two natives.
    EXPECT_EQ(Call("GetReferenceName", {Value::Form(ref)}).s, "Crate");

    EXPECT_TRUE(Call("SetDisplayName", {Value::Form(ref), Value::String("Old Crate")}).b);
    EXPECT_EQ(Call("GetOverrideName", {Value::Form(ref)}).s, "Old Crate");
    EXPECT_EQ(Call("GetReferenceName", {Value::Form(ref)}).s, "Old Crate");
    EXPECT_TRUE(Call("SetDisplayName", {Value::Form(ref), Value::String("New Crate")}).b);
    EXPECT_EQ(Call("GetOverrideName", {Value::Form(ref)}).s, "New Crate");

    // an empty name puts the base object's name back
    EXPECT_TRUE(Call("SetDisplayName", {Value::Form(ref), Value::String("")}).b);
    // The base name comes back as an override of its own: GetOverrideName now returns "Crate",
    // which it did not do before the first change. That makes three names set in all, counting
    // "Old Crate" and "New Crate".
    EXPECT_EQ(Call("GetOverrideName", {Value::Form(ref)}).s, "Crate");
    EXPECT_EQ(World().DisplayNameSetCount(), 3u);
    EXPECT_TRUE(Lines().empty());

    // The log was empty up to here, so the one line expected next must come from this call with
    // none.
    EXPECT_EQ(Call("GetOverrideName", {Value::Form(nullptr)}).s, "");
    EXPECT_EQ(Lines(), (Texts{"[GetOverrideName] theRef is nullptr"}));
}

// Four cases are refused: no reference, no extra-data list to hold a name, no base object, and a
// base without a name. The last two matter when the base's name has to be put back, so they are
// called with an empty text. The count of 0 shows that refusal comes before any name is set.
TEST_F(References, SetDisplayNameRefusesWhatItCannotName)
{
    RE::TESObjectREFR* noList = World().AddReference(AddBase(0x100), {.id = 0x200, .extraDataList = false});
    RE::TESObjectREFR* noBase = World().AddReference(nullptr, {.id = 0x201});
    RE::TESObjectREFR* unnamedBase = World().AddReference(AddBase(0x101, std::nullopt), {.id = 0x202});

    EXPECT_FALSE(Call("SetDisplayName", {Value::Form(nullptr), Value::String("Name")}).b);
    EXPECT_FALSE(Call("SetDisplayName", {Value::Form(noList), Value::String("Name")}).b);
    EXPECT_FALSE(Call("SetDisplayName", {Value::Form(noBase), Value::String("")}).b);
    EXPECT_FALSE(Call("SetDisplayName", {Value::Form(unnamedBase), Value::String("")}).b);
    EXPECT_EQ(World().DisplayNameSetCount(), 0u);
    EXPECT_EQ(Call("GetOverrideName", {Value::Form(unnamedBase)}).s, "");
}

// Here the base can have a name, but the pointer to it is null. Unlike the base without a name
// above, this is reported as success, yet nothing is set and the old override stays.
TEST_F(References, AnEmptyNameOverABaseWhoseNameIsNullChangesNothing)
{
    RE::TESForm* base = World().AddForm({.id = 0x100, .type = 0x24, .nullFullName = true});
    RE::TESObjectREFR* ref = World().AddReference(base, {.id = 0x200, .displayName = "Kept"});
    EXPECT_TRUE(Call("SetDisplayName", {Value::Form(ref), Value::String("")}).b);
    EXPECT_EQ(World().DisplayNameSetCount(), 0u);
    EXPECT_EQ(Call("GetOverrideName", {Value::Form(ref)}).s, "Kept");
    EXPECT_TRUE(Lines().empty());
}

TEST_F(References, HandlesRoundTripWithCountsGivenBack)
{
    RE::TESObjectREFR* ref = World().AddReference(AddBase(0x100), {.id = 0x200});
    const std::int32_t handle = Call("GetReferenceHandle", {Value::Form(ref)}).i;
    EXPECT_NE(handle, 0);
    // Scripts have signed integers only, so the handle is cast back to unsigned before it is
    // compared with the world's own.
    EXPECT_EQ(static_cast<std::uint32_t>(handle), World().HandleOf(ref));

    EXPECT_EQ(Call("GetReferenceByHandle", {Value::Int(handle)}).form, ref);
    // Resolving a handle takes a count on the reference. Still finding 1 afterwards shows that the
    // native gave it back; a leaked count would read 2.
    EXPECT_EQ(World().RefCount(ref), 1);
    EXPECT_EQ(Call("GetReferenceByHandle", {Value::Int(0)}).form, nullptr);
    EXPECT_EQ(Call("GetReferenceByHandle", {Value::Int(-5)}).form, nullptr);
    EXPECT_EQ(Call("GetReferenceHandle", {Value::Form(nullptr)}).i, 0);

    // The same handle value is used again after deletion and must give none instead of the old
    // pointer.
    World().Delete(ref);
    EXPECT_EQ(Call("GetReferenceByHandle", {Value::Int(handle)}).form, nullptr);
    EXPECT_TRUE(Lines().empty());
}

// The ID is written as eight upper-case hex digits, padded with zeros: 0xAB12 becomes 0000AB12.
// None gives eight zeros, so a script gets the same width in either case.
TEST_F(References, HexFormIDOfNoneIsZeros)
{
    EXPECT_EQ(Call("GetHexFormID", {Value::Form(World().Player())}).s, "00000014");
    EXPECT_EQ(Call("GetHexFormID", {Value::Form(AddBase(0xAB12))}).s, "0000AB12");
    EXPECT_EQ(Call("GetHexFormID", {Value::Form(nullptr)}).s, "00000000");
}

TEST_F(References, CrosshairAndConsoleReferences)
{
    RE::TESObjectREFR* ref = World().AddReference(AddBase(0x100), {.id = 0x200});
    EXPECT_EQ(Call("GetCrosshairRef").form, nullptr);
    sim::Actors::SetCrosshairRef(ref);
    EXPECT_EQ(Call("GetCrosshairRef").form, ref);
    // The crosshair pick is still set, but the native needs a player to answer.
    sim::Actors::SetPlayerPresent(false);
    EXPECT_EQ(Call("GetCrosshairRef").form, nullptr);

    EXPECT_EQ(Call("GetConsoleRef").form, nullptr);
    // The console keeps a handle, not a pointer, so reading the selection resolves it and has to
    // give the count back, just as GetReferenceByHandle does.
    sim::Console::SetSelectedHandle(World().HandleOf(ref));
    EXPECT_EQ(Call("GetConsoleRef").form, ref);
    EXPECT_EQ(World().RefCount(ref), 1);
    sim::Console::SetPresent(false);
    EXPECT_EQ(Call("GetConsoleRef").form, nullptr);
    // The console is brought back first, so that the last check is about the deleted reference and
    // not about a missing console.
    sim::Console::SetPresent(true);
    World().Delete(ref);
    EXPECT_EQ(Call("GetConsoleRef").form, nullptr);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(References, MapMarkersAndWorkshops)
{
    RE::TESForm* base = AddBase(0x100);
    // The two flag values differ only in 0x10, so that bit decides whether a marker is visible:
    // 0x11 has it and 0x01 does not.
    RE::TESObjectREFR* visible = World().AddReference(
        base, {.id = 0x200, .extra = {sim::extra::MapMarker(0x11)}, .mapMarkerName = "Outpost"});
    RE::TESObjectREFR* hidden =
        World().AddReference(base, {.id = 0x201, .extra = {sim::extra::MapMarker(0x01)}});
    // Has the map marker entry but no record behind it, a separate case from having no entry at
    // all.
    RE::TESObjectREFR* noRecord =
        World().AddReference(base, {.id = 0x202, .extra = {sim::extra::MapMarker({})}});
    RE::TESObjectREFR* workshop =
        World().AddReference(base, {.id = 0x203, .extra = {sim::extra::Workshop("Base")}});
    RE::TESObjectREFR* unnamedWorkshop =
        World().AddReference(base, {.id = 0x204, .extra = {sim::extra::Workshop("")}});
    RE::TESObjectREFR* plain = World().AddReference(base, {.id = 0x205});
    RE::TESObjectREFR* noList = World().AddReference(base, {.id = 0x206, .extraDataList = false});

    EXPECT_TRUE(Call("IsMapMarkerVisibleOnStarMap", {Value::Form(visible)}).b);
    // The cast gives the null the same type as the other items; a bare nullptr would keep the
    // compiler from deducing the list's type.
    for (RE::TESObjectREFR* ref :
         {hidden, noRecord, plain, noList, static_cast<RE::TESObjectREFR*>(nullptr)}) {
        EXPECT_FALSE(Call("IsMapMarkerVisibleOnStarMap", {Value::Form(ref)}).b);
    }
    EXPECT_EQ(Call("GetMapMarkerName", {Value::Form(visible)}).s, "Outpost");
    EXPECT_EQ(Call("GetMapMarkerName", {Value::Form(hidden)}).s, "");
    EXPECT_EQ(Call("GetMapMarkerName", {Value::Form(nullptr)}).s, "");

    EXPECT_EQ(Call("GetWorkshopName", {Value::Form(workshop)}).s, "Base");
    for (RE::TESObjectREFR* ref :
         {unnamedWorkshop, plain, noList, static_cast<RE::TESObjectREFR*>(nullptr)}) {
        EXPECT_EQ(Call("GetWorkshopName", {Value::Form(ref)}).s, "");
    }
    const auto lookups = World().ExtraDataLookupCount();
    // Equal counts mean that no extra-data lookup in this test was made without the read lock
    // held.
    EXPECT_EQ(lookups.total, lookups.underReadLock);
    EXPECT_TRUE(Lines().empty());
}

} // namespace

namespace {

TEST_F(References, LinkedChildrenOncePerHandleInHandleOrder)
{
    RE::TESForm* base = AddBase(0x100);
    RE::BGSKeyword* k1 = World().AddKeyword(0x900);
    RE::BGSKeyword* k2 = World().AddKeyword(0x901);
    RE::TESObjectREFR* low = World().AddReference(base, {.id = 0x201});
    RE::TESObjectREFR* high = World().AddReference(base, {.id = 0x202});
    RE::TESObjectREFR* gone = World().AddReference(base, {.id = 0x203});
    const auto h = [&](RE::TESObjectREFR* a_ref) { return World().HandleOf(a_ref); };
    // The expected order below relies on low having the smaller handle, so the test stops here if
    // the world hands them out differently.
    ASSERT_LT(h(low), h(high));
    // The list starts with high and names it twice, so neither list order nor a plain copy can
    // give the expected result. The last two entries, a reference deleted below and handle 0, must
    // be dropped.
    const std::vector<sim::extra::Link> links{
        {h(high), k1}, {h(low), k2}, {h(high), k2}, {h(gone), k1}, {0, k1}};
    RE::TESObjectREFR* parent =
        World().AddReference(base, {.id = 0x200, .extra = {sim::extra::LinkedChildren(links)}});
    // Deleted after its handle went into the links, which leaves an entry that no longer leads to
    // a reference.
    World().Delete(gone);

    const auto linked = [&](RE::TESObjectREFR* a_ref, RE::BGSKeyword* a_keyword) {
        std::vector<RE::TESForm*> forms;
        for (const Value& v :
             Call("GetAllRefsLinkedToMe", {Value::Form(a_ref), Value::Form(a_keyword)}).elements) {
            forms.push_back(v.form);
        }
        return forms;
    };
    // A none keyword accepts any link, so both living children come back, low before high.
    EXPECT_EQ(linked(parent, nullptr), (std::vector<RE::TESForm*>{low, high}));
    // a child is found by the keyword of its first link only
    EXPECT_EQ(linked(parent, k1), (std::vector<RE::TESForm*>{high}));
    // The second link of high also carries k2, but its first one carries k1, so only low is found.
    EXPECT_EQ(linked(parent, k2), (std::vector<RE::TESForm*>{low}));
    EXPECT_EQ(World().RefCount(low), 1);
    EXPECT_EQ(World().RefCount(high), 1);

    // the smaller count bounds the entries; a zero word at 0x30 leaves them unread
    RE::TESObjectREFR* capped =
        World().AddReference(base, {.id = 0x204, .extra = {sim::extra::LinkedChildren(links, 5, 1)}});
    RE::TESObjectREFR* unset = World().AddReference(
        base, {.id = 0x205, .extra = {sim::extra::LinkedChildren(links, {}, {}, false)}});
    // The counts are 5 and 1, so just the first link is read, and that one is high.
    EXPECT_EQ(linked(capped, nullptr), (std::vector<RE::TESForm*>{high}));
    EXPECT_TRUE(linked(unset, nullptr).empty());
    EXPECT_TRUE(linked(low, nullptr).empty());
    EXPECT_TRUE(linked(nullptr, k1).empty());
    RE::TESObjectREFR* noList = World().AddReference(base, {.id = 0x206, .extraDataList = false});
    EXPECT_TRUE(linked(noList, nullptr).empty());
}

} // namespace
