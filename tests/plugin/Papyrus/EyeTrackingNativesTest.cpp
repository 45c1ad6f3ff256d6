/*
 * Calls the eye-tracking, head-track and archetype natives by their script names in a simulated
 * game and checks both what they return and which engine calls they cause. The fixture makes an
 * actor, a target and the player, and gives the last two a node each to be looked at. The
 * simulation logs engine calls in order and keeps that log for the whole game, so a test either
 * compares the full list or notes its size before the step it checks. Node counts are checked as
 * well, because a native that looks up a node must give back the count it took on success and on
 * refusal alike.
 */
#include "Papyrus/EyeTrackingNatives.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "NativesFixture.h"
#include "RE/A/AIProcess.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSKeyword.h"
#include "RE/N/NiRefObject.h"
#include "RE/T/TESNPC.h"
#include "sim/Actors.h"
#include "sim/Camera.h"
#include "sim/EyeTracking.h"
#include "sim/Faces.h"
#include "sim/FormLists.h"
#include "sim/Menus.h"

namespace {

using sim::EyeTracking;
using Kind = EyeTracking::Call::Kind;

// Camera states: 0 and 17 send a look at the player to the eye node, while 19 stands for the
// states that use the player's ordinary target node.
constexpr std::uint8_t kFirstPerson = 0;
constexpr std::uint8_t kPlayerLookState = 17;
constexpr std::uint8_t kThirdPerson = 19;

class EyeTracking_ : public vpe::test::NativesTest
{
protected:
    // The base class has to run first because World() is used straight after it. Third person is
    // the starting state, so a look at the player goes through playerNode unless a test changes
    // the camera.
    void SetUp() override
    {
        NativesTest::SetUp();
        player = World().Player();
        npc = sim::Actors::AddNPC({.form = {.id = 0xA00}});
        actor = NewActor(0xA10);
        target = NewActor(0xA11);
        targetNode = EyeTracking::AddNode();
        playerNode = EyeTracking::AddNode();
        EyeTracking::SetTargetNode(target, targetNode);
        EyeTracking::SetTargetNode(player, playerNode);
        sim::Camera::SetState(kThirdPerson);
    }

    // Actors from here have a process. Tests that need one without a process call World().AddActor
    // directly.
    RE::Actor* NewActor(std::uint32_t a_id, const sim::ProcessData& a_process = {})
    {
        RE::Actor* made = World().AddActor(npc, {.id = a_id});
        sim::Actors::GiveProcess(made, a_process);
        return made;
    }
    bool SetEyeTarget(RE::Actor* a_actor, RE::Actor* a_target, bool a_reset)
    {
        return Call("SetEyeTarget", {Value::Form(a_actor), Value::Form(a_target), Value::Bool(a_reset)}).b;
    }
    // Covers every call logged since the game started, oldest first, so it matches one native's
    // calls only if nothing was logged before.
    static std::vector<Kind> Kinds()
    {
        std::vector<Kind> kinds;
        for (const auto& call : EyeTracking::Calls()) {
            kinds.push_back(call.kind);
        }
        return kinds;
    }

