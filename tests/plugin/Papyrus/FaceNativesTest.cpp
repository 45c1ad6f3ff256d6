/*
 * Tests the natives that read, write, copy and export face-morph weights, those that do the same
 * with expression forms, and those for appearance, skin tone and archetype. Tests put weights
 * straight into the simulated memory, call a native by name and then look at the memory again, so
 * writes to the wrong slot show up. Slot 41 has no name and runs through all of it: natives leave
 * it alone, and arrays given to scripts skip it, so 101 slots become 100 elements. The two derived
 * fixtures add an expression form and a game with a fixed clock for the export files. Failures are
 * reported as false, -1, an empty array or none, depending on the native's return type.
 */
#include "Papyrus/FaceNatives.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "Helpers/FormText.h"
#include "Helpers/Logging.h"
#include "NativesFixture.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSFacialExpressionData.h"
#include "RE/B/BGSKeyword.h"
#include "RE/F/FaceMorphData.h"
#include "RE/T/TESNPC.h"
#include "sim/Actors.h"
#include "sim/Faces.h"
#include "support/TempFolder.h"
#include "support/TimeZone.h"

namespace {

using Value = sim::Value;
using Appearance = sim::Faces::AppearanceCall;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr std::size_t kSlots = RE::FaceMorphData::kMorphCount;

class Faces : public vpe::test::NativesTest
{
protected:
    // Build is separate so that a fixture which starts another game can make its objects again
    // without running this whole setup.
    void SetUp() override
    {
        NativesTest::SetUp();
        Build();
    }

    // Sarah Morgan's NPC form and two actors of it with faces.
    void Build()
    {
        npc = sim::Actors::AddNPC({.form = {.id = 0x5A00, .fullName = "Sarah Morgan"}});
        actor = AddFacedActor(0x5A01);
        other = AddFacedActor(0x5A02);
    }

    // a_faceChain says how many links lead from the process towards the morph block. 4 is the
    // complete chain; 0 to 3 stop short, which leaves the actor without a face.
    RE::Actor* AddFacedActor(std::uint32_t a_id, int a_faceChain = 4)
    {
        RE::Actor* made = World().AddActor(npc, {.id = a_id});
        sim::Actors::GiveProcess(made, {.faceChain = a_faceChain});
        return made;
    }

    // Points into the block the natives themselves use, so writes through it take effect at once.
    // The actor needs a complete face chain.
    static float* Weights(const RE::Actor* a_actor)
    {
        return sim::Faces::MorphBlock(a_actor)->weights.data();
    }
    // Every slot k of the actor set to a_base + k / 1000.
    static void Fill(const RE::Actor* a_actor, float a_base)
    {
        for (std::size_t k = 0; k < kSlots; ++k) {
            // With a base of zero this is a single rounded division, so slot 37 is exactly the
            // literal 0.037f and the tests can compare without a tolerance.
            Weights(a_actor)[k] = a_base + static_cast<float>(k) / 1000.0f;
        }
    }

    // Reads the float member of each element without looking at its kind, so it suits float arrays
    // only. An empty array gives an empty vector.
    static std::vector<float> FloatsOf(const Value& a_value)
    {
        std::vector<float> out;
        for (const auto& element : a_value.elements) {
            out.push_back(element.f);
        }
        return out;
    }

    // The element kind is given explicitly so that even an empty list reaches the native as a
    // string array.
    static Value Strings(const std::vector<std::string>& a_texts)
    {
        std::vector<Value> elements;
        for (const auto& text : a_texts) {
            elements.push_back(Value::String(text));
        }
        return Value::Array(Value::Kind::kString, std::move(elements));
    }

    static Value Floats(const std::vector<float>& a_values)
    {
        std::vector<Value> elements;
        for (const float value : a_values) {
            elements.push_back(Value::Float(value));
        }
        return Value::Array(Value::Kind::kFloat, std::move(elements));
    }

