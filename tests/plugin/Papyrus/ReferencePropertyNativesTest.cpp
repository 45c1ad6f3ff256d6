/*
 * Tests the natives that report or change properties of placed references: extra-data entries,
 * attached mods, harvest state, bounds, animation graphs, 3D and physics updates, and copying
 * extra data between references. References are built with just the entry or flag a case needs,
 * and the native's answer is compared with it. Calls meant to reach the game are confirmed through
 * what the simulation recorded, and refused calls by the absence of such a record. The last test
 * runs copies in both directions from several threads, so the copy native must also be able to
 * finish when two calls want the same pair of references.
 */
#include "Papyrus/ReferencePropertyNatives.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "NativesFixture.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESObjectCELL.h"
#include "RE/T/TESObjectREFR.h"
#include "sim/ReferenceProperties.h"

namespace {

using ReferenceProperties = vpe::test::NativesTest;
using sim::Value;
using FormList = std::vector<RE::TESForm*>;

// The simulated world takes form types as plain bytes, so the enum values are converted once here.
constexpr std::uint8_t kWeapon = static_cast<std::uint8_t>(RE::FormType::kWEAP);
constexpr std::uint8_t kArmor = static_cast<std::uint8_t>(RE::FormType::kARMO);
constexpr std::uint8_t kMisc = static_cast<std::uint8_t>(RE::FormType::kMISC);
constexpr std::uint8_t kFlora = static_cast<std::uint8_t>(RE::FormType::kFLOR);
constexpr std::uint8_t kActivator = 0x24;
constexpr std::uint8_t kObjectMod = static_cast<std::uint8_t>(RE::FormType::kOMOD);

// The default type is an activator, for tests in which the kind of base object does not matter.
// Tests of weapons, armor, flora or mods pass their own.
RE::TESForm* AddBase(std::uint32_t a_id, std::uint8_t a_type = kActivator)
{
    return sim::World::Get().AddForm({.id = a_id, .type = a_type});
}

// Turns a returned array into plain pointers, so that one comparison covers length, order and
// content. Nulls are kept and would show up as a mismatch.
FormList FormsOf(const Value& a_array)
{
    FormList forms;
    for (const Value& v : a_array.elements) {
        forms.push_back(v.form);
    }
    return forms;
}

// The same for arrays of numbers. Values are compared exactly, so the tests use numbers a float
// can hold without rounding.
std::vector<float> FloatsOf(const Value& a_array)
{
    std::vector<float> floats;
    for (const Value& v : a_array.elements) {
        floats.push_back(v.f);
    }
    return floats;
}

TEST_F(ReferenceProperties, ExtraDataReadersWithTheEntryPresentAndAbsent)
{
    RE::TESForm* base = AddBase(0x100);
    RE::TESForm* packIn = AddBase(0x101, 0x3F);
    RE::TESForm* group = AddBase(0x102, 0x3F);
    RE::TESObjectCELL* cell = World().AddCell({.id = 0x103});
    // Has all four entries at once, so a native that read the wrong one would return a different
    // form.
    RE::TESObjectREFR* full = World().AddReference(
        base, {.id = 0x200,
               .extra = {sim::extra::PackIn(packIn), sim::extra::GroupedPackIn(group),
                         sim::extra::PersistentCell(cell), sim::extra::AliasInstances(2)}});
    RE::TESObjectREFR* plain = World().AddReference(base, {.id = 0x201});
    RE::TESObjectREFR* noList = World().AddReference(base, {.id = 0x202, .extraDataList = false});
    // entries that hold nothing a script could be given
    RE::TESObjectREFR* empty =
        World().AddReference(base, {.id = 0x203,
                                    .extra = {sim::extra::PackIn(nullptr), sim::extra::PersistentCell(base),
                                              sim::extra::AliasInstances(0)}});

    EXPECT_EQ(Call("GetSourcePackIn", {Value::Form(full)}).form, packIn);
    EXPECT_EQ(Call("GetGroupedPackIn", {Value::Form(full)}).form, group);
    EXPECT_EQ(Call("GetPersistentCell", {Value::Form(full)}).form, cell);
    EXPECT_TRUE(Call("IsAliasedRef", {Value::Form(full)}).b);
    // The four references lack an answer for different reasons: no such entries, no list at all,
    // entries with nothing usable in them, and no reference. The natives must treat them alike.
    for (RE::TESObjectREFR* ref : {plain, noList, empty, static_cast<RE::TESObjectREFR*>(nullptr)}) {
        // Adds the form ID to a failure message, which otherwise would not tell which reference of
        // the loop failed; 0 stands for none.
        SCOPED_TRACE(ref ? ref->formID : 0);
        EXPECT_EQ(Call("GetSourcePackIn", {Value::Form(ref)}).form, nullptr);
        EXPECT_EQ(Call("GetGroupedPackIn", {Value::Form(ref)}).form, nullptr);
        // a persistent-cell entry naming a form that is no cell gives none
        EXPECT_EQ(Call("GetPersistentCell", {Value::Form(ref)}).form, nullptr);
        EXPECT_FALSE(Call("IsAliasedRef", {Value::Form(ref)}).b);
    }
    const auto lookups = World().ExtraDataLookupCount();
    // Without this, the equality below would also hold if no lookup had been counted at all.
    EXPECT_GT(lookups.total, 0u);
    EXPECT_EQ(lookups.total, lookups.underReadLock);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ReferenceProperties, ReferenceModsOfWeaponsAndArmorOnlySortedOnceEach)
{
    RE::TESForm* first = AddBase(0x300, kObjectMod);
    RE::TESForm* second = AddBase(0x301, kObjectMod);
    RE::TESForm* collection = AddBase(0x302, kObjectMod);
    // The flags set this form apart from the other two mods; the native leaves it out when its
    // second argument is true.
    collection->formFlags = 0x89;
    RE::TESForm* notAMod = AddBase(0x303, kMisc);
    // Six entries, of which three should survive: the null and the form of another type are
    // dropped, and second is returned once although it is listed twice. With the collection left
    // out as well, two remain.
    const std::vector<const void*> mods{second, collection, nullptr, notAMod, first, second};
    // Places a reference that carries the given mod entry. The base may be null, which the noBase
    // case uses.
    const auto place = [&](std::uint32_t a_id, RE::TESForm* a_base, sim::ExtraData a_mods) {
        return World().AddReference(a_base, {.id = a_id, .extra = {std::move(a_mods)}});
    };
    RE::TESObjectREFR* weapon = place(0x200, AddBase(0x100, kWeapon), sim::extra::ObjectMods(mods));
    RE::TESObjectREFR* armor = place(0x201, AddBase(0x101, kArmor), sim::extra::ObjectMods({first}));
    // Carries the same mods as the weapon, so its empty result can come only from the type of its
    // base.
    RE::TESObjectREFR* misc = place(0x202, AddBase(0x102, kMisc), sim::extra::ObjectMods(mods));
    // The entry is given no mods but a count of 3. The native must return an empty array and not
    // trust the count.
    RE::TESObjectREFR* nullArray = place(0x203, AddBase(0x103, kWeapon), sim::extra::ObjectMods({}, 3));
    RE::TESObjectREFR* noMods = World().AddReference(AddBase(0x104, kWeapon), {.id = 0x204});
    RE::TESObjectREFR* noBase = place(0x205, nullptr, sim::extra::ObjectMods(mods));

    FormList all{first, second, collection};
    // The native returns mods in address order, which need not be the order of creation, so the
    // expected lists are sorted the same way.
    std::ranges::sort(all);
    FormList single{first, second};
    std::ranges::sort(single);
    EXPECT_EQ(FormsOf(Call("GetReferenceMods", {Value::Form(weapon), Value::Bool(false)})), all);
    EXPECT_EQ(FormsOf(Call("GetReferenceMods", {Value::Form(weapon), Value::Bool(true)})), single);
    EXPECT_EQ(FormsOf(Call("GetReferenceMods", {Value::Form(armor), Value::Bool(true)})), FormList{first});
    for (RE::TESObjectREFR* ref :
         {misc, nullArray, noMods, noBase, static_cast<RE::TESObjectREFR*>(nullptr)}) {
        SCOPED_TRACE(ref ? ref->formID : 0);
        EXPECT_TRUE(Call("GetReferenceMods", {Value::Form(ref), Value::Bool(false)}).elements.empty());
    }
}

TEST_F(ReferenceProperties, HarvestedNeedsAHarvestableBaseAndTheFlag)
{
    const struct
    {
        const char* what;
        // An empty value means that the reference gets no base object.
        std::optional<std::uint8_t> baseType;
        std::uint32_t flags;
        bool want;
    } rows[] = {
        {"flora, flag set", kFlora, 0x2000, true},
        {"flora, other flags", kFlora, 0x20 | 0x400, false},
        {"another base, flag set", kMisc, 0x2000, false},
        {"no base, flag set", std::nullopt, 0x2000, false},
    };
    std::uint32_t id = 0x200;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The base takes its ID from the current id, and the next line raises id only after using
        // it. The first row gets 0x300 and 0x200, the second 0x301 and 0x201, so no two forms
        // collide.
        RE::TESForm* base = row.baseType ? AddBase(id + 0x100, *row.baseType) : nullptr;
        RE::TESObjectREFR* ref = World().AddReference(base, {.id = id++});
        // Assigned, not added, so the reference has exactly the flags of the row.
        ref->formFlags = row.flags;
        EXPECT_EQ(Call("IsHarvested", {Value::Form(ref)}).b, row.want);
    }
    EXPECT_FALSE(Call("IsHarvested", {Value::Form(nullptr)}).b);
}