    RE::Actor* player{nullptr};
    RE::TESNPC* npc{nullptr};
    RE::Actor* actor{nullptr};
    RE::Actor* target{nullptr};
    RE::NiNode* targetNode{nullptr};
    RE::NiNode* playerNode{nullptr};
};

TEST_F(EyeTracking_, EyesTrackTheTargetsNodeWhoseCountIsGivenBack)
{
    // With a reset, tracking is switched off and on again between the node lookup and the aim,
    // which gives four calls instead of two.
    const struct
    {
        bool reset;
        std::vector<Kind> calls;
    } rows[] = {
        {false, {Kind::kTargetNode, Kind::kSetTarget}},
        {true, {Kind::kTargetNode, Kind::kSwitch, Kind::kSwitch, Kind::kSetTarget}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reset);
        // Each row gets a new game and a rebuilt fixture. The log then holds this row's calls
        // alone, which the fixed positions 1 and 2 below depend on.
        StartGame();
        SetUp();
        EXPECT_TRUE(SetEyeTarget(actor, target, row.reset));
        EXPECT_EQ(Kinds(), row.calls);
        const auto calls = EyeTracking::Calls();
        const auto& set = calls.back();
        EXPECT_EQ(set.actor, actor);
        // Aiming passes the high record of the process, whereas switching and clearing pass the
        // process itself.
        EXPECT_EQ(set.process, actor->currentProcess->high);
        EXPECT_EQ(set.node, targetNode);
        EXPECT_EQ(set.controller, EyeTracking::FaceControllerOf(actor));
        if (row.reset) {
            EXPECT_FALSE(calls[1].active);
            EXPECT_TRUE(calls[2].active);
        }
        EXPECT_EQ(EyeTracking::EyeTarget(actor), targetNode);
        EXPECT_TRUE(EyeTracking::EyeTrackingActive(actor));
        // The node starts with a count of one and the lookup adds another. A missed release would
        // leave 2 here, and one release too many would leave 0 and a destruction.
        EXPECT_EQ(EyeTracking::NodeCount(targetNode), 1u) << "the lookup's count is given back";
        EXPECT_EQ(EyeTracking::Destroyed(targetNode), 0u);
    }
}

TEST_F(EyeTracking_, TheLastCountOfANodeDestroysItOnEveryReturn)
{
    // the scene no longer holds the nodes: the plugin's release is the last
    RE::NiNode* loose = EyeTracking::AddNode(0);
    // Starting from zero, the lookup raises the count to 1 and the native's release brings it back
    // to 0, which the simulation records as one destruction.
    EyeTracking::SetTargetNode(target, loose);
    EXPECT_TRUE(SetEyeTarget(actor, target, false));
    EXPECT_EQ(EyeTracking::NodeCount(loose), 0u);
    EXPECT_EQ(EyeTracking::Destroyed(loose), 1u);

    RE::NiNode* second = EyeTracking::AddNode(0);
    EyeTracking::SetTargetNode(target, second);
    EyeTracking::SetFaceControllerPresent(actor, false);
    // The node is looked up before the missing controller is noticed, so this early return has a
    // count to give back too.
    EXPECT_FALSE(SetEyeTarget(actor, target, true)) << "no face controller to reset with";
    EXPECT_FALSE(SetEyeTarget(actor, target, false));
    EXPECT_EQ(EyeTracking::NodeCount(second), 0u);
    // The simulated node can be used again after its count reaches zero: it goes 0, 1, 0 in each
    // of the two calls, hence two destructions.
    EXPECT_EQ(EyeTracking::Destroyed(second), 2u) << "given back after each of the two refusals";
}

TEST_F(EyeTracking_, SetEyeTargetRefusesWhatItCannotAimAt)
{
    // Each of these actors lacks one thing: face animation data, a process, a target node, or the
    // high record inside the process.
    RE::Actor* unanimated = NewActor(0xA20, {.faceChain = 2});
    RE::Actor* unprocessed = World().AddActor(npc, {.id = 0xA21});
    RE::Actor* nodeless = NewActor(0xA22);
    RE::Actor* recordless = NewActor(0xA23, {.high = false});
    const struct
    {
        const char* what;
        RE::Actor* actor;
        RE::Actor* target;
        // Shows how far the native got. The first five refusals come before any engine call, the
        // last two only after the target's node was looked up.
        std::vector<Kind> calls;
    } rows[] = {
        {"no actor", nullptr, target, {}},
        {"no target", actor, nullptr, {}},
        {"itself", actor, actor, {}},
        {"no face animation data", unanimated, target, {}},
        {"a target without a process", actor, unprocessed, {}},
        {"a target without a node", actor, nodeless, {Kind::kTargetNode}},
        {"no process record at 0x10", recordless, target, {Kind::kTargetNode}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The log isn't cleared between rows, so only entries from this position on belong to the
        // current one.
        const std::size_t before = EyeTracking::Calls().size();
        EXPECT_FALSE(SetEyeTarget(row.actor, row.target, false));
        const auto calls = EyeTracking::Calls();
        std::vector<Kind> made;
        for (std::size_t i = before; i < calls.size(); ++i) {
            made.push_back(calls[i].kind);
        }
        EXPECT_EQ(made, row.calls);
    }
    // The row without a process record did look up targetNode before it was refused, and that
    // count must have been returned.
    EXPECT_EQ(EyeTracking::NodeCount(targetNode), 1u);
}

TEST_F(EyeTracking_, ThePlayerIsLookedAtThroughTheEyeNodeInFirstPersonAndStateSeventeen)
{
    const struct
    {
        std::optional<std::uint8_t> state;
        bool camera;
        // The node the aim must receive. The last row has the first-person state but no camera,
        // and expects the ordinary node.
        const RE::NiNode* expected;
    } rows[] = {
        {kFirstPerson, true, EyeTracking::PlayerEyeNode()},
        {kPlayerLookState, true, EyeTracking::PlayerEyeNode()},
        {kThirdPerson, true, playerNode},
        {kFirstPerson, false, playerNode}, // a missing camera is in neither state
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.state.value_or(255)));
        sim::Camera::SetPresent(row.camera);
        sim::Camera::SetState(row.state);
        const std::size_t lookups = EyeTracking::Calls().size();
        EXPECT_TRUE(SetEyeTarget(actor, player, false));
        const auto calls = EyeTracking::Calls();
        EXPECT_EQ(calls.back().node, row.expected);
        // Two new entries mean a lookup followed by the aim, while a single one means the aim
        // alone, made with the eye node.
        const bool looked = calls.size() - lookups == 2;
        EXPECT_EQ(looked, row.expected == playerNode) << "the target-node lookup only off the eye node";
    }
    // Two of the rows looked this node up, and both counts are back.
    EXPECT_EQ(EyeTracking::NodeCount(playerNode), 1u);
    EXPECT_EQ(EyeTracking::NodeCount(EyeTracking::PlayerEyeNode()), 1u) << "the eye node is not counted";

