/*
 * Checks the lookups that turn texts, handles and process lists into game objects, and the small
 * queries on those objects: distance, keywords, loaded 3D, guarded data and class kind. Objects
 * come from the simulated world, which also tells their reference counts, so a lookup that keeps a
 * count too many is noticed. Log lines are compared in full, and the global logging switches are
 * changed within a test to see when a line appears. Null arguments are tried with nearly all the
 * routines.
 */
#include "Helpers/Lookups.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Helpers/FormText.h"
#include "Helpers/Globals.h"
#include "Helpers/Logging.h"
#include "PluginFixture.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSKeyword.h"
#include "RE/N/NiPointer.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESObjectREFR.h"
#include "REL/Relocation.h"
#include "sim/World.h"

namespace {

// Form-type codes of the forms made here.
constexpr std::uint8_t kCell = static_cast<std::uint8_t>(RE::FormType::kCELL);
constexpr std::uint8_t kReference = static_cast<std::uint8_t>(RE::FormType::kREFR);

using vpe::test::PluginTest;
using Texts = std::vector<std::string>;
using Keywords = std::vector<RE::BGSKeyword*>;

// Base form type for the tests; the type lists below refer to it by its number, 48.
constexpr std::uint8_t kWeapon = static_cast<std::uint8_t>(RE::FormType::kWEAP);

class Lookups : public PluginTest
{
protected:
    // The base class goes first, since the form is to be added to the world that belongs to the
    // started game. Nearly all references and actors below are placed from this form.
    void SetUp() override
    {
        PluginTest::SetUp();
        base_ = world_.AddForm({.id = 0x1000, .type = kWeapon, .fullName = "Pistol"});
    }