TEST_F(ReferenceProperties, GameTestsGiveTheGameAnswerAndNoneIsFalse)
{
    RE::TESForm* base = AddBase(0x100);
    RE::TESObjectREFR* yes = World().AddReference(
        base, {.id = 0x200, .crimeToActivate = true, .vehicle = true, .vehicleSeat = true});
    // With only the seat keyword set, the three natives must differ. If two of them asked the same
    // question, the loop below, where all answers are true, would not notice.
    RE::TESObjectREFR* seatOnly = World().AddReference(base, {.id = 0x201, .vehicleSeat = true});
    for (const char* native : {"IsCrimeToActivate", "HasVehicleKeyword", "HasVehicleSeatKeyword"}) {
        SCOPED_TRACE(native);
        EXPECT_TRUE(Call(native, {Value::Form(yes)}).b);
        EXPECT_FALSE(Call(native, {Value::Form(nullptr)}).b);
    }
    EXPECT_FALSE(Call("IsCrimeToActivate", {Value::Form(seatOnly)}).b);
    EXPECT_FALSE(Call("HasVehicleKeyword", {Value::Form(seatOnly)}).b);
    EXPECT_TRUE(Call("HasVehicleSeatKeyword", {Value::Form(seatOnly)}).b);
}

TEST_F(ReferenceProperties, CarryableAsksTheGameAboutTheBaseObjectsType)
{
    RE::TESObjectREFR* weapon = World().AddReference(AddBase(0x100, kWeapon), {.id = 0x200});
    RE::TESObjectREFR* activator = World().AddReference(AddBase(0x101, kActivator), {.id = 0x201});
    RE::TESObjectREFR* noBase = World().AddReference(nullptr, {.id = 0x202});

    EXPECT_TRUE(Call("IsCarryable", {Value::Form(weapon)}).b);
    EXPECT_FALSE(Call("IsCarryable", {Value::Form(activator)}).b);
    EXPECT_FALSE(Call("IsCarryable", {Value::Form(noBase)}).b);
    EXPECT_FALSE(Call("IsCarryable", {Value::Form(nullptr)}).b);
    // The simulation noted which types it was asked about: two queries for four calls, so a
    // reference without a base and none are answered without asking. The inner parentheses keep
    // the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(sim::ReferenceProperties::CarryableQueries(), (std::vector<std::uint8_t>{kWeapon, kActivator}));
}

