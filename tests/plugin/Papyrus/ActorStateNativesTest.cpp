/*
 * Calls the actor-state natives by script name in a simulated game and checks both the value a
 * script gets back and the state left in the game. The tests prepare an actor's flag words,
 * conditions, activities or graph variables, mostly through sim::ActorState, call the native
 * through On, and then read the actor or the simulation again. Call counters tell a native that
 * answered by itself from one that went on to the game, which is how the none cases are pinned
 * down. Two tests run natives from several threads on one actor, and the last calls the shared
 * helmet routines directly.
 */
#include "Papyrus/ActorStateNatives.h"

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Helpers/Actors.h"
#include "Helpers/FormText.h"
#include "Helpers/Logging.h"
#include "NativesFixture.h"
#include "RE/A/Actor.h"
#include "RE/T/TESNPC.h"
#include "sim/ActorState.h"
#include "sim/Actors.h"
#include "sim/Menus.h"

namespace {

using sim::ActorState;
using Condition = ActorState::Condition;
using Activity = ActorState::Activity;

// The trailing underscore keeps the fixture's name apart from the alias ActorState, which the test
// bodies use for the simulation's setters and counters.
class ActorState_ : public vpe::test::NativesTest
{
protected:
    void SetUp() override
    {
        NativesTest::SetUp();
        player = World().Player();
        npc = sim::Actors::AddNPC({.form = {.id = 0x900}});
        // Both actors share one NPC, so they differ only as references. A native that answered for
        // the NPC instead of the reference would give them the same result.
        actor = World().AddActor(npc, {.id = 0x910});
        other = World().AddActor(npc, {.id = 0x911});
        // A reference with a base form but no actor behind it, for checking that natives taking an
        // actor treat it like none.
        crate = World().AddReference(World().AddForm({.id = 0x920, .type = 0x24}), {.id = 0x921});
    }

    // Calls a native with the form as its first argument and a_more after it, so
    // On("SetForceSneak", actor, {Value::Bool(true)}) passes actor, then true. A null form stands
    // for a script's none. The vector is taken by value, so inserting at its front leaves the
    // caller's arguments alone.
    Value On(std::string_view a_native, RE::TESForm* a_form, std::vector<Value> a_more = {})
    {
        a_more.insert(a_more.begin(), Value::Form(a_form));
        return Call(a_native, a_more);
    }