    sim::Camera::SetPresent(true);
    sim::Camera::SetState(kFirstPerson);
    // An ordinary actor aimed at itself is refused, but the player is accepted, and even in first
    // person gets its ordinary node instead of the eye node.
    EXPECT_TRUE(SetEyeTarget(player, player, false)) << "the player at itself takes its own node";
    EXPECT_EQ(EyeTracking::EyeTarget(player), playerNode);

    // The camera is still in first person, so the eye node is needed. Without a reset the refusal
    // leaves no call behind; with one, the off and on switches have already happened, which is why
    // the log ends in a switch.
    EyeTracking::SetPlayerEyePresent(false);
    const std::size_t before = EyeTracking::Calls().size();
    EXPECT_FALSE(SetEyeTarget(actor, player, false));
    EXPECT_EQ(EyeTracking::Calls().size(), before);
    EXPECT_FALSE(SetEyeTarget(actor, player, true)) << "a missing player-eye object after the reset";
    EXPECT_EQ(Kinds().back(), Kind::kSwitch);
}

TEST_F(EyeTracking_, ResettingToLookAtThePlayerNeedsAFaceController)
{
    // First person takes the target-node lookup out of the path, so an unchanged log proves that
    // no switch was made either.
    sim::Camera::SetState(kFirstPerson);
    EyeTracking::SetFaceControllerPresent(actor, false);
    const std::size_t before = EyeTracking::Calls().size();
    EXPECT_FALSE(SetEyeTarget(actor, player, true));
    EXPECT_EQ(EyeTracking::Calls().size(), before) << "no switch without a face controller";
    EXPECT_EQ(EyeTracking::EyeTarget(actor), nullptr);
}