TEST_F(ReferenceProperties, BoundsOfReferencesAndBoundObjects)
{
    // The first three numbers are one corner and the last three the opposite one. The sizes are
    // 1.5 + 1.5 = 3, 2 + 2 = 4 and 3.25 - 0 = 3.25, the same as the bounds given to the reference
    // below.
    constexpr std::array<float, 6> kBounds{-1.5f, -2.0f, 0.0f, 1.5f, 2.0f, 3.25f};
    RE::TESForm* bound = World().AddForm({.id = 0x100, .type = kMisc, .bounds = kBounds});
    RE::TESForm* plain = AddBase(0x101, kMisc);
    RE::TESObjectREFR* ref = World().AddReference(bound, {.id = 0x200, .bounds = {{3.0f, 4.0f, 3.25f}}});

    EXPECT_EQ(FloatsOf(Call("GetReferenceBounds", {Value::Form(ref)})),
              (std::vector<float>{3.0f, 4.0f, 3.25f}));
    // All six numbers are returned in the order they were stored, whereas a reference gives three.
    EXPECT_EQ(FloatsOf(Call("GetObjectBounds", {Value::Form(bound)})),
              std::vector<float>(kBounds.begin(), kBounds.end()));
    // no bounds at all, rather than zeros
    const auto none = Call("GetReferenceBounds", {Value::Form(nullptr)});
    // The value must be an array with no elements, so a script can take its length without
    // checking for none first.
    EXPECT_EQ(none.kind, Value::Kind::kArray);
    EXPECT_TRUE(none.elements.empty());
    // Covers a form without bounds, a reference, which has no object bounds of its own even though
    // its base does, and none.
    for (RE::TESForm* form : {plain, static_cast<RE::TESForm*>(ref), static_cast<RE::TESForm*>(nullptr)}) {
        SCOPED_TRACE(form ? form->formID : 0);
        EXPECT_TRUE(Call("GetObjectBounds", {Value::Form(form)}).elements.empty());
    }
}