    RE::Actor* player{nullptr};
    RE::TESNPC* npc{nullptr};
    RE::Actor* actor{nullptr};
    RE::Actor* other{nullptr};
    RE::TESObjectREFR* crate{nullptr};
};

TEST_F(ActorState_, FlagTestsReadOneBitOfTheirWord)
{
    using Word = std::uint32_t RE::Actor::*;
    // Each row names a native, the word it reads as a pointer to member, and its single bit. The
    // pointer to member lets one loop drive flags that live in four different words.
    const struct
    {
        const char* native;
        Word word;
        std::uint32_t mask;
    } rows[] = {
        {"IsSwimming", &RE::Actor::movementFlags, 0x400},
        {"IsMovingForward", &RE::Actor::movementFlags, 0x2},
        {"IsMovingBackward", &RE::Actor::movementFlags, 0x1},
        {"IsMovingLeft", &RE::Actor::movementFlags, 0x8},
        {"IsMovingRight", &RE::Actor::movementFlags, 0x4},
        {"IsWalking", &RE::Actor::movementFlags, 0x40},
        {"IsStaggered", &RE::Actor::stateFlags, 0x2000},
        {"IsInWater", &RE::Actor::alertFlags, 0x40000},
        {"IsInCombatSearch", &RE::Actor::alertFlags, 0x4000},
        {"IsMurderAlarmed", &RE::Actor::alertFlags, 0x4},
        {"IsParalyzed", &RE::Actor::alertFlags, 0x80000000},
        {"IsUnderwater", &RE::Actor::perceptionFlags, 0x80000000},
        {"IsCrowdActor", &RE::Actor::actorFlags, 0x200000},
        {"HasNoCollision", &RE::Actor::actorFlags, 0x80000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.native);
        // All five words are cleared so that the row's bit is the only one set on the actor. A
        // native reading the right bit in the wrong word would then answer false and fail the next
        // check.
        ActorState::SetWords(actor, {0, 0, 0, 0, 0});
        actor->*row.word = row.mask;
        EXPECT_TRUE(On(row.native, actor).b);
        actor->*row.word = ~row.mask;
        EXPECT_FALSE(On(row.native, actor).b) << "every other bit of the word set";
        // The bit is set again before the none and crate calls, so their false can't come from the
        // actor's word having been left without it.
        actor->*row.word = row.mask;
        EXPECT_FALSE(On(row.native, nullptr).b);
        EXPECT_FALSE(On(row.native, crate).b) << "a reference that is no actor reaches the native as none";
    }

    // 0x3 is forward (0x2) and backward (0x1) together. The bits are read independently: neither
    // hides the other, and left (0x8) stays false.
    ActorState::SetWords(actor, {.movement = 0x3});
    EXPECT_TRUE(On("IsMovingForward", actor).b);
    EXPECT_TRUE(On("IsMovingBackward", actor).b);
    EXPECT_FALSE(On("IsMovingLeft", actor).b);
}

// The bit 0x4000000 of the perception word takes an actor out of the meter. The row with every bit
// but that one set still affects it, and the player doesn't whatever the bit says.
TEST_F(ActorState_, StealthMeterIsAffectedByEveryoneButThePlayerAndMarkedActors)
{
    const struct
    {
        RE::Actor* actor;
        std::uint32_t perception;
        bool affects;
    } rows[] = {
        {actor, 0, true},   {actor, ~0x4000000u, true}, {actor, 0x4000000, false},
        {player, 0, false}, {player, 0x4000000, false}, {nullptr, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.perception);
        // The none row has no words to write, but the native is still called and has to answer
        // false.
        if (row.actor) {
            ActorState::SetWords(row.actor, {.perception = row.perception});
        }
        EXPECT_EQ(On("DoesAffectStealthMeter", row.actor).b, row.affects);
    }
}

TEST_F(ActorState_, ForceSneakChangesOnlyItsBit)
{
    // 0x442 has the force-sneak bit 0x8000000 clear, so setting it gives 0x8000442. The second
    // identical call must leave the same value, which a toggle would not.
    ActorState::SetWords(actor, {.movement = 0x442});
    EXPECT_TRUE(On("SetForceSneak", actor, {Value::Bool(true)}).b);
    EXPECT_EQ(actor->movementFlags, 0x8000442u);
    EXPECT_TRUE(On("SetForceSneak", actor, {Value::Bool(true)}).b);
    EXPECT_EQ(actor->movementFlags, 0x8000442u);

    // Starting from all ones shows that clearing takes away that bit alone: 0xFFFFFFFF without
    // 0x8000000 is 0xF7FFFFFF, and the swimming bit 0x400 survives.
    ActorState::SetWords(actor, {.movement = 0xFFFFFFFF});
    EXPECT_TRUE(On("SetForceSneak", actor, {Value::Bool(false)}).b);
    EXPECT_EQ(actor->movementFlags, 0xF7FFFFFFu);
    EXPECT_TRUE(On("IsSwimming", actor).b);

    EXPECT_FALSE(On("SetForceSneak", nullptr, {Value::Bool(true)}).b);
}

TEST_F(ActorState_, ConditionReadersGiveWhatTheGameWritesForTheActor)
{
    const struct
    {
        const char* native;
        Condition condition;
    } readers[] = {
        {"GetKnockStateEnum", Condition::kKnockState},
        {"GetActorGunState", Condition::kGunState},
        {"GetMovementState", Condition::kMovementState},
    };
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.native);
        // The two actors get different values, so a result left over from the first call would
        // show up in the second as 3.0 instead of 5.0.
        ActorState::SetCondition(actor, reader.condition, 3.0f);
        ActorState::SetCondition(other, reader.condition, 5.0f);
        EXPECT_EQ(On(reader.native, actor).f, 3.0f);
        EXPECT_EQ(On(reader.native, other).f, 5.0f) << "the slot holds the actor asked about";
        EXPECT_EQ(On(reader.native, player).f, 0.0f) << "nothing written: the preset 0.0";
        // Counted after the three real reads, so any rise comes from the none call. None gives
        // -1.0, which a script can tell from the 0.0 of an actor with nothing written.
        const auto calls = ActorState::CallCount().conditions;
        EXPECT_EQ(On(reader.native, nullptr).f, -1.0f);
        EXPECT_EQ(ActorState::CallCount().conditions, calls);
    }

    // Only the value 1.0 counts as being in a vehicle among these: 0.999 is not rounded up and 2.0
    // is not taken as merely nonzero. The empty row has no value written and reads as false.
    const struct
    {
        std::optional<float> written;
        bool inVehicle;
    } rows[] = {{1.0f, true}, {0.0f, false}, {2.0f, false}, {0.999f, false}, {std::nullopt, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.written.value_or(-1.0f));
        ActorState::SetCondition(actor, Condition::kInVehicle, row.written);
        EXPECT_EQ(On("IsInVehicle", actor).b, row.inVehicle);
    }
    EXPECT_FALSE(On("IsInVehicle", nullptr).b);
}