TEST_F(EyeTracking_, ClearAndSwitchNeedAFaceController)
{
    RE::Actor* unprocessed = World().AddActor(npc, {.id = 0xA30});
    RE::Actor* uncontrolled = NewActor(0xA31);
    EyeTracking::SetFaceControllerPresent(uncontrolled, false);
    // The cast gives all three list elements the same type, which the braced list needs for its
    // type to be deduced.
    for (RE::Actor* refused : {static_cast<RE::Actor*>(nullptr), unprocessed, uncontrolled}) {
        EXPECT_FALSE(Call("ClearEyeTracking", {Value::Form(refused)}).b);
        EXPECT_FALSE(Call("SetEyeTrackingActive", {Value::Form(refused), Value::Bool(false)}).b);
    }
    EXPECT_TRUE(EyeTracking::Calls().empty());
    // Two natives each ask once for the uncontrolled actor. The null actor and the one without a
    // process are turned away before the question is put.
    EXPECT_EQ(EyeTracking::FaceControllerLookups(), 2u) << "only the actor with a process asks the game";

    ASSERT_TRUE(SetEyeTarget(actor, target, false));
    EXPECT_TRUE(Call("SetEyeTrackingActive", {Value::Form(actor), Value::Bool(false)}).b);
    EXPECT_FALSE(EyeTracking::EyeTrackingActive(actor));
    EXPECT_TRUE(Call("ClearEyeTracking", {Value::Form(actor)}).b);
    EXPECT_EQ(EyeTracking::EyeTarget(actor), nullptr);
    const auto calls = EyeTracking::Calls();
    // In order: the node lookup, the aim, the switch and the clear, so entries 2 and 3 below are
    // the last two natives.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2].process, actor->currentProcess);
    EXPECT_EQ(calls[3].kind, Kind::kClear);
    EXPECT_EQ(calls[3].process, actor->currentProcess);
}

TEST_F(EyeTracking_, HeadTrackTargetIsReadOnlyForHighProcessActors)
{
    RE::TESObjectREFR* crate =
        World().AddReference(World().AddForm({.id = 0xA40, .type = 0x24}), {.id = 0xA41});
    RE::TESObjectREFR* gone =
        World().AddReference(World().AddForm({.id = 0xA42, .type = 0x24}), {.id = 0xA43});
    // The handle must be read while the reference still exists. After the deletion it is a nonzero
    // handle that resolves to nothing.
    const std::uint32_t goneHandle = World().HandleOf(gone);
    World().Delete(gone);
    const auto Tracking = [&](std::uint32_t a_id, std::uint32_t a_handle, bool a_high = true) {
        return NewActor(a_id, {.high = a_high, .headTrackHandle = a_handle});
    };
    RE::Actor* watcher = Tracking(0xA50, World().HandleOf(crate));
    // Has the same valid handle as the watcher but is left out of the high-process list below, so
    // membership alone makes the difference.
    RE::Actor* outsider = Tracking(0xA51, World().HandleOf(crate));
    RE::Actor* staring = Tracking(0xA52, goneHandle);
    RE::Actor* blank = Tracking(0xA53, 0);
    RE::Actor* recordless = Tracking(0xA54, 0, false);
    // The watcher is not the first entry, so finding it means searching beyond the start of the
    // list. The recordless actor is listed to make its missing record the reason for the empty
    // result.
    World().SetHighProcessHandles({World().HandleOf(actor), World().HandleOf(watcher),
                                   World().HandleOf(staring), World().HandleOf(blank),
                                   World().HandleOf(recordless)});
    const struct
    {
        const char* what;
        RE::Actor* actor;
        RE::TESForm* expected;
    } rows[] = {
        {"tracking a crate", watcher, crate}, {"not a high-process actor", outsider, nullptr},
        {"a stale handle", staring, nullptr}, {"no process record", recordless, nullptr},
        {"none", nullptr, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Call("GetHeadTrackTarget", {Value::Form(row.actor)}).form, row.expected);
    }
    // Resolving the handle must not leave an extra reference on the crate.
    EXPECT_EQ(World().RefCount(crate), 1);
    EXPECT_TRUE(Lines().empty());

    // Kept out of the table because a zero handle reaches the lookup and logs an error, while the
    // rows above must log nothing. The recordless actor also has a zero handle but is stopped
    // before the lookup.
    EXPECT_EQ(Call("GetHeadTrackTarget", {Value::Form(blank)}).form, nullptr);
    EXPECT_EQ(Lines(), (Texts{"[LookupREFRByHandle] function parameter error"}));

    // Even the watcher, which gave the crate above, yields none once the process lists are gone.
    World().SetProcessListsPresent(false);
    EXPECT_EQ(Call("GetHeadTrackTarget", {Value::Form(watcher)}).form, nullptr);
}