TEST_F(ReferenceProperties, ModelVisibilityGoesToTheAnimationGraphsInverted)
{
    RE::TESForm* base = AddBase(0x100);
    RE::TESObjectREFR* animated =
        World().AddReference(base, {.id = 0x200, .loaded3D = true, .animationGraph = true});
    // Has graphs but no loaded 3D, while the next one has loaded 3D but no graphs. Together they
    // show that both are needed.
    RE::TESObjectREFR* unloaded = World().AddReference(base, {.id = 0x201, .animationGraph = true});
    RE::TESObjectREFR* still = World().AddReference(base, {.id = 0x202, .loaded3D = true});

    EXPECT_TRUE(Call("SetModelVisible", {Value::Form(animated), Value::Bool(false)}).b);
    EXPECT_TRUE(Call("SetModelVisible", {Value::Form(animated), Value::Bool(true)}).b);
    // The game call takes "hidden" where the native takes "visible", so the calls with false and
    // then true are recorded as true and then false.
    EXPECT_EQ(sim::ReferenceProperties::EffectsOn(animated).hiddenSets, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Call("SetModelVisible", {Value::Form(still), Value::Bool(false)}).b);
    EXPECT_FALSE(Call("SetModelVisible", {Value::Form(nullptr), Value::Bool(false)}).b);
    // Returning false is not enough: no call may have been recorded for the reference without
    // graphs.
    EXPECT_TRUE(sim::ReferenceProperties::EffectsOn(still).hiddenSets.empty());

    EXPECT_TRUE(Call("HasAnimGraphManager", {Value::Form(animated)}).b);
    // the graphs count only while the 3D is loaded
    EXPECT_FALSE(Call("HasAnimGraphManager", {Value::Form(unloaded)}).b);
    EXPECT_FALSE(Call("HasAnimGraphManager", {Value::Form(still)}).b);
    EXPECT_FALSE(Call("HasAnimGraphManager", {Value::Form(nullptr)}).b);
}