TEST_F(ActorState_, ActivityTestsAnswerAsTheGameDoes)
{
    const struct
    {
        const char* native;
        Activity activity;
    } rows[] = {
        {"IsJumping", Activity::kJumping},
        {"IsPathing", Activity::kPathing},
        {"IsFloating", Activity::kFloating},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.native);
        EXPECT_FALSE(On(row.native, actor).b);
        // The activity is given to one actor only, so the check on the other one below proves the
        // answer belongs to the actor asked about.
        ActorState::SetActivity(actor, row.activity);
        EXPECT_TRUE(On(row.native, actor).b);
        EXPECT_FALSE(On(row.native, other).b);
        const auto calls = ActorState::CallCount().activityTests;
        EXPECT_FALSE(On(row.native, nullptr).b);
        EXPECT_EQ(ActorState::CallCount().activityTests, calls) << "none makes no call";
    }
}

TEST_F(ActorState_, MovementCallsChangeTheActorInTheGame)
{
    // 0x44F holds the four direction bits (0xF) plus walking (0x40) and swimming (0x400). Stopping
    // clears the directions and leaves 0x440.
    ActorState::SetWords(actor, {.movement = 0x44F});
    EXPECT_TRUE(On("StopMovement", actor).b);
    EXPECT_EQ(actor->movementFlags, 0x440u) << "the game stopped the actor";
    EXPECT_EQ(ActorState::CallCount().lastStopSpeed, 0.0f);

    ActorState::SetActivity(actor, Activity::kPathing);
    EXPECT_TRUE(On("ForcePathFailure", actor).b);
    EXPECT_FALSE(On("IsPathing", actor).b);

    EXPECT_TRUE(On("ChangeActorProcessLevel", actor, {Value::Int(2)}).b);
    EXPECT_EQ(ActorState::ProcessLevel(actor), 2);
    // Refused levels still reach the game, which is why the counter stands at 3 after 2, 7 and -1,
    // while the stored level remains 2.
    EXPECT_FALSE(On("ChangeActorProcessLevel", actor, {Value::Int(7)}).b) << "the game's refusal";
    EXPECT_FALSE(On("ChangeActorProcessLevel", actor, {Value::Int(-1)}).b) << "passed on unchanged";
    EXPECT_EQ(ActorState::ProcessLevel(actor), 2);
    EXPECT_EQ(ActorState::CallCount().processLevel, 3u);

    for (const char* native : {"StopMovement", "ForcePathFailure"}) {
        EXPECT_FALSE(On(native, nullptr).b) << native;
    }
    EXPECT_FALSE(On("ChangeActorProcessLevel", nullptr, {Value::Int(1)}).b);
    // Taken after the none calls: had any of them reached the game, these totals would be higher
    // than the calls made with a real actor.
    const auto calls = ActorState::CallCount();
    EXPECT_EQ(calls.stopMovement, 1u);
    EXPECT_EQ(calls.pathFailures, 1u);
    EXPECT_EQ(calls.processLevel, 3u);
}

