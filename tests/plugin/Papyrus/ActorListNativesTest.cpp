/*
 * Runs the natives that list actors or ask about them (high-process, crowd, visible, detecting,
 * hostile, talking) against a simulated world. A test fills the handle lists and sets relations
 * between actors, calls a native by its script name, then compares the returned forms, the log and
 * the number of questions put to the game. Those call counts add up within a test, so later checks
 * use running totals or differences.
 */
#include "Papyrus/ActorListNatives.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "Helpers/FormText.h"
#include "Helpers/Logging.h"
#include "NativesFixture.h"
#include "RE/A/Actor.h"
#include "RE/C/CrowdActorList.h"
#include "RE/P/ProcessLists.h"
#include "RE/S/SortedHighProcessList.h"
#include "RE/T/TESNPC.h"
#include "sim/ActorLists.h"
#include "sim/Actors.h"
#include "sim/Camera.h"

namespace {

using sim::ActorLists;

// The actors stand on one line at x = 0, 100 and 300, which gives the radius test its distances.
// Besides them there is a reference that is no actor and a handle whose actor is gone.
class ActorLists_ : public vpe::test::NativesTest
{
protected:
    void SetUp() override
    {
        NativesTest::SetUp();
        player = World().Player();
        npc = sim::Actors::AddNPC({.form = {.id = 0x800}});
        a = NewActor(0x810, {0, 0, 0});
        b = NewActor(0x811, {100, 0, 0});
        c = NewActor(0x812, {300, 0, 0});
        crate = World().AddReference(World().AddForm({.id = 0x820, .type = 0x24}), {.id = 0x821});
        stale = NewActor(0x813, {});
        // The handle has to be taken before the delete; afterwards it is a nonzero handle that no
        // longer leads to an actor.
        staleHandle = World().HandleOf(stale);
        World().Delete(stale);
        sim::Camera::SetState(19); // third person
    }

    RE::Actor* NewActor(std::uint32_t a_id, sim::Point a_at)
    {
        // Guarded data is set here because the teammate lookup leaves out actors without it.
        return World().AddActor(npc, {.id = a_id, .position = a_at, .guardedData = 1});
    }
    std::uint32_t H(const RE::TESObjectREFR* a_ref) { return World().HandleOf(a_ref); }

    // An element that is none comes back as a null pointer and keeps its place, so a test can tell
    // a dropped entry from an empty one.
    std::vector<RE::TESForm*> List(std::string_view a_native, const std::vector<Value>& a_args = {})
    {
        const Value result = Call(a_native, a_args);
        EXPECT_EQ(result.kind, Value::Kind::kArray) << a_native;
        std::vector<RE::TESForm*> forms;
        for (const auto& element : result.elements) {
            forms.push_back(element.form);
        }
        return forms;
    }
    using Forms = std::vector<RE::TESForm*>;