TEST_F(ReferenceProperties, Update3DAndHavokReachTheGame)
{
    RE::TESObjectREFR* ref = World().AddReference(AddBase(0x100), {.id = 0x200});
    EXPECT_TRUE(Call("UpdateReference3D", {Value::Form(ref)}).b);
    EXPECT_TRUE(Call("UpdateReference3D", {Value::Form(ref)}).b);
    EXPECT_TRUE(Call("InitHavok", {Value::Form(ref), Value::Bool(true)}).b);
    EXPECT_TRUE(Call("InitHavok", {Value::Form(ref), Value::Bool(false)}).b);
    EXPECT_FALSE(Call("UpdateReference3D", {Value::Form(nullptr)}).b);
    EXPECT_FALSE(Call("InitHavok", {Value::Form(nullptr), Value::Bool(true)}).b);

    // Read after the last call, because this is a copy and would not follow later changes. Two
    // updates must be counted as two, and the physics flag is passed on as given, not inverted as
    // it is for visibility.
    const auto effects = sim::ReferenceProperties::EffectsOn(ref);
    EXPECT_EQ(effects.updates3D, 2u);
    EXPECT_EQ(effects.havokFlags, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ReferenceProperties, CopyReferenceExtraDataGivesTheDestinationTheSourcesEntries)
{
    RE::TESForm* base = AddBase(0x100);
    RE::TESForm* packIn = AddBase(0x101, 0x3F);
    RE::TESObjectREFR* source = World().AddReference(
        base, {.id = 0x200, .displayName = "Marked Crate", .extra = {sim::extra::PackIn(packIn)}});
    RE::TESObjectREFR* destination = World().AddReference(base, {.id = 0x201});
    RE::TESObjectREFR* noList = World().AddReference(base, {.id = 0x202, .extraDataList = false});

    const auto copy = [&](RE::TESObjectREFR* a_from, RE::TESObjectREFR* a_to) {
        return Call("CopyReferenceExtraData", {Value::Form(a_from), Value::Form(a_to)}).b;
    };
    // refused without a game call: a missing list on either side, none, one reference on both sides
    EXPECT_FALSE(copy(source, noList));
    EXPECT_FALSE(copy(noList, destination));
    EXPECT_FALSE(copy(nullptr, destination));
    EXPECT_FALSE(copy(source, nullptr));
    EXPECT_FALSE(copy(source, source));
    EXPECT_EQ(World().ExtraDataCopyCount(), 0u);

    EXPECT_TRUE(copy(source, destination));
    EXPECT_EQ(World().ExtraDataCopyCount(), 1u);
    // The display name travels with the copy because it is part of the extra data, so a name and
    // an entry together show that more than one kind was carried over.
    EXPECT_EQ(Call("GetOverrideName", {Value::Form(destination)}).s, "Marked Crate");
    EXPECT_EQ(Call("GetSourcePackIn", {Value::Form(destination)}).form, packIn);
    // The source keeps its name, so the entries are copied and not moved.
    EXPECT_EQ(Call("GetOverrideName", {Value::Form(source)}).s, "Marked Crate");
}

TEST_F(ReferenceProperties, CopiesBetweenTwoReferencesFromSeveralThreadsAtOnce)
{
    // script threads copy one reference's extra data onto the other and back at the same moment
    RE::TESForm* base = AddBase(0x100);
    RE::TESForm* packIn = AddBase(0x101, 0x3F);
    RE::TESObjectREFR* named = World().AddReference(base, {.id = 0x200, .displayName = "Marked Crate"});
    RE::TESObjectREFR* packed =
        World().AddReference(base, {.id = 0x201, .extra = {sim::extra::PackIn(packIn)}});
    // Two threads copy in each direction, with 50 rounds each, to make it likely that opposite
    // copies overlap. A native that locked the source first and then the destination could then
    // hang, with each side waiting for the other.
    constexpr int kThreads = 4;
    constexpr int kRounds = 50;
    std::vector<std::thread> threads;
    // Each thread writes to its own element, so no lock is needed. The vector has its full size
    // from the start and holds int, since neighbouring elements of a vector<bool> share memory and
    // could not be written at the same time.
    std::vector<int> refused(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop goes on changing t while the
        // thread runs. The rest is captured by reference and outlives the threads, which are
        // joined below.
        threads.emplace_back([&, t] {
            RE::TESObjectREFR* from = t % 2 == 0 ? named : packed;
            RE::TESObjectREFR* to = t % 2 == 0 ? packed : named;
            for (int round = 0; round < kRounds; ++round) {
                // Refusals are counted here and checked on the main thread after the join.
                refused[t] += Call("CopyReferenceExtraData", {Value::Form(from), Value::Form(to)}).b ? 0 : 1;
            }
        });
    }
    for (auto& thread : threads) {
        // The counts and the extra data may be read only once all threads have finished.
        thread.join();
    }
    EXPECT_EQ(refused, std::vector<int>(kThreads, 0));
    // 4 threads times 50 rounds make 200 copies, so none was skipped or lost from the count.
    EXPECT_EQ(World().ExtraDataCopyCount(), std::size_t{kThreads * kRounds});
    // Both references end with the name and the entry, though each began with one of them. A copy
    // must therefore add to the destination without removing what the source lacks.
    for (RE::TESObjectREFR* ref : {named, packed}) {
        EXPECT_EQ(Call("GetOverrideName", {Value::Form(ref)}).s, "Marked Crate");
        EXPECT_EQ(Call("GetSourcePackIn", {Value::Form(ref)}).form, packIn);
    }
}

} // namespace