TEST_F(ActorState_, MovementCallsFromSeveralThreadsAtOnceOnOneActor)
{
    // script threads change and read the one actor's process level and pathing at the same moment
    constexpr int kThreads = 4;
    constexpr int kRounds = 50;
    std::vector<std::thread> threads;
    // One slot per thread, so the threads count refusals without sharing an element and need no
    // lock.
    std::vector<int> refused(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                // With four threads, t % 4 gives levels 0 to 3, which the game accepts, so any
                // refusal is an error caused by the calls overlapping.
                refused[t] += On("ChangeActorProcessLevel", actor, {Value::Int(t % 4)}).b ? 0 : 1;
                ActorState::SetActivity(actor, Activity::kPathing);
                On("ForcePathFailure", actor);
                // The answer is ignored because another thread may set or end the pathing between
                // these calls.
                On("IsPathing", actor);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(refused, std::vector<int>(kThreads, 0));
    const auto level = ActorState::ProcessLevel(actor);
    // Which thread writes last is open, so only the range 0 to 3 can be checked. The ASSERT stops
    // the test before an empty optional is dereferenced.
    ASSERT_TRUE(level.has_value());
    EXPECT_GE(*level, 0);
    EXPECT_LT(*level, kThreads);
    EXPECT_EQ(ActorState::CallCount().processLevel, std::size_t{kThreads * kRounds});
}

TEST_F(ActorState_, CollisionIsAnActorFlagButThePlayersByte)
{
    // The word starts with the crowd bit 0x200000 set. Adding the collision bit 0x80000 gives
    // 0x280000, and removing it must bring back exactly 0x200000.
    ActorState::SetWords(actor, {.flags = 0x200000});
    EXPECT_TRUE(On("DisableCollision", actor, {Value::Bool(true)}).b);
    EXPECT_EQ(actor->actorFlags, 0x280000u);
    EXPECT_TRUE(On("HasNoCollision", actor).b);
    EXPECT_TRUE(On("DisableCollision", actor, {Value::Bool(false)}).b);
    EXPECT_EQ(actor->actorFlags, 0x200000u);
    EXPECT_EQ(ActorState::CallCount().actorFlag, 2u);

    EXPECT_TRUE(On("DisableCollision", player, {Value::Bool(true)}).b);
    EXPECT_EQ(ActorState::PlayerCollisionOff(), 1);
    EXPECT_FALSE(On("HasNoCollision", player).b) << "the player's word is left alone";
    EXPECT_TRUE(On("DisableCollision", player, {Value::Bool(false)}).b);
    EXPECT_EQ(ActorState::PlayerCollisionOff(), 0);
    EXPECT_EQ(ActorState::CallCount().actorFlag, 2u) << "the player never goes through the flag setter";

    EXPECT_FALSE(On("DisableCollision", nullptr, {Value::Bool(true)}).b);
}

TEST_F(ActorState_, UpdateFlagsGoThroughTheProcessByTheirLowSixteenBits)
{
    // without an AI process
    EXPECT_FALSE(On("Set3DUpdateFlag", actor, {Value::Int(1)}).b);
    EXPECT_FALSE(On("Get3DUpdateFlag", actor, {Value::Int(1)}).b);
    EXPECT_EQ(On("Get3DUpdateFlags", actor).i, -1);
    EXPECT_EQ(On("Get3DUpdateFlags", nullptr).i, -1);
    EXPECT_EQ(ActorState::CallCount().updateFlags, 0u);

    // From here the actor has a process, and its flags start at 0. That 0 differs from the -1
    // given without a process.
    const RE::AIProcess* process = sim::Actors::GiveProcess(actor);
    EXPECT_EQ(On("Get3DUpdateFlags", actor).i, 0);
    EXPECT_FALSE(On("Get3DUpdateFlag", actor, {Value::Int(-1)}).b);
    EXPECT_TRUE(On("Set3DUpdateFlag", actor, {Value::Int(4)}).b);
    // 65537 is 0x10001, whose low sixteen bits are 1. Together with the 4 set before, the process
    // then holds 5.
    EXPECT_TRUE(On("Set3DUpdateFlag", actor, {Value::Int(65537)}).b) << "passes the value 1";
    EXPECT_EQ(ActorState::UpdateFlags(process), 5);
    EXPECT_EQ(On("Get3DUpdateFlags", actor).i, 5);

    const auto calls = ActorState::CallCount().updateFlags;
    EXPECT_FALSE(On("Set3DUpdateFlag", actor, {Value::Int(-1)}).b);
    EXPECT_EQ(ActorState::CallCount().updateFlags, calls) << "a negative flag is refused before the call";

    // The process holds 5 here. 0x10004 is cut to 4 and matches, 0x10000 is cut to 0 and matches
    // nothing, and -1 becomes 0xFFFF, which overlaps 5. Unlike the setter, the getter accepts a
    // negative flag.
    const struct
    {
        std::int32_t flag;
        bool set;
    } rows[] = {{1, true}, {4, true}, {2, false}, {0x10004, true}, {0x10000, false}, {-1, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.flag);
        EXPECT_EQ(On("Get3DUpdateFlag", actor, {Value::Int(row.flag)}).b, row.set);
    }

    // With all sixteen bits set, a sign-extended result would be -1 and look the same as an actor
    // without a process.
    ActorState::SetUpdateFlags(process, 0xFFFF);
    EXPECT_EQ(On("Get3DUpdateFlags", actor).i, 65535) << "zero-extended";
}

TEST_F(ActorState_, HelmetReadsTheGraphVariablesAndThePlayersFlashlight)
{
    // Another actor's light needs the helmet visible and its light variable true; the flashlight
    // byte plays no part. The player's light follows the variable while the helmet is visible and
    // the flashlight byte otherwise, where 1 means on and 2 does not. An unset visibility variable
    // counts as hidden.
    const struct
    {
        RE::Actor* actor;
        std::optional<bool> visible;
        std::optional<bool> light;
        std::uint8_t flashlight;
        bool helmetVisible;
        bool lightOn;
    } rows[] = {
        {actor, true, true, 0, true, true},
        {actor, true, false, 1, true, false},
        {actor, false, true, 1, false, false},
        {actor, std::nullopt, true, 1, false, false},
        {player, true, false, 1, true, false},
        {player, false, false, 1, false, true},
        {player, std::nullopt, true, 0, false, false},
        {player, false, true, 2, false, false},
        {nullptr, true, true, 1, false, false},
    };
    for (const auto& row : rows) {
        // The byte is cast to int because a std::uint8_t would be streamed as a character.
        SCOPED_TRACE(testing::Message() << (row.actor == player) << row.visible.value_or(false)
                                        << row.light.value_or(false) << int(row.flashlight));
        if (row.actor) {
            ActorState::SetGraphBool(row.actor, "bHelmetIsVisible", row.visible);
            ActorState::SetGraphBool(row.actor, "bHelmetLightIsOn", row.light);
        }
        ActorState::SetFlashlightByte(row.flashlight);
        EXPECT_EQ(On("IsSpacesuitHelmetVisible", row.actor).b, row.helmetVisible);
        EXPECT_EQ(On("IsSpacesuitHelmetLightOn", row.actor).b, row.lightOn);
    }
    EXPECT_EQ(sim::Menus::Get().FixedStringsHeld(), 0u) << "every name's fixed string is given back";
}

TEST_F(ActorState_, HelmetLightGoesThroughTheFlashlightSetter)
{
    ActorState::SetGraphBool(actor, "bHelmetIsVisible", true);
    // Debug logging is on for this one call, so exactly one trace line is expected. The line
    // carries the name SetFlashlightState, the routine behind the native.
    bDebugLogging = 1;
    EXPECT_EQ(On("SetHelmetLight", actor, {Value::Bool(true)}).kind, Value::Kind::kNone);
    bDebugLogging = 0;
    EXPECT_EQ(ActorState::GraphBool(actor, "bHelmetLightIsOn"), true);
    EXPECT_EQ(ActorState::FlashlightByte(), 0) << "only the player's light is the flashlight";
    EXPECT_EQ(Lines(), (Texts{"[SetFlashlightState] result --> [1] | params: akRef " +
                              GetFormAsString(actor) + ", bOn [1]"}));
    EXPECT_TRUE(On("IsSpacesuitHelmetLightOn", actor).b);

    On("SetHelmetLight", player, {Value::Bool(true)});
    EXPECT_EQ(ActorState::FlashlightByte(), 1);
    EXPECT_TRUE(On("IsSpacesuitHelmetLightOn", player).b) << "helmet hidden: the flashlight byte";
    On("SetHelmetLight", player, {Value::Bool(false)});
    EXPECT_FALSE(On("IsSpacesuitHelmetLightOn", player).b);

    // Three calls have been made by now, one for the actor and two for the player; none must not
    // add a fourth.
    const auto calls = ActorState::CallCount().flashlight;
    On("SetHelmetLight", nullptr, {Value::Bool(true)});
    EXPECT_EQ(ActorState::CallCount().flashlight, calls);
    EXPECT_EQ(calls, 3u);
}

TEST_F(ActorState_, HelmetLightFromSeveralThreadsAtOnceOnThePlayer)
{
    // script threads switch and read the player's light at the same moment; each switches it off last
    ActorState::SetGraphBool(player, "bHelmetIsVisible", false); // the light read is the flashlight byte
    constexpr int kThreads = 4;
    constexpr int kRounds = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int round = 0; round < kRounds; ++round) {
                On("SetHelmetLight", player, {Value::Bool(true)});
                On("IsSpacesuitHelmetLightOn", player);
                On("SetHelmetLight", player, {Value::Bool(false)});
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Each thread's last switch is off, so whichever thread finishes last, the final switch
    // overall is off too. The reads inside the loop go unchecked because another thread may have
    // switched the light in between.
    EXPECT_EQ(ActorState::FlashlightByte(), 0);
    EXPECT_FALSE(On("IsSpacesuitHelmetLightOn", player).b);
}

TEST_F(ActorState_, SharedHelmetRoutinesTraceTheirResults)
{
    ActorState::SetGraphBool(actor, "bHelmetIsVisible", true);
    ActorState::SetFlashlightByte(1);
    bDebugLogging = 1;
    EXPECT_TRUE(GetGraphVariableBool(actor, "bHelmetIsVisible"));
    EXPECT_FALSE(GetGraphVariableBool(actor, "bMissing"));
    EXPECT_TRUE(IsFlashlightOn());
    const auto reads = ActorState::CallCount().graphReads;
    // These three calls run with debug logging still on, so their absence from the expected lines
    // proves that an empty name or none returns before tracing. A missing variable, by contrast,
    // is looked up and traced with result 0.
    EXPECT_FALSE(GetGraphVariableBool(actor, ""));
    EXPECT_FALSE(GetGraphVariableBool(nullptr, "bHelmetIsVisible"));
    EXPECT_FALSE(SetFlashlightState(nullptr, true));
    bDebugLogging = 0;
    EXPECT_EQ(ActorState::CallCount().graphReads, reads) << "no call for an empty name or none";
    const std::string ref = GetFormAsString(actor);
    EXPECT_EQ(Lines(), (Texts{
                           "[GetGraphVariableBool] result --> [1 | outResult: 1] | params: theRef " + ref +
                               ", sVar [bHelmetIsVisible]",
                           "[GetGraphVariableBool] result --> [0 | outResult: 0] | params: theRef " + ref +
                               ", sVar [bMissing]",
                           "[IsFlashlightOn] result --> 1",
                       }));
}

} // namespace