TEST_F(EyeTracking_, ArchetypeKeywordsAreFoundByTheirEditorIDs)
{
    RE::BGSKeyword* speaking = World().AddKeyword(0xA60, "SpeakingArchetype");
    RE::BGSKeyword* unnamed = World().AddKeyword(0xA61);
    RE::TESForm* notKeyword = World().AddForm({.id = 0xA62, .type = 0x24, .editorID = "Crate"});
    const struct
    {
        RE::TESForm* stored;
        RE::TESForm* expected;
    } speakingRows[] = {{speaking, speaking}, {unnamed, nullptr}, {notKeyword, nullptr}, {nullptr, nullptr}};
    for (const auto& row : speakingRows) {
        // The slot is typed as a keyword whatever form is put in it, and the crate row expects
        // none to come back.
        EyeTracking::SetSpeakingArchetype(actor, static_cast<RE::BGSKeyword*>(row.stored));
        EXPECT_EQ(Call("GetSpeakingAnimArchetype", {Value::Form(actor)}).form, row.expected);
    }
    EXPECT_EQ(Call("GetSpeakingAnimArchetype", {Value::Form(nullptr)}).form, nullptr);

    RE::BGSKeyword* other = World().AddKeyword(0xA63, "FaceOther");
    RE::BGSKeyword* upper = World().AddKeyword(0xA64, "AnimFaceArchetypeFriendly");
    RE::BGSKeyword* lower = World().AddKeyword(0xA65, "xanimfacearchetype");
    // Puts the NPC at a_id and its actor at a_id + 1, so callers step their IDs by two. The actor
    // gets no process, which means the keywords must be found through its base form.
    const auto WithKeywords = [&](std::uint32_t a_id, std::vector<RE::BGSKeyword*> a_keywords) {
        RE::TESNPC* base = sim::Actors::AddNPC({.form = {.id = a_id, .keywords = std::move(a_keywords)}});
        return World().AddActor(base, {.id = a_id + 1});
    };
    const struct
    {
        const char* what;
        RE::Actor* actor;
        // In the first row null, unnamed and non-matching keywords are passed over, and the
        // earlier of two matches wins. "xanimfacearchetype" shows that the text may stand anywhere
        // in the editor ID and in any case.
        RE::TESForm* expected;
    } faceRows[] = {
        {"first match in order", WithKeywords(0xA70, {nullptr, unnamed, other, upper, lower}), upper},
        {"lower case", WithKeywords(0xA72, {lower, upper}), lower},
        {"no match", WithKeywords(0xA74, {other}), nullptr},
        {"no keyword component", actor, nullptr},
        {"none", nullptr, nullptr},
    };
    for (const auto& row : faceRows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Call("GetAnimFaceArchetypeEditorDefined", {Value::Form(row.actor)}).form, row.expected);
    }
}