    RE::TESNPC* npc{nullptr};
    RE::Actor* actor{nullptr};
    RE::Actor* other{nullptr};
};

TEST_F(Faces, MorphNamesAddressTheirSlotsInAnyLetterCase)
{
    // Slots 40 and 42 are the neighbours of the unnamed one, and neither "lifTightenerR" nor
    // "lidTightenerR" reaches the gap between them. Surrounding spaces aren't trimmed, and part of
    // a name such as "jaw" is no match.
    const struct
    {
        const char* name;
        int slot; // -1: no slot
    } rows[] = {
        {"browLowererL", 0},
        {"browlowererl", 0},
        {"BROWLOWERERL", 0},
        {"c_JawDrop", 20},
        {"lidTightenerL", 40},
        {"lipCornerDepressL", 42},
        {"upperLipThickness", 86},
        {"tongueCurlDown", 87},
        {"LookDown", 97},
        {"lookleft", 100},
        {"lifTightenerR", -1},
        {"lidTightenerR", -1},
        {" jawOpen", -1},
        {"jawOpen ", -1},
        {"jaw", -1},
        {"", -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Refilled for every row, so a value written by the previous row can't be taken for this
        // one's.
        Fill(actor, 0.0f);
        const bool written =
            Call("SetMorphValue", {Value::Form(actor), Value::String(row.name), Value::Float(0.75f)}).b;
        EXPECT_EQ(written, row.slot >= 0);
        const float read = Call("GetMorphValue", {Value::Form(actor), Value::String(row.name)}).f;
        for (std::size_t k = 0; k < kSlots; ++k) {
            // A slot of -1 equals no k, so for an unknown name every weight must still have its
            // filled value.
            const float want = static_cast<int>(k) == row.slot ? 0.75f : static_cast<float>(k) / 1000.0f;
            ASSERT_EQ(Weights(actor)[k], want) << "slot " << k;
        }
        EXPECT_EQ(read, row.slot >= 0 ? 0.75f : -1.0f);
    }
}

TEST_F(Faces, WeightsOutsideZeroToOneAreRefusedAndNaNIsStored)
{
    const struct
    {
        float weight;
        // NaN gets through because it is neither below 0 nor above 1: both comparisons are false.
        // The bounds themselves are accepted, and 1.0001 is already too much.
        bool written;
    } rows[] = {
        {0.0f, true}, {-0.0f, true},    {1.0f, true},   {0.5f, true},
        {kNaN, true}, {1.0001f, false}, {-0.5f, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.weight);
        // Slot 37 is jawOpen. None of the rows uses 0.25, so finding it afterwards means that
        // nothing was written.
        Weights(actor)[37] = 0.25f;
        EXPECT_EQ(
            Call("SetMorphValue", {Value::Form(actor), Value::String("jawOpen"), Value::Float(row.weight)}).b,
            row.written);
        const float stored = Weights(actor)[37];
        if (!row.written) {
            EXPECT_EQ(stored, 0.25f);
        } else if (std::isnan(row.weight)) {
            // NaN is unequal even to itself, so it needs a check of its own here.
            EXPECT_TRUE(std::isnan(stored));
            EXPECT_TRUE(std::isnan(Call("GetMorphValue", {Value::Form(actor), Value::String("jawOpen")}).f));
        } else {
            EXPECT_EQ(stored, row.weight);
        }
    }
    // a slot holding -1.0 reads as a failure does
    Weights(actor)[0] = -1.0f;
    EXPECT_EQ(Call("GetMorphValue", {Value::Form(actor), Value::String("browLowererL")}).f, -1.0f);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(Faces, SetMorphValuesWritesEveryPairItCan)
{
    Fill(actor, 0.0f);
    // Two names with three weights, and then no pairs at all: both calls are refused as a whole
    // before the first write.
    EXPECT_FALSE(Call("SetMorphValues",
                      {Value::Form(actor), Strings({"jawOpen", "LookUp"}), Floats({0.5f, 0.5f, 0.5f})})
                     .b);
    EXPECT_FALSE(Call("SetMorphValues", {Value::Form(actor), Strings({}), Floats({})}).b);
    EXPECT_EQ(Weights(actor)[37], 0.037f) << "a refused call writes nothing";

    // Each pair stands alone. The unknown name doesn't stop LookUp after it from being written,
    // and eyeUp keeps its 0.032 because 2.0 is out of range. One failed pair is enough for the
    // result to be false.
    EXPECT_FALSE(
        Call("SetMorphValues", {Value::Form(actor), Strings({"jawOpen", "noSuchMorph", "LookUp", "eyeUp"}),
                                Floats({0.5f, 0.5f, 0.75f, 2.0f})})
            .b);
    EXPECT_EQ(Weights(actor)[37], 0.5f);
    EXPECT_EQ(Weights(actor)[98], 0.75f);
    EXPECT_EQ(Weights(actor)[32], 0.032f);

    // True needs every pair to be written, here with both ends of the allowed range.
    EXPECT_TRUE(
        Call("SetMorphValues", {Value::Form(actor), Strings({"JAWOPEN", "swallow"}), Floats({1.0f, 0.0f})})
            .b);
    EXPECT_EQ(Weights(actor)[37], 1.0f);
    EXPECT_EQ(Weights(actor)[78], 0.0f);
}

TEST_F(Faces, GetMorphValuesSkipsTheUnnamedSlot)
{
    Fill(actor, 0.0f);
    const auto values = FloatsOf(Call("GetMorphValues", {Value::Form(actor)}));
    // Up to element 40 the element and slot numbers agree. From 41 on the slot is one higher, so
    // the last element, 99, is slot 100 with 0.100.
    ASSERT_EQ(values.size(), 100u);
    EXPECT_EQ(values[40], 0.040f);
    EXPECT_EQ(values[41], 0.042f) << "element 41 is slot 42";
    EXPECT_EQ(values[99], 0.100f);
}

TEST_F(Faces, CopyAndResetLeaveTheUnnamedSlot)
{
    // Different bases give the two actors different weights in every slot, so a slot that wasn't
    // copied can't pass by chance.
    Fill(actor, 0.5f);
    Fill(other, 0.0f);
    EXPECT_TRUE(Call("CopyFacialExpression", {Value::Form(actor), Value::Form(other)}).b);
    for (std::size_t k = 0; k < kSlots; ++k) {
        EXPECT_EQ(Weights(other)[k], k == 41 ? 0.041f : Weights(actor)[k]) << "slot " << k;
    }

    // Copying an actor onto itself succeeds and keeps its weights: slot 100 is still 0.5 + 0.1.
    EXPECT_TRUE(Call("CopyFacialExpression", {Value::Form(actor), Value::Form(actor)}).b);
    EXPECT_EQ(Weights(actor)[100], 0.6f);

    EXPECT_TRUE(Call("ResetFacialExpression", {Value::Form(actor)}).b);
    for (std::size_t k = 0; k < kSlots; ++k) {
        // Reset clears the named slots, while slot 41 keeps the 0.541 that Fill gave it.
        EXPECT_EQ(Weights(actor)[k], k == 41 ? 0.541f : 0.0f) << "slot " << k;
    }
}

// Any missing link of the chain from the actor to its face-morph block, a non-actor and none.
TEST_F(Faces, WithoutAFaceMorphBlockEveryNativeGivesItsSentinel)
{
    std::vector<RE::Actor*> faceless;
    // Cuts the chain after 0, 1, 2 and 3 links, so each link is missing once as the first gap.
    for (int links = 0; links < 4; ++links) {
        faceless.push_back(AddFacedActor(0x5B00 + links, links));
    }
    faceless.push_back(World().AddActor(npc, {.id = 0x5B10})); // no AI process
    faceless.push_back(nullptr);
    RE::TESForm* keyword = World().AddKeyword(0x5C00, "AnimArchetypeFriendly");
    // The name and arguments of each native that takes a single actor. Everything besides the
    // actor is valid, so a refusal can only be due to the actor.
    const auto morphs = [](const Value& a_actor) {
        return std::vector<std::pair<const char*, std::vector<Value>>>{
            {"SetMorphValue", {a_actor, Value::String("jawOpen"), Value::Float(0.5f)}},
            {"GetMorphValue", {a_actor, Value::String("jawOpen")}},
            {"SetMorphValues", {a_actor, Strings({"jawOpen"}), Floats({0.5f})}},
            {"GetMorphValues", {a_actor}},
            {"ResetFacialExpression", {a_actor}},
            {"ExportMorphMap", {a_actor}},
            {"GetAnimFaceArchetype", {a_actor}},
        };
    };
    const auto expectSentinel = [&](const Value& a_actor) {
        for (const auto& [native, args] : morphs(a_actor)) {
            SCOPED_TRACE(native);
            const Value result = Call(native, args);
            // The kind of the returned value selects the expected sentinel. Whatever isn't a bool,
            // float or array is judged as a form and must be none.
            switch (result.kind) {
            case Value::Kind::kBool:
                EXPECT_FALSE(result.b);
                break;
            case Value::Kind::kFloat:
                EXPECT_EQ(result.f, -1.0f);
                break;
            case Value::Kind::kArray:
                EXPECT_TRUE(result.elements.empty());
                break;
            default:
                EXPECT_EQ(result.form, nullptr);
                break;
            }
        }
        // Copying takes two actors, so the bad one is tried as source and as target, each time
        // with a good one on the other side.
        EXPECT_FALSE(Call("CopyFacialExpression", {a_actor, Value::Form(actor)}).b);
        EXPECT_FALSE(Call("CopyFacialExpression", {Value::Form(actor), a_actor}).b);
    };
    Fill(actor, 0.0f);
    for (RE::Actor* each : faceless) {
        SCOPED_TRACE(each ? fmt::format("{:08X}", each->GetFormID()) : "none");
        expectSentinel(Value::Form(each));
    }
    // a keyword handed where an actor is asked for reaches the native as none
    expectSentinel(Value::Form(keyword));
    // The good actor was the target of many refused copies and must still have its filled weights.
    EXPECT_EQ(Weights(actor)[37], 0.037f);
    for (const auto& entry : std::filesystem::directory_iterator(game_->Folder())) {
        // A result of 0 from rfind with position 0 means that the name starts with the prefix, so
        // a refused export must not leave even an empty file.
        EXPECT_NE(entry.path().filename().string().rfind("MorphMap_", 0), 0u) << entry.path();
    }
    EXPECT_TRUE(Lines().empty());
}

// Adds an expression form whose weights start at 0.2, apart from the bases 0.0 and 0.5 used for
// the actors. Slot 37, for example, holds 0.237.
class FacialExpressions : public Faces
{
protected:
    void SetUp() override
    {
        Faces::SetUp();
        std::vector<float> weights(kSlots);
        for (std::size_t k = 0; k < kSlots; ++k) {
            weights[k] = 0.2f + static_cast<float>(k) / 1000.0f;
        }
        expression = sim::Faces::AddExpression({.id = 0x5D00, .editorID = "Smile"}, weights);
    }
    // The form's own weights and not a copy, so tests can set them up and inspect them directly.
    float* Slots() const { return expression->weights.data(); }

    RE::BGSFacialExpressionData* expression{nullptr};
};

TEST_F(FacialExpressions, ReadAndWriteTheFormsSlotsByName)
{
    const auto values = FloatsOf(Call("ReadFacialExpressionDataMorphValues", {Value::Form(expression)}));
    ASSERT_EQ(values.size(), 100u);
    // Element 41 is slot 42, hence 0.2 + 0.042. The names below skip the same slot, so names and
    // values match index by index.
    EXPECT_EQ(values[41], 0.242f);
    const auto names = Call("ReadFacialExpressionDataMorphNames", {Value::Form(expression)});
    ASSERT_EQ(names.elements.size(), 100u);
    EXPECT_EQ(names.elements[0].s, "browLowererL");
    EXPECT_EQ(names.elements[40].s, "lidTightenerL");
    EXPECT_EQ(names.elements[41].s, "lipCornerDepressL");
    EXPECT_EQ(names.elements[99].s, "LookLeft");

    for (const char* name : {"jawOpen", "JAWopen", "jawopen"}) {
        SCOPED_TRACE(name);
        // Cleared before each spelling, so the 0.9 found afterwards was written in this pass.
        Slots()[37] = 0.0f;
        EXPECT_TRUE(
            Call("WriteMorphValue", {Value::Form(expression), Value::String(name), Value::Float(0.9f)}).b);
        EXPECT_EQ(Slots()[37], 0.9f);
        EXPECT_EQ(Call("ReadMorphValue", {Value::Form(expression), Value::String(name)}).f, 0.9f);
    }
    // A weight above 1 and an unknown name are both refused, and the 0.9 from the loop has to
    // survive them.
    EXPECT_FALSE(
        Call("WriteMorphValue", {Value::Form(expression), Value::String("jawOpen"), Value::Float(1.5f)}).b);
    EXPECT_FALSE(
        Call("WriteMorphValue", {Value::Form(expression), Value::String("lifTightenerR"), Value::Float(0.5f)})
            .b);
    EXPECT_EQ(Slots()[37], 0.9f);
    EXPECT_EQ(Call("ReadMorphValue", {Value::Form(expression), Value::String("")}).f, -1.0f);
    EXPECT_EQ(Call("ReadMorphValue", {Value::Form(expression), Value::String("lifTightenerR")}).f, -1.0f);
}

TEST_F(FacialExpressions, StoreOnOneActorAndApplyToAnother)
{
    Fill(actor, 0.5f);
    Fill(other, 0.0f);
    // Differs from slot 41 of both actors, 0.541 and 0.041, so a leak through either storing or
    // applying would be visible.
    Slots()[41] = 0.99f;
    EXPECT_TRUE(Call("StoreFacialExpression", {Value::Form(actor), Value::Form(expression)}).b);
    EXPECT_TRUE(Call("ApplyFacialExpression", {Value::Form(other), Value::Form(expression)}).b);
    for (std::size_t k = 0; k < kSlots; ++k) {
        SCOPED_TRACE(k);
        // The weights go from actor to form and from there to other, so both must now equal the
        // source in every slot but 41, where each keeps its own value.
        EXPECT_EQ(Weights(other)[k], k == 41 ? 0.041f : Weights(actor)[k]);
        EXPECT_EQ(Slots()[k], k == 41 ? 0.99f : Weights(actor)[k]);
    }
    EXPECT_EQ(Weights(actor)[41], 0.541f);
}

TEST_F(FacialExpressions, OtherFormsAndFacelessActorsChangeNothing)
{
    RE::TESForm* keyword = World().AddKeyword(0x5C01, "NotAnExpression");
    RE::Actor* faceless = AddFacedActor(0x5B20, 2);
    Fill(actor, 0.5f);
    // The same calls run with a form of the wrong type and with none, and both must give the same
    // refusals.
    for (RE::TESForm* form : {keyword, static_cast<RE::TESForm*>(nullptr)}) {
        SCOPED_TRACE(form ? "keyword" : "none");
        EXPECT_TRUE(Call("ReadFacialExpressionDataMorphValues", {Value::Form(form)}).elements.empty());
        EXPECT_TRUE(Call("ReadFacialExpressionDataMorphNames", {Value::Form(form)}).elements.empty());
        EXPECT_FALSE(
            Call("WriteMorphValue", {Value::Form(form), Value::String("jawOpen"), Value::Float(0.5f)}).b);
        EXPECT_EQ(Call("ReadMorphValue", {Value::Form(form), Value::String("jawOpen")}).f, -1.0f);
        EXPECT_FALSE(Call("ApplyFacialExpression", {Value::Form(actor), Value::Form(form)}).b);
        EXPECT_FALSE(Call("StoreFacialExpression", {Value::Form(actor), Value::Form(form)}).b);
    }
    // Here the form is valid and the actor is the obstacle: its chain ends after two links, or
    // there is no actor at all.
    EXPECT_FALSE(Call("ApplyFacialExpression", {Value::Form(faceless), Value::Form(expression)}).b);
    EXPECT_FALSE(Call("StoreFacialExpression", {Value::Form(faceless), Value::Form(expression)}).b);
    EXPECT_FALSE(Call("ApplyFacialExpression", {Value::None(), Value::Form(expression)}).b);
    // Neither side may have changed: the actor still has its filled 0.5 and the form its 0.2 +
    // 0.037.
    EXPECT_EQ(Weights(actor)[0], 0.5f);
    EXPECT_EQ(Slots()[37], 0.237f);
    EXPECT_TRUE(Lines().empty());
}

// Exports weights to text files. The clock is fixed because the time is part of the file name.
class MorphMap : public Faces
{
protected:
    // The actor's form ID as eight hex digits, the date and time to the second, and then the
    // milliseconds padded to five digits.
    static constexpr const char* kFile = "MorphMap_00005A01_2026-12-26_22-06-17.00042.txt";

    // Starting a game replaces the one from SetUp, so the NPC and the actors have to be built
    // again before any weight is set.
    void StartAt(sim::GameOptions a_options)
    {
        // The last three digits, 042, turn into the .00042 of the file name, and the rest gives
        // its date and time in UTC.
        a_options.wallClockMillis = 1'798'322'777'042;
        StartGame(std::move(a_options));
        Build();
        for (std::size_t k = 0; k < kSlots; ++k) {
            // Weights run from 0 to 1.0 in steps of 0.01. Slot 41 gets a negative value that
            // SetMorphValue would refuse, so it can't be mistaken for its neighbours 0.40 and
            // 0.42.
            Weights(actor)[k] = k == 41 ? -0.25f : static_cast<float>(k) / 100.0f;
        }
    }
    std::string Read(const char* a_name) { return vpe::test::ReadFile(game_->Folder() / a_name); }
};

TEST_F(MorphMap, WritesTheGoldenFileAndAppendsWithinOneMillisecond)
{
    // The file name shows local time, so the zone is pinned for kFile to match on any machine.
    const vpe::test::ScopedTimeZone utc("UTC");
    StartAt({});
    const std::string golden = vpe::test::ReadFile(std::filesystem::path(VPE_TEST_DATA) / "MorphMap.txt");
    ASSERT_TRUE(Call("ExportMorphMap", {Value::Form(actor)}).b);
    EXPECT_EQ(Read(kFile), golden);
    // The clock hasn't moved, so the second export arrives at the same name. It must add to the
    // file and not replace it.
    ASSERT_TRUE(Call("ExportMorphMap", {Value::Form(actor)}).b);
    EXPECT_EQ(Read(kFile), golden + golden);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(MorphMap, AnUnnamedActorHasNothingBetweenTheQuotes)
{
    const vpe::test::ScopedTimeZone utc("UTC");
    StartAt({});
    RE::TESNPC* unnamed = sim::Actors::AddNPC({.form = {.id = 0x5A10}});
    RE::Actor* nobody = World().AddActor(unnamed, {.id = 0x5A11});
    // The default process data comes with a complete face chain, so the export succeeds and only
    // the name is missing.
    sim::Actors::GiveProcess(nobody);
    ASSERT_TRUE(Call("ExportMorphMap", {Value::Form(nobody)}).b);
    const std::string text = Read("MorphMap_00005A11_2026-12-26_22-06-17.00042.txt");
    // Lines end in a carriage return and a line feed, so cutting at the first carriage return
    // leaves the header alone.
    EXPECT_EQ(text.substr(0, text.find('\r')), "Morph Map   --->   ''  (00005A11)");
}

TEST_F(MorphMap, ANameWithLineBreaksStaysInTheHeaderLine)
{
    const vpe::test::ScopedTimeZone utc("UTC");
    StartAt({});
    RE::TESNPC* twoLines = sim::Actors::AddNPC({.form = {.id = 0x5A10, .fullName = "Two\r\nLines"}});
    RE::Actor* odd = World().AddActor(twoLines, {.id = 0x5A11});
    sim::Actors::GiveProcess(odd);
    ASSERT_TRUE(Call("ExportMorphMap", {Value::Form(odd)}).b);
    const std::string text = Read("MorphMap_00005A11_2026-12-26_22-06-17.00042.txt");
    // The break appears as the visible characters \r\n. Written raw, it would end the header right
    // after 'Two.
    EXPECT_EQ(text.substr(0, text.find('\r')), "Morph Map   --->   'Two\\r\\nLines'  (00005A11)");
}

TEST_F(MorphMap, FailuresToOpenOrWriteGiveFalse)
{
    const vpe::test::ScopedTimeZone utc("UTC");
    const struct
    {
        const char* step;
        // Only a failure to open is logged. Failures to write or close show in the return value
        // alone.
        std::vector<std::string> lines;
    } rows[] = {
        {"OpenTextFile", {"[ExportMorphMap] std::ofstream error: !log.is_open()"}},
        {"WriteTextFile", {}},
        {"CloseTextFile", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.step);
        sim::GameOptions options;
        // Makes the named file step fail in the game about to start. Each row starts its own game,
        // so neither faults nor log lines carry over.
        options.faults.failTextFileCalls[row.step] = {};
        StartAt(std::move(options));
        EXPECT_FALSE(Call("ExportMorphMap", {Value::Form(actor)}).b);
        EXPECT_EQ(Lines(), row.lines);
    }
}

TEST_F(Faces, AppearanceRoutinesTraceTheirArgumentsAndCallTheGame)
{
    // Trace lines appear only while this is set, and the test compares them word for word.
    bDebugLogging = 1;
    const std::string self = GetFormAsString(actor);
    EXPECT_TRUE(Call("UpdateAppearance", {Value::Form(actor), Value::Int(5), Value::Bool(true)}).b);
    // The script's signed -1 reaches the game as an unsigned 32-bit value, 2^32 - 1 = 4294967295,
    // in the call and in the trace.
    EXPECT_TRUE(Call("UpdateAppearance", {Value::Form(actor), Value::Int(-1), Value::Bool(false)}).b);
    EXPECT_TRUE(Call("UpdateChargenAppearance", {Value::Form(actor)}).b);
    EXPECT_FALSE(Call("UpdateAppearance", {Value::None(), Value::Int(5), Value::Bool(true)}).b);
    EXPECT_FALSE(Call("UpdateChargenAppearance", {Value::None()}).b);

    const auto calls = sim::Faces::AppearanceCalls();
    // Five natives were called, but the two without an actor were refused before the game was
    // reached. They leave no trace line either.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, Appearance::Kind::kUpdate);
    EXPECT_EQ(calls[0].actor, actor);
    EXPECT_FALSE(calls[0].param02);
    EXPECT_EQ(calls[0].flags, 5u);
    EXPECT_TRUE(calls[0].race);
    EXPECT_EQ(calls[1].flags, 4294967295u);
    EXPECT_EQ(calls[2].kind, Appearance::Kind::kChargen);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "[UpdateAppearance] result --> complete | params: theActor " + self +
                               ", param02 [0], flags [5], bRace [1]",
                           "[UpdateAppearance] result --> complete | params: theActor " + self +
                               ", param02 [0], flags [4294967295], bRace [0]",
                           "[UpdateChargenAppearance] result --> complete | params: theActor " + self,
                       }));
}

TEST_F(Faces, SkinToneKeepsTheLowEightBitsOfTheIndex)
{
    // The index is cut to eight bits first and then checked against 0 to 8. So 264 = 256 + 8
    // passes as 8 and -248 does too, while -1 becomes 255 and is refused.
    const struct
    {
        std::int32_t index;
        bool accepted;
        std::uint8_t passed;
    } rows[] = {
        {0, true, 0},   {8, true, 8},   {9, false, 0},   {256, true, 0},
        {264, true, 8}, {-1, false, 0}, {-248, true, 8},
    };
    std::size_t made = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(Call("SetSkinTone", {Value::Form(actor), Value::Int(row.index)}).b, row.accepted);
        const auto calls = sim::Faces::AppearanceCalls();
        // The call log grows over the whole loop: by one for an accepted row and not at all for a
        // refused one.
        ASSERT_EQ(calls.size(), made + (row.accepted ? 1 : 0));
        if (row.accepted) {
            EXPECT_EQ(calls.back().kind, Appearance::Kind::kSkinTone);
            EXPECT_EQ(calls.back().index, row.passed);
            // Reading back gives the reduced index, so after 264 the script sees 8.
            EXPECT_EQ(Call("GetSkinTone", {Value::Form(actor)}).i, row.passed);
        }
        made = calls.size();
    }
    EXPECT_FALSE(Call("SetSkinTone", {Value::None(), Value::Int(3)}).b);
    EXPECT_TRUE(Lines().empty()) << "the traces are off";

