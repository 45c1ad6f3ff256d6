// The face verb: the faces, expressions and skin tones it sets up, the appearance calls it prints, and
// the lines it refuses with the reason.

#include <string>

#include <gtest/gtest.h>

#include "RE/A/Actor.h"
#include "RE/B/BGSFacialExpressionData.h"
#include "RE/F/FaceMorphData.h"
#include "RE/IDs/Faces.h"
#include "RE/T/TESNPC.h"
#include "SessionRun.h"
#include "sim/Faces.h"
#include "sim/World.h"

namespace {

using vpe::test::HostSession;

// The cast is not checked, so pass only IDs of actors. An unknown ID that looks up as null stays
// null.
RE::Actor* ActorOf(std::uint32_t a_id)
{
    return static_cast<RE::Actor*>(sim::World::Get().LookupByID(a_id));
}

// "0,0,...": that many weights.
std::string Weights(std::size_t a_count)
{
    // The first weight is written before the loop, which adds the rest: 3 gives "0,0,0". A count
    // of 0 would still give one weight.
    std::string text = "0";
    for (std::size_t i = 1; i < a_count; ++i) {
        text += ",0";
    }
    return text;
}

// Sets everything up through verb lines and then reads the simulated game's memory directly, so
// the verbs are not checked by their own output.
TEST(FaceVerb, GivesFacesArchetypesExpressionsAndSkinTones)
{
    HostSession host;
    // The steps depend on their order: an actor must exist before it gets a face, and 0x5A01 needs
    // that face before it can be given an archetype. 0x14 takes an archetype with no give step
    // here.
    const auto run = host.Run("inventory actor 0x5A01\n"
                              "inventory actor 0x5A02\n"
                              "face give 0x5A01\n"
                              "face give 0x5A02 chain=3\n"
                              "face archetype 0x5A01 \"Stoic Face\"\n"
                              "face archetype 0x14 none\n"
                              "face expression 0xE001 weights=0.25,-1,1e3 editor=Wince\n"
                              "face skintone 0x5A01 9\n");
    ASSERT_TRUE(run.done) << run.err;

    const RE::FaceMorphData* block = sim::Faces::MorphBlock(ActorOf(0x5A01));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->weights[37], 0.0f);
    EXPECT_STREQ(block->archetypeName.c_str(), "Stoic Face");
    EXPECT_EQ(sim::Faces::MorphBlock(ActorOf(0x5A02)), nullptr) << "a chain of 3 links ends before the block";
    EXPECT_TRUE(sim::Faces::MorphBlock(ActorOf(0x14))->archetypeName.empty());

    // The lookup result is only reinterpreted as an expression, so the type code is checked before
    // the weights are relied on.
    const auto* expression =
        reinterpret_cast<const RE::BGSFacialExpressionData*>(sim::World::Get().LookupByID(0xE001));
    ASSERT_NE(expression, nullptr);
    EXPECT_EQ(expression->formTypeCode, 0xD7);
    EXPECT_EQ(expression->weights[0], 0.25f);
    EXPECT_EQ(expression->weights[1], -1.0f) << "weights are stored as given, out of range too";
    EXPECT_EQ(expression->weights[2], 1000.0f);
    // Only three weights were given; the ones after them stay at zero.
    EXPECT_EQ(expression->weights[3], 0.0f);

    // The skin tone is kept on the base NPC, which is reached through the actor's object
    // reference, not on the actor itself.
    EXPECT_EQ(static_cast<RE::TESNPC*>(ActorOf(0x5A01)->data_objectReference)->skinTone, 9);
}

// Makes the calls directly, as the plugin would, and reads them back with the verb. Both runs use
// one session, so the second sees the calls recorded since the first.
TEST(FaceVerb, CallsPrintsEachAppearanceCallTheGameWasAskedToMake)
{
    HostSession host;
    EXPECT_EQ(host.Run("face calls\n").out, "face | 0 appearance calls\n");
    RE::Actor* player = ActorOf(0x14);
    // 4294967295 is the largest 32-bit unsigned value, and it must be printed as such and not as
    // -1.
    RE::ID::Actor::UpdateAppearance(player, false, 4294967295u, true);
    RE::ID::Actor::UpdateChargenAppearance(player);
    RE::ID::Actor::SetSkinTone(player, 8);
    EXPECT_EQ(host.Run("face calls\n").out,
              "face | update appearance of [Form 00000014]: param02 false, flags 4294967295, race true\n"
              "face | update chargen appearance of [Form 00000014]\n"
              "face | set skin tone of [Form 00000014] to 8\n"
              "face | 3 appearance calls\n");
}

// Covers lines that cannot be parsed, forms that are missing or no actor, and values just outside
// their range.
TEST(FaceVerb, LinesItCannotReadOrRunNameTheLineAndWhatWasExpected)
{
    const struct
    {
        std::string lines;
        std::string error;
    } rows[] = {
        {"face wink 0x14\n", "scenario.vpe:1: face needs give, archetype, expression, skintone or calls"},
        {"face give\n", "scenario.vpe:1: face give needs ACTOR"},
        {"face archetype 0x14\n", "scenario.vpe:1: face archetype needs ACTOR NAME"},
        {"face give 0x14 chain\n", "scenario.vpe:1: face give ACTOR: chain needs a value (chain=...)"},
        {"face expression 0xE001 weights=\"0.5\n", "scenario.vpe:1: face: unterminated text"},
        {"face give 0x7\n", "scenario.vpe:1: form 0x7 is no actor"},
        {"face give 0x9999\n", "scenario.vpe:1: the game has no form 0x9999"},
        {"face give 0x14 chain=5\n", "scenario.vpe:1: chain= needs a number of links from 0 to 4"},
        {"face give 0x14 chain=0\nface archetype 0x14 Stoic\n",
         "scenario.vpe:2: actor 0x14 has no face-morph block (face give gives it one)"},
        {"face expression 0xE001 weights=0.5,x\n",
         "scenario.vpe:1: weights= needs numbers separated by commas: not a number: x"},
        {"face expression 0xE001 weights=0.5,nan\n",
         "scenario.vpe:1: weights= needs numbers separated by commas: not a number: nan"},
        {"face expression 0xE001 weights=" + Weights(102) + "\n",
         "scenario.vpe:1: weights= holds at most 101 weights"},
        {"face skintone 0x14 256\n", "scenario.vpe:1: face skintone needs an INDEX from 0 to 255"},
        {"ref place 0xC001 0x7\nface skintone 0xC001 1\n", "scenario.vpe:2: form 0xC001 is no actor"},
    };
    for (const auto& row : rows) {
        // Cuts the trace short, because the row with 102 weights is over 200 characters long.
        SCOPED_TRACE(row.lines.substr(0, 60));
        // A new session for each row keeps one row's forms and faces from affecting the next, and
        // lets line numbers begin at 1 again.
        HostSession host;
        const auto run = host.Run(row.lines);
        EXPECT_FALSE(run.done);
        // The whole error is compared, so a second message or extra text after the first would
        // fail.
        EXPECT_EQ(run.err, row.error + "\n");
    }
}

} // namespace