TEST_F(EyeTracking_, SetFaceAnimArchetypeTakesOnlyAnimFaceKeywords)
{
    RE::BGSKeyword* friendly = World().AddKeyword(0xA80, "AnimFaceArchetypeFriendly");
    // Letter case counts here, unlike in the editor-defined search: this all-lower-case name is
    // refused.
    RE::BGSKeyword* lower = World().AddKeyword(0xA81, "animfacearchetypeangry");
    RE::Actor* uncontrolled = NewActor(0xA82);
    EyeTracking::SetFaceControllerPresent(uncontrolled, false);
    const auto Set = [&](RE::Actor* a_actor, RE::BGSKeyword* a_keyword) {
        return Call("SetFaceAnimArchetype", {Value::Form(a_actor), Value::Form(a_keyword)}).b;
    };
    // Four refusals with one thing wrong in each: the keyword's name, the actor, the keyword, the
    // face controller. None may reach the engine.
    EXPECT_FALSE(Set(actor, lower));
    EXPECT_FALSE(Set(nullptr, friendly));
    EXPECT_FALSE(Set(actor, nullptr));
    EXPECT_FALSE(Set(uncontrolled, friendly));
    EXPECT_TRUE(EyeTracking::Calls().empty());

    EXPECT_TRUE(Set(actor, friendly));
    const auto calls = EyeTracking::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].archetype, "AnimFaceArchetypeFriendly");
    EXPECT_EQ(calls[0].process, actor->currentProcess);
    EXPECT_EQ(Call("GetAnimFaceArchetype", {Value::Form(actor)}).form, friendly) << "the face data holds it";

    // From here the engine call itself reports failure, and the native must pass that on and still
    // release its string.
    EyeTracking::SetArchetypeAccepted(false);
    EXPECT_FALSE(Set(actor, friendly)) << "the game's answer";
    EXPECT_EQ(sim::Menus::Get().FixedStringsHeld(), 0u) << "each call's game string is released";
}

TEST_F(EyeTracking_, DontLoopEmotionsIndexIsTheKeywordsPlaceInTheGamesList)
{
    RE::BGSKeyword* happy = World().AddKeyword(0xA90, "Happy");
    RE::BGSKeyword* sad = World().AddKeyword(0xA91, "Sad");
    // Shares a form ID with sad but is a different object, so its index of 2 shows that entries
    // are matched by form ID and not by address.
    RE::BGSKeyword* twin = World().AddKeyword(0xA91, "SadTwin"); // another object with sad's form ID
    RE::BGSKeyword* angry = World().AddKeyword(0xA92, "Angry");
    const auto Index = [&](RE::BGSKeyword* a_keyword) {
        return Call("GetDontLoopEmotionsIndex", {Value::Form(a_keyword)}).i;
    };
    EXPECT_EQ(Index(happy), -1) << "no list in the game";
    // The null entry keeps its place, which makes sad number 2 and not 1. It is never a match for
    // a null keyword, which still gives -1.
    sim::FormLists::AddFormList({.id = 0x61E37}, {happy, nullptr, sad});
    const struct
    {
        RE::BGSKeyword* keyword;
        std::int32_t expected;
    } rows[] = {{happy, 0}, {sad, 2}, {twin, 2}, {angry, -1}, {nullptr, -1}};
    for (const auto& row : rows) {
        EXPECT_EQ(Index(row.keyword), row.expected) << (row.keyword ? row.keyword->formID : 0);
    }
}

TEST_F(EyeTracking_, AnEmptyDontLoopEmotionsListListsNothing)
{
    RE::BGSKeyword* happy = World().AddKeyword(0xA90, "Happy");
    // A list that exists but holds nothing gives the same -1 as a missing list.
    sim::FormLists::AddFormList({.id = 0x61E37}, {});
    EXPECT_EQ(Call("GetDontLoopEmotionsIndex", {Value::Form(happy)}).i, -1);
}

} // namespace