    bDebugLogging = 1;
    EXPECT_TRUE(Call("SetSkinTone", {Value::Form(actor), Value::Int(4)}).b);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[SetSkinTone] result --> complete | params: theActor " +
                                                 GetFormAsString(actor) + ", skinToneIndex [4]"}));
}

TEST_F(Faces, GetSkinToneReadsTheBaseNPC)
{
    RE::TESForm* notAnNPC = World().AddForm({.id = 0x5E00, .type = 0x24});
    // The base of this actor is no NPC, so there is no skin tone to read and -1 is expected.
    RE::Actor* statue = World().AddActor(notAnNPC, {.id = 0x5E01});
    const struct
    {
        RE::Actor* actor;
        std::uint8_t stored;
        std::int32_t want;
    } rows[] = {
        {actor, 0, 0}, {actor, 8, 8}, {actor, 9, -1}, {actor, 255, -1}, {statue, 0, -1}, {nullptr, 0, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        // The tone is stored in the NPC form and not in the actor. Reading has the same upper
        // limit as writing, so a stored 9 or 255 comes back as -1.
        npc->skinTone = row.stored;
        EXPECT_EQ(Call("GetSkinTone", {Value::Form(row.actor)}).i, row.want);
    }
}

TEST_F(Faces, ArchetypeIsTheFirstKeywordWithItsNameInAnyCase)
{
    // Keywords are compared in the order they were added here. This longer name must not match,
    // because the whole editor ID has to agree.
    World().AddKeyword(0x5C10, "AnimArchetypeFriendlyExtra");
    World().AddKeyword(0x5C11); // no editor ID
    // Wins over the next keyword even though both match when case is ignored, because it was added
    // first.
    RE::BGSKeyword* first = World().AddKeyword(0x5C12, "animArchetypeFriendly");
    World().AddKeyword(0x5C13, "AnimArchetypeFriendly");
    RE::BGSKeyword* angry = World().AddKeyword(0x5C14, "AnimArchetypeAngry");
    const struct
    {
        std::optional<std::string> name;
        RE::BGSKeyword* want;
    } rows[] = {
        {"ANIMARCHETYPEFRIENDLY", first}, {"AnimArchetypeAngry", angry},
        {"AnimArchetype", nullptr},       {"", nullptr},
        {std::nullopt, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name.value_or("(nothing)"));
        // Sets the name held in the actor's face data, with std::nullopt for no name at all. The
        // native then turns that name into a keyword form, or none if no keyword has it.
        sim::Faces::SetArchetype(actor, row.name);
        const Value result = Call("GetAnimFaceArchetype", {Value::Form(actor)});
        EXPECT_EQ(result.form, row.want);
    }
    EXPECT_TRUE(Lines().empty());
}

} // namespace