    RE::Actor* player{nullptr};
    RE::TESNPC* npc{nullptr};
    RE::Actor* a{nullptr};
    RE::Actor* b{nullptr};
    RE::Actor* c{nullptr};
    RE::Actor* stale{nullptr};
    RE::TESObjectREFR* crate{nullptr};
    std::uint32_t staleHandle{0};
};

TEST_F(ActorLists_, ListsKeepTheirOrderAndRepeatsAndFilterAsEachListDoes)
{
    // Of these eight handles, 0, 1 and the stale one lead to nothing and vanish from every list.
    // The high lists also drop the player and the crate, leaving b, a, b. The crowd list keeps the
    // player and holds a none in the crate's place, giving five entries.
    const std::vector<std::uint32_t> mixed{0, 1, H(b), H(player), H(crate), H(a), staleHandle, H(b)};
    const struct
    {
        std::vector<std::uint32_t> handles;
        Forms high;  // GetHighActors and GetSortedHighActors
        Forms crowd; // GetCrowdActors: the player kept, a reference that is no actor as none
    } rows[] = {
        {{}, {}, {}},
        {{H(player)}, {}, {player}},
        {mixed, {b, a, b}, {b, player, nullptr, a, b}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.handles.size());
        // All three lists get the same handles, so any difference in the results comes from the
        // natives.
        World().SetHighProcessHandles(row.handles);
        ActorLists::SetSortedHighHandles(row.handles);
        ActorLists::SetCrowdHandles(row.handles);
        EXPECT_EQ(List("GetHighActors"), row.high);
        EXPECT_EQ(List("GetSortedHighActors"), row.high);
        EXPECT_EQ(List("GetCrowdActors"), row.crowd);
    }
    // The mixed row names b twice in each list, so a count that was not released would show here
    // as more than 1.
    for (const RE::TESObjectREFR* ref : std::vector<RE::TESObjectREFR*>{a, b, crate, player}) {
        EXPECT_EQ(World().RefCount(ref), 1) << "every count the lookups took is given back";
    }

    // With the list objects themselves absent, each native gives an empty array and logs nothing.
    World().SetProcessListsPresent(false);
    ActorLists::SetSortedHighListPresent(false);
    ActorLists::SetCrowdListPresent(false);
    EXPECT_TRUE(List("GetHighActors").empty());
    EXPECT_TRUE(List("GetSortedHighActors").empty());
    EXPECT_TRUE(List("GetCrowdActors").empty());
    EXPECT_TRUE(Lines().empty());
}

// Checking the count alone is not enough: with a count of 2 and a null array, a native that went
// on to walk the entries would read through null.
TEST_F(ActorLists_, AListWithACountButNoEntryArrayReadsAsEmpty)
{
    const std::vector<std::uint32_t> handles{H(a), H(b)};
    World().SetHighProcessHandles(handles);
    ActorLists::SetSortedHighHandles(handles);
    ActorLists::SetCrowdHandles(handles);
    // the counts stay at 2
    RE::ProcessLists::GetSingleton()->highActorHandles = nullptr;
    RE::SortedHighProcessList::GetSingleton()->entries = nullptr;
    RE::CrowdActorList::GetSingleton()->entries = nullptr;
    EXPECT_TRUE(List("GetHighActors").empty());
    EXPECT_TRUE(List("GetSortedHighActors").empty());
    EXPECT_TRUE(List("GetCrowdActors").empty());
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ActorLists_, VisibleActorsAreThoseThePlayerSeesWithThePlayerOutsideFirstPerson)
{
    // The player can see itself and is the only entry, yet it is no candidate from the high list.
    // The native returns before any line-of-sight question, as the count of 0 shows.
    ActorLists::SetLineOfSight(player, player);
    World().SetHighProcessHandles({H(player)});
    EXPECT_TRUE(List("GetVisibleActors").empty()) << "no high-process actors: the player is not considered";
    EXPECT_EQ(ActorLists::CallCount().lineOfSight, 0u);

    World().SetHighProcessHandles({H(a), H(b), H(a)});
    ActorLists::SetLineOfSight(player, a);
    ActorLists::SetLineOfSight(b, player); // b sees the player, not the other way round
    // a is listed twice because its handle is, and the player comes last, seen through the line of
    // sight set at the top of the test.
    EXPECT_EQ(List("GetVisibleActors"), (Forms{a, a, player}));
    sim::Camera::SetPresent(false);
    EXPECT_EQ(List("GetVisibleActors"), (Forms{a, a, player})) << "a missing camera is not first person";
    sim::Camera::SetPresent(true);
    sim::Camera::SetState(0);
    // State 0 is first person, which removes the player and leaves the other entries as they were.
    EXPECT_EQ(List("GetVisibleActors"), (Forms{a, a}));

    sim::Actors::SetPlayerPresent(false);
    sim::Camera::SetState(19);
    // Without a player there is nobody to look from, so even a is no longer listed.
    EXPECT_TRUE(List("GetVisibleActors").empty());
}

TEST_F(ActorLists_, DetectionListsAskTheGameWithTheirOwnDirection)
{
    EXPECT_TRUE(List("GetActorsDetectedBy", {Value::Form(a), Value::Bool(false)}).empty());
    EXPECT_TRUE(List("GetActorsDetecting", {Value::Form(a), Value::Bool(false)}).empty());
    EXPECT_EQ(ActorLists::CallCount().detection, 0u) << "no high-process actors, no candidates";

    World().SetHighProcessHandles({H(a), H(b), H(c)});
    // a detects b, c and the player (candidate detected by a); b and c detect a
    ActorLists::SetDetected(b, a);
    ActorLists::SetDetected(c, a);
    ActorLists::SetDetected(player, a);
    ActorLists::SetDetected(a, b);
    ActorLists::SetDetected(a, c);
    // The line of sight also follows the native's direction. GetActorsDetectedBy needs the given
    // actor to see the candidate, which leaves c of b, c and the player; GetActorsDetecting needs
    // the candidate to see the given actor, which leaves b.
    ActorLists::SetLineOfSight(a, c);        // a sees c
    ActorLists::SetLineOfSight(b, a);        // b sees a
    ActorLists::SetDetected(player, player); // the player detects itself

    const struct
    {
        const char* native;
        RE::Actor* actor;
        bool lineOfSight;
        Forms expected;
    } rows[] = {
        {"GetActorsDetectedBy", a, false, {b, c, player}}, {"GetActorsDetectedBy", a, true, {c}},
        {"GetActorsDetecting", a, false, {b, c}},          {"GetActorsDetecting", a, true, {b}},
        {"GetActorsDetectedBy", player, false, {player}},  {"GetActorsDetectedBy", nullptr, false, {}},
        {"GetActorsDetecting", nullptr, true, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(fmt::format("{} {}", row.native, row.lineOfSight));
        EXPECT_EQ(List(row.native, {Value::Form(row.actor), Value::Bool(row.lineOfSight)}), row.expected);
    }

    // the line of sight is asked only of candidates that passed the detection test
    const auto before = ActorLists::CallCount();
    List("GetActorsDetectedBy", {Value::Form(a), Value::Bool(true)});
    const auto after = ActorLists::CallCount();
    // The four candidates asked are a itself, b, c and the player. a does not detect itself, so
    // three go on to the line-of-sight test.
    EXPECT_EQ(after.detection - before.detection, 4u) << "three high-process actors and the player";
    EXPECT_EQ(after.lineOfSight - before.lineOfSight, 3u);
}

TEST_F(ActorLists_, HostilesNearAreHighProcessActorsWithinTheRadius)
{
    // The player is in the list on purpose: it stands at distance 0 from a and must still not be
    // asked about.
    World().SetHighProcessHandles({H(player), H(c), H(b)});
    ActorLists::SetHostile(c, a);
    ActorLists::SetHostile(c, player);
    const auto Near = [&](RE::Actor* a_actor, float a_radius) {
        return Call("AreHostileActorsNearCustom", {Value::Form(a_actor), Value::Float(a_radius)}).b;
    };
    // A radius of zero or less answers false before any candidate is looked at, so the hostility
    // count stays 0.
    EXPECT_FALSE(Near(a, 0.0f));
    EXPECT_FALSE(Near(a, -5.0f));
    EXPECT_EQ(ActorLists::CallCount().hostility, 0u);

    EXPECT_FALSE(Near(a, 299.0f)) << "b is within the radius but not hostile";
    // At radius 299 only b, 100 away, is asked. c is 300 away, and asking the player as well would
    // make this 2.
    EXPECT_EQ(ActorLists::CallCount().hostility, 1u) << "only candidates within the radius are asked";
    EXPECT_TRUE(Near(a, 300.0f)) << "a distance equal to the radius counts";
    EXPECT_TRUE(Near(nullptr, 300.0f)) << "none measures from the player, who stands at a's place";
    EXPECT_FALSE(Near(b, 1000.0f)) << "nobody is hostile to b";

    sim::Actors::SetPlayerPresent(false);
    // None stands for the player, so without one there is no point to measure from.
    EXPECT_FALSE(Near(nullptr, 1000.0f));
}

TEST_F(ActorLists_, ACompanionTalksWhenATeammateWithGuardedDataTalks)
{
    // Created without NewActor so that it has no guarded data; otherwise it is a teammate like the
    // others.
    RE::Actor* unguarded = World().AddActor(npc, {.id = 0x830});
    World().SetHighProcessHandles({H(unguarded), H(a), H(b), H(c)});
    for (RE::Actor* actor : {unguarded, a, b, c}) {
        ActorLists::SetTeammate(actor);
    }
    ActorLists::SetTalking(unguarded);
    EXPECT_FALSE(Call("IsAnyCompanionTalking").b) << "a teammate without guarded data is left out";

    ActorLists::SetTalking(b);
    ActorLists::SetTalking(c);
    bDebugLogging = 1;
    EXPECT_TRUE(Call("IsAnyCompanionTalking").b);
    bDebugLogging = 0;
    // The first call asks a, b and c and finds none talking, which makes 3. The second asks a,
    // then b, and stops there, which makes 2 more; c is talking too but is not reached.
    EXPECT_EQ(ActorLists::CallCount().talking, 3u + 2u) << "it stops at the first talking teammate";
    const auto lines = Lines();
    ASSERT_FALSE(lines.empty());
    // The unguarded actor comes first in the handle list, so a in the first line shows that it was
    // passed over.
    EXPECT_EQ(lines.front(), "[GetPlayerTeammates] ->found follower " + GetFormAsString(a));
    EXPECT_EQ(lines.back(), "[IsAnyCompanionTalking] result --> [true] | other data: " + GetFormAsString(b) +
                                " is talking");
    // The teammates are gathered in full, all three, before the talking check stops at b.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "[GetPlayerTeammates] result --> [3 teammates] | ProcessListsPassThru []"),
              lines.end());

    log_.Clear();
    World().SetHighProcessHandles({});
    bDebugLogging = 1;
    EXPECT_FALSE(Call("IsAnyCompanionTalking").b);
    bDebugLogging = 0;
    EXPECT_EQ(Lines(), (Texts{"[GetPlayerTeammates] highActorProcessHandles.size == 0",
                              "[IsAnyCompanionTalking] result --> [false]"}));
    log_.Clear();
    // Debug logging is off again here, yet the missing singleton is still logged, and no result
    // line follows it.
    World().SetProcessListsPresent(false);
    EXPECT_FALSE(Call("IsAnyCompanionTalking").b);
    EXPECT_EQ(Lines(), (Texts{"[GetPlayerTeammates] ProcessListsSingleton is nullptr"}));
}

TEST_F(ActorLists_, LastSLMTargetIsTheSlotsObjectWhenItIsAnActor)
{
    const struct
    {
        // An untyped pointer, because the slot may hold something other than an actor. The crate
        // is a reference and npc a base form, and both must come back as none.
        const void* object;
        RE::TESForm* expected;
    } rows[] = {
        {nullptr, nullptr}, {a, a}, {player, player}, {crate, nullptr}, {npc, nullptr},
    };
    for (const auto& row : rows) {
        ActorLists::SetLastSLMTarget(row.object);
        const Value result = Call("GetLastSLMTarget");
        EXPECT_EQ(result.form, row.expected) << row.object;
    }
}

} // namespace