    sim::World& world_ = sim::World::Get();
    // Not owned here: the world makes the form, and the tests only point to it.
    RE::TESForm* base_{nullptr};
};

TEST_F(Lookups, HexFormIDReadsLikeThirtyTwoBitStoul)
{
    // Parsing stops at the first character that is no hex digit, so "1Azz" gives 0x1A and "0x"
    // gives the 0 before the x. "-1" wraps to 0xFFFFFFFF. Length does not matter, only the value:
    // "000000014" is fine, while "100000000" is one above 32 bits and is refused. The empty text
    // gives 0 without an error line, although std::stoul itself throws on it.
    const struct
    {
        const char* text;
        std::uint32_t want;
        bool refused;
    } rows[] = {
        {"", 0, false},
        {"0", 0, false},
        {"14", 0x14, false},
        {"0x14", 0x14, false},
        {"0X1a2b3", 0x1A2B3, false},
        {"0001A2B3", 0x1A2B3, false},
        {"FFFFFFFF", 0xFFFFFFFF, false},
        {"000000014", 0x14, false},
        {"100000000", 0, true},
        {"xyz", 0, true},
        {"-1", 0xFFFFFFFF, false},
        {" 1A", 0x1A, false},
        {"1Azz", 0x1A, false},
        {"0x", 0, false},
        {"-", 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // Lines of an earlier row would otherwise count for this one.
        log_.Clear();
        EXPECT_EQ(GetHexFormIDAsUInt(row.text), row.want);
        const Texts none;
        const Texts refused{"[GetHexFormIDAsUInt] std::stoul exception thrown for input String: " +
                            std::string(row.text) + ". Returning 0."};
        EXPECT_EQ(Lines(), row.refused ? refused : none);
    }
    log_.Clear();
    // With logging off the bad text still gives 0, only the error line is gone.
    bLogging = 0;
    EXPECT_EQ(GetHexFormIDAsUInt("xyz"), 0u);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(Lookups, FormFromHexFormIDChecksTheTypeList)
{
    RE::TESForm* player = world_.Player();
    // An empty list accepts any type; otherwise one match is enough. The player has type 75, so
    // {74, 75} finds it and {74} does not, though the ID is right. A text that cannot be read
    // becomes ID 0, which finds nothing.
    const struct
    {
        const char* text;
        std::vector<std::int32_t> types;
        RE::TESForm* want;
    } rows[] = {
        {"14", {}, player},    {"14", {74, 75}, player}, {"0x14", {75}, player},   {"14", {4}, nullptr},
        {"14", {74}, nullptr}, {"1000", {}, base_},      {"1000", {4, 48}, base_}, {"", {}, nullptr},
        {"0", {}, nullptr},    {"ABCDEF", {}, nullptr},  {"xyz", {}, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(GetFormFromHexFormID(row.text, row.types), row.want);
    }
}

TEST_F(Lookups, HandlesResolveAndGiveTheCountBack)
{
    auto* ref = world_.AddReference(base_, {.id = 0x2000});
    auto* stale = world_.AddReference(base_, {.id = 0x2001});
    // The handle must be taken while the reference still exists, to have one that was valid once
    // and now leads nowhere.
    const std::uint32_t staleHandle = world_.HandleOf(stale);
    world_.Delete(stale);

    EXPECT_EQ(GetReferenceFromHandle(world_.HandleOf(ref)), ref);
    // The lookup takes a count to read the reference and has to give it back. A count of 2 here
    // would mean that each call leaks one.
    EXPECT_EQ(world_.RefCount(ref), 1);
    // The empty handle, two numbers given to no reference, and the handle of the deleted one.
    for (const std::uint32_t none : {0u, 1u, staleHandle, 0xABCDEFu}) {
        SCOPED_TRACE(none);
        EXPECT_EQ(GetReferenceFromHandle(none), nullptr);
    }
    EXPECT_TRUE(Lines().empty());
}

TEST_F(Lookups, LookupREFRByHandleRefusesBadParameters)
{
    auto* first = world_.AddReference(base_, {.id = 0x2100});
    auto* second = world_.AddReference(base_, {.id = 0x2101});
    {
        // The inner scope ends the life of the counted pointer, so the count can be checked both
        // while it holds the reference and after.
        RE::NiPointer<RE::TESObjectREFR> counted;
        // Handle 0 is one of the two bad parameters; a pointer that already holds something is the
        // other. Each costs one error line, which makes the two lines expected below.
        RE::LookupREFRByHandle(0, counted);
        EXPECT_FALSE(counted);

        RE::LookupREFRByHandle(world_.HandleOf(first), counted);
        EXPECT_EQ(counted.get(), first);
        RE::LookupREFRByHandle(world_.HandleOf(second), counted);
        EXPECT_EQ(counted.get(), first) << "a filled pointer stays as it is";
        // One count of the world and one of the pointer. The second reference was refused before
        // any count was taken.
        EXPECT_EQ(world_.RefCount(first), 2);
        EXPECT_EQ(world_.RefCount(second), 1);
    }
    EXPECT_EQ(world_.RefCount(first), 1);
    EXPECT_EQ(Lines(), Texts(2, "[LookupREFRByHandle] function parameter error"));

    log_.Clear();
    // The same bad call with logging off must leave no line.
    bLogging = 0;
    RE::NiPointer<RE::TESObjectREFR> counted;
    RE::LookupREFRByHandle(0, counted);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(Lookups, HighProcessActorsKeepTheGameOrder)
{
    RE::Actor* first = world_.AddActor(base_, {.id = 0x3000});
    RE::Actor* second = world_.AddActor(base_, {.id = 0x3001, .kind = 7});
    RE::TESObjectREFR* plain = world_.AddReference(base_, {.id = 0x3002});
    // Made as an actor but with the form type of a plain reference. It is missing from the
    // expected list, so the form type decides and not the way the object was made.
    RE::TESObjectREFR* retyped = world_.AddActor(base_, {.id = 0x3003, .type = kReference});
    RE::Actor* gone = world_.AddActor(base_, {.id = 0x3004});
    const std::uint32_t goneHandle = world_.HandleOf(gone);
    world_.Delete(gone);

    // Shortens the list below, which mixes good handles with ones that have to be skipped.
    const auto handle = [&](const RE::TESObjectREFR* a_ref) { return world_.HandleOf(a_ref); };
    world_.SetHighProcessHandles({handle(world_.Player()), 0, handle(first), 1, handle(plain), goneHandle,
                                  handle(second), handle(retyped), 0xABCDEF, handle(first)});
    // Out of ten handles three remain, in list order. The player is left out, as are empty,
    // unknown and deleted handles and objects of another type. A handle listed twice gives its
    // actor twice, so callers must not expect unique entries.
    EXPECT_EQ(GetHighProcessActors(), (std::vector<RE::Actor*>{first, second, first}));
    for (const RE::TESObjectREFR* ref :
         std::initializer_list<const RE::TESObjectREFR*>{first, second, plain, retyped}) {
        // Skipped objects are checked too, since a count could leak on the way to rejecting them.
        EXPECT_EQ(world_.RefCount(ref), 1);
    }

    // Without the process lists the answer is empty, the same as with lists that hold no handle.
    world_.SetProcessListsPresent(false);
    EXPECT_TRUE(GetHighProcessActors().empty());
    world_.SetProcessListsPresent(true);
    world_.SetHighProcessHandles({});
    EXPECT_TRUE(GetHighProcessActors().empty());
    EXPECT_TRUE(Lines().empty());
}

TEST_F(Lookups, DistanceComesFromTheGameAndTraces)
{
    auto* origin = world_.AddReference(base_, {.id = 0x4000});
    // Offsets of 3 and 4 make a distance of exactly 5, so the floats can be compared without a
    // tolerance.
    auto* away = world_.AddReference(base_, {.id = 0x4001, .position = {3.0f, 4.0f, 0.0f}});
    EXPECT_EQ(GetDistance(nullptr, away), 0.0f);
    EXPECT_EQ(GetDistance(origin, nullptr), 0.0f);
    EXPECT_EQ(GetDistance(origin, away), 5.0f);
    EXPECT_TRUE(Lines().empty());

    bDebugLogging = 1;
    EXPECT_EQ(GetDistance(away, origin), 5.0f);
    // A null reference returns before the trace, so only the call above leaves a line. A result of
    // 0 can thus mean a missing reference as well as no distance.
    EXPECT_EQ(GetDistance(nullptr, origin), 0.0f);
    EXPECT_EQ(Lines(), Texts{"[GetDistance] result --> [5.000000] | params: theRef01 " +
                             GetFormAsString(away) + ", theRef02 " + GetFormAsString(origin)});
}

TEST_F(Lookups, HasKeywordMatchesByFormID)
{
    RE::BGSKeyword* keyword = world_.AddKeyword(0x12345, "KwGun");
    // Another address but an equal ID, so comparing pointers would miss it.
    RE::BGSKeyword* twin = world_.AddKeyword(0x12345); // another object with the same form ID
    RE::BGSKeyword* other = world_.AddKeyword(0x54321);
    // The null entry stands before the match, so the search has to step over it and go on.
    auto* gun = world_.AddForm(
        {.id = 0x5000, .type = kWeapon, .fullName = "Gun", .keywords = Keywords{nullptr, keyword}});
    auto* unnamedGun = world_.AddForm({.id = 0x5001, .type = kWeapon, .keywords = Keywords{keyword}});
    auto* noKeywords = world_.AddForm({.id = 0x5002, .type = kWeapon, .keywords = Keywords{}});

    EXPECT_TRUE(HasKeyword(gun, twin));
    EXPECT_TRUE(HasKeyword(unnamedGun, keyword));
    EXPECT_FALSE(HasKeyword(gun, other));
    EXPECT_FALSE(HasKeyword(noKeywords, keyword));
    // An empty keyword list and no list at all are different states of a form, and both must
    // answer false.
    EXPECT_FALSE(HasKeyword(base_, keyword)) << "no keyword component";
    EXPECT_FALSE(HasKeyword(nullptr, keyword));
    EXPECT_FALSE(HasKeyword(gun, nullptr));

    bDebugLogging = 1;
    log_.Clear();
    HasKeyword(gun, twin);
    HasKeyword(gun, other);
    HasKeyword(base_, keyword);
    HasKeyword(nullptr, keyword);
    // Four calls but two lines: a form without the keyword component and a null form return before
    // the trace.
    EXPECT_EQ(Lines(), (Texts{"[HasKeyword] result --> [true] | params: theForm " + GetFormAsString(gun) +
                                  ", theKeyword " + GetFormAsString(twin),
                              "[HasKeyword] result --> [false] | params: theForm " + GetFormAsString(gun) +
                                  ", theKeyword " + GetFormAsString(other)}));
}

TEST_F(Lookups, Is3DLoadedAsksTheGameAndTraces)
{
    // The flag is set in the world, and the routine has to report it as the game does.
    auto* loaded = world_.AddReference(base_, {.id = 0x6000, .loaded3D = true});
    auto* unloaded = world_.AddReference(base_, {.id = 0x6001});
    EXPECT_TRUE(Is3DLoaded(loaded));
    EXPECT_FALSE(Is3DLoaded(unloaded));
    EXPECT_FALSE(Is3DLoaded(nullptr));
    EXPECT_TRUE(Lines().empty());

    bDebugLogging = 1;
    Is3DLoaded(loaded);
    Is3DLoaded(unloaded);
    // The result is traced as 1 or 0 here, unlike the true and false of HasKeyword. Log texts are
    // compared whole, so the difference has to stay.
    EXPECT_EQ(Lines(), (Texts{"[Is3DLoaded] result --> 1 | params: theRef " + GetFormAsString(loaded),
                              "[Is3DLoaded] result --> 0 | params: theRef " + GetFormAsString(unloaded)}));
}

TEST_F(Lookups, GuardedRefDataIsReadUnderTheLockAndChecked)
{
    // A local variable serves as the target. Only its address is compared, so its value does not
    // matter.
    int data = 0;
    const auto dataAddress = reinterpret_cast<std::uintptr_t>(&data);
    // The routine must check the member it finds before following it. Rows without a comment cover
    // a good address, a data address of 0 and a reference with nothing set. The three values at
    // the end are no addresses of real data, so reading through them could crash the test.
    const struct
    {
        sim::ReferenceData data;
        void* want;
    } rows[] = {
        {{.id = 0x7000, .guardedData = dataAddress}, &data},
        {{.id = 0x7001, .guardedData = 0}, nullptr},
        {{.id = 0x7002}, nullptr},
        {{.id = 0x7003, .guardedMember = 0x1234}, nullptr},                    // below the game heap
        {{.id = 0x7004, .guardedMember = GameModuleHandle + 0x1000}, nullptr}, // inside the module
        {{.id = 0x7005, .guardedMember = 10'000'000'001}, nullptr},            // not aligned
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.data.id);
        RE::TESObjectREFR* ref = world_.AddReference(base_, row.data);
        EXPECT_EQ(GetGuardedRefData(ref), row.want);
        // The lock must be free again after each path, the refused ones included, or the next use
        // of the record would wait.
        EXPECT_EQ(ref->guardedRecordLock.lockCount, 0u);
    }
    EXPECT_EQ(GetGuardedRefData(nullptr), nullptr);
}

// The game's reference, actor and cell classes' virtual tables, as the game numbers them.
constexpr std::uint64_t kReferenceTables[] = {
    423258, 423260, 423262, 423248, 423204, 423206, 423208, 423256, 423212, 423214, 423216,
    423202, 423220, 423222, 423224, 423210, 423236, 423238, 423242, 423244, 423246, 423234,
    423250, 423252, 423254, 423240, 423228, 423230, 423232, 423218, 423278, 423280, 423282,
    423226, 423286, 423288, 423290, 423276, 423292, 423294, 423296, 423284,
};
// Actors are a kind of reference, so these tables have to pass the reference test as well.
constexpr std::uint64_t kActorTables[] = {
    422634, 422636, 422638, 422640, 422642, 422644, 422646, 422648, 422650, 422652, 422654, 422656, 422658,
    422660, 422680, 422682, 422662, 422664, 422666, 422668, 422670, 422630, 422632, 422684, 422686, 422688,
};
constexpr std::uint64_t kCellTables[] = {387896, 387898, 387900};

TEST_F(Lookups, KindTestsKnowEveryGameClassTable)
{
    // The kind tests look at the first word of an object, where its virtual table address lies.
    // One word with the address of the table is therefore enough to pass for an object, and
    // nothing else may be read from it.
    const auto objectWith = [](std::uint64_t a_id) { return REL::ID{a_id}.address(); };
    for (const std::uint64_t id : kReferenceTables) {
        SCOPED_TRACE(id);
        const std::uintptr_t object = objectWith(id);
        EXPECT_TRUE(IsReferenceKindObject(&object));
        // Each table is tried on both tests, so a number put into the wrong list fails too.
        EXPECT_FALSE(IsCellKindObject(&object));
    }
    for (const std::uint64_t id : kActorTables) {
        SCOPED_TRACE(id);
        const std::uintptr_t object = objectWith(id);
        EXPECT_TRUE(IsReferenceKindObject(&object));
        EXPECT_FALSE(IsCellKindObject(&object));
    }
    for (const std::uint64_t id : kCellTables) {
        SCOPED_TRACE(id);
        const std::uintptr_t object = objectWith(id);
        EXPECT_TRUE(IsCellKindObject(&object));
        EXPECT_FALSE(IsReferenceKindObject(&object));
    }
}

TEST_F(Lookups, KindTestsOnTheWorldsObjects)
{
    // The kind picks a table by its place in the list, so the loop bound has to match the kinds
    // that the world can make. The test above uses bare words, this one whole objects.
    for (std::size_t kind = 0; kind < std::size(kReferenceTables); ++kind) {
        EXPECT_TRUE(IsReferenceKindObject(world_.AddReference(base_, {.kind = kind}))) << kind;
    }
    for (std::size_t kind = 0; kind < std::size(kActorTables); ++kind) {
        EXPECT_TRUE(IsReferenceKindObject(world_.AddActor(base_, {.kind = kind}))) << kind;
    }
    for (std::size_t kind = 0; kind < std::size(kCellTables); ++kind) {
        EXPECT_TRUE(IsCellKindObject(world_.AddCell({.type = kCell}, kind))) << kind;
    }
    // The player and the plain form use no chosen kind; the form belongs to neither group, so both
    // tests must refuse it.
    EXPECT_FALSE(IsCellKindObject(world_.Player()));
    EXPECT_TRUE(IsReferenceKindObject(world_.Player()));
    EXPECT_FALSE(IsReferenceKindObject(base_));
    EXPECT_FALSE(IsCellKindObject(base_));
    EXPECT_FALSE(IsReferenceKindObject(world_.AddCell({.type = kCell})));
    EXPECT_FALSE(IsReferenceKindObject(nullptr));
    EXPECT_FALSE(IsCellKindObject(nullptr));
}

} // namespace
