/*
 * Calls the reference filters by their script names and compares the forms they hand back. One
 * small world of three references, differing in keywords, names, positions and the deleted flag,
 * serves the tests, so an expected list can be worked out from the fixture's setup. Inputs mix in
 * none entries and repeats, because a result is expected without either and in address order.
 * Where the result alone cannot show how a filter reached it, the tests also read the simulation's
 * counters and evaluation record, or the captured log lines.
 */
#include "Papyrus/ReferenceFilterNatives.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Helpers/Logging.h"
#include "NativesFixture.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSConditionForm.h"
#include "RE/B/BGSKeyword.h"
#include "RE/T/TESObjectREFR.h"
#include "sim/Actors.h"
#include "sim/Conditions.h"
#include "sim/References.h"

namespace {

using sim::Value;
using FormList = std::vector<RE::TESForm*>;

// Keywords overlap on purpose: a has k1, b has k1 and k2, c has k2. A search for either keyword
// therefore finds two references, and a search for both finds b alone.
class Filters : public vpe::test::NativesTest
{
protected:
    void SetUp() override
    {
        // The base setup runs first because the lines below already add forms to the world.
        NativesTest::SetUp();
        k1 = World().AddKeyword(0x901);
        k2 = World().AddKeyword(0x902);
        RE::TESForm* door = World().AddForm({.id = 0x100, .type = 0x24, .fullName = "Front Door"});
        RE::TESForm* unnamed = World().AddForm({.id = 0x101, .type = 0x24});
        a = World().AddReference(door, {.id = 0x200, .position = {3, 4, 0}, .keywords = {k1}});
        // The display name differs from the base's "Front Door", so a name filter that looked at
        // the base object would find the wrong text for b.
        b = World().AddReference(
            door, {.id = 0x201, .displayName = "DOORMAT", .position = {30, 40, 0}, .keywords = {k1, k2}});
        c = World().AddReference(unnamed, {.id = 0x202, .position = {0.5f, 0, 0}, .keywords = {k2}});
        c->formFlags |= 0x20; // deleted
    }

    // The native's result as forms.
    FormList Filter(std::string_view a_native, const std::vector<Value>& a_args)
    {
        FormList forms;
        // A none entry in the result would arrive here as a null form and make the comparison
        // fail, so the helper does not hide one.
        for (const Value& element : Call(a_native, a_args).elements) {
            forms.push_back(element.form);
        }
        return forms;
    }

    // Filters return forms ordered by address, and addresses are not known in advance. Expected
    // lists of more than one form go through here, while the native's own result is compared
    // unsorted so that its order is tested too.
    static FormList Sorted(FormList a_forms)
    {
        std::ranges::sort(a_forms);
        return a_forms;
    }

    RE::BGSKeyword* k1{nullptr};
    RE::BGSKeyword* k2{nullptr};
    RE::TESObjectREFR* a{nullptr};
    RE::TESObjectREFR* b{nullptr};
    RE::TESObjectREFR* c{nullptr};
};

TEST_F(Filters, EveryFilterGivesNothingForAnEmptyArray)
{
    const Value none = Forms({});
    EXPECT_TRUE(Filter("SortReferencesByDeleted", {none, Value::Bool(true)}).empty());
    EXPECT_TRUE(
        Filter("SortReferencesByName", {none, Value::String("door"), Value::Bool(false), Value::Bool(true)})
            .empty());
    EXPECT_TRUE(Filter("SortReferencesByKeywords", {none, Forms({k1}), Value::Bool(false)}).empty());
    sim::Conditions::AddForm(0x700);
    EXPECT_TRUE(Filter("SortReferencesByConditions",
                       {none, Forms({}), Forms({World().LookupByID(0x700)}), Value::Bool(false)})
                    .empty());
    EXPECT_TRUE(Filter("SortReferencesByDistance", {none, Value::Float(0.0f), Value::Bool(false)}).empty());
}

TEST_F(Filters, DeletedKeepsEitherSideOnceByAddress)
{
    // Both b and c appear twice, with a none between them. True keeps the references that are not
    // deleted, false the deleted ones.
    const Value refs = Forms({b, nullptr, c, a, b, c});
    EXPECT_EQ(Filter("SortReferencesByDeleted", {refs, Value::Bool(true)}), Sorted({a, b}));
    EXPECT_EQ(Filter("SortReferencesByDeleted", {refs, Value::Bool(false)}), (FormList{c}));
}

TEST_F(Filters, NameMatchesCaseBlindWholeOrInPart)
{
    // each listed again right after itself, also across a none entry
    const Value refs = Forms({a, a, b, b, c, nullptr, c, a});
    const auto byName = [&](std::string a_text, bool a_exact, bool a_invert) {
        return Filter("SortReferencesByName",
                      {refs, Value::String(std::move(a_text)), Value::Bool(a_exact), Value::Bool(a_invert)});
    };
    // "door" is found inside both "Front Door" and "DOORMAT", whatever the case.
    EXPECT_EQ(byName("door", false, false), Sorted({a, b}));
    EXPECT_EQ(byName("DOORMAT", true, false), (FormList{b}));
    EXPECT_EQ(byName("front door", true, true), (FormList{b})); // the unnamed one passes in no mode
    // Inverting keeps the names that lack the text: "DOORMAT" contains "mat" and drops out, "Front
    // Door" stays. The unnamed c is not counted as lacking it.
    EXPECT_EQ(byName("mat", false, true), (FormList{a}));
    EXPECT_TRUE(byName("", false, true).empty());
    EXPECT_TRUE(Lines().empty());
}

TEST_F(Filters, KeywordsAnyOrAllCountingNoneAndRepeats)
{
    const Value refs = Forms({a, b, c, nullptr, b});
    const auto byKeywords = [&](const FormList& a_keywords, bool a_all) {
        return Filter("SortReferencesByKeywords", {refs, Forms(a_keywords), Value::Bool(a_all)});
    };
    EXPECT_EQ(byKeywords({k1}, false), Sorted({a, b}));
    // In any mode a none keyword is passed over and k2 still decides, giving b and c.
    EXPECT_EQ(byKeywords({nullptr, k2}, false), Sorted({b, c}));
    EXPECT_EQ(byKeywords({k1, k2}, true), (FormList{b}));
    // In all mode the none entry still counts towards the number of keywords needed. Here a and b
    // reach one of two, so nothing passes.
    EXPECT_TRUE(byKeywords({k1, nullptr}, true).empty());
    EXPECT_EQ(byKeywords({k1, k1}, true), Sorted({a, b})); // a keyword listed twice counts twice
    EXPECT_TRUE(byKeywords({}, false).empty());
    EXPECT_TRUE(byKeywords({nullptr}, false).empty());
}

TEST_F(Filters, AnyModeAsksEveryKeywordAndConditionAfterOneHolds)
{
    // The counter is read first and subtracted below, so tests made earlier on b do not matter.
    const std::size_t before = sim::KeywordTests(b);
    EXPECT_EQ(Filter("SortReferencesByKeywords", {Forms({b}), Forms({k1, k2}), Value::Bool(false)}),
              (FormList{b}));
    // The first keyword, k1, already settles the answer, yet k2 is asked as well. A filter that
    // stopped early would give the same list but a count of 1.
    EXPECT_EQ(sim::KeywordTests(b) - before, 2u);

    RE::BGSConditionForm* first = sim::Conditions::AddForm(0x700);
    RE::BGSConditionForm* second = sim::Conditions::AddForm(0x701);
    sim::Conditions::HoldsFor(first, a);
    sim::Conditions::HoldsFor(second, a);
    // The switch is global. It is cleared again before the ASSERT lines, since a failing ASSERT
    // leaves the test at once and would leave tracing on for later tests.
    bDebugLogging = 1;
    EXPECT_EQ(Filter("SortReferencesByConditions",
                     {Forms({a}), Forms({}), Forms({first, second}), Value::Bool(false)}),
              (FormList{a}));
    bDebugLogging = 0;
    const auto evaluations = sim::Conditions::Evaluations();
    ASSERT_EQ(evaluations.size(), 2u);
    EXPECT_EQ(evaluations[1].form, second);
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_NE(Lines()[1].find("| 00000701]]"), std::string::npos) << Lines()[1];
}

TEST_F(Filters, ConditionsPairTargetsByIndex)
{
    RE::BGSConditionForm* onA = sim::Conditions::AddForm(0x700);
    RE::BGSConditionForm* onBWithTarget = sim::Conditions::AddForm(0x701);
    // A rule given without a target holds whichever target is passed: onA is met further down with
    // c as the target too. The rule for onBWithTarget names c and holds for that pairing alone.
    sim::Conditions::HoldsFor(onA, a);
    sim::Conditions::HoldsFor(onA, b, nullptr, -7); // any non-zero value holds
    sim::Conditions::HoldsFor(onBWithTarget, b, c);
    const auto byConditions = [&](const FormList& a_refs, const FormList& a_targets,
                                  const FormList& a_conditions, bool a_all) {
        return Filter("SortReferencesByConditions",
                      {Forms(a_refs), Forms(a_targets), Forms(a_conditions), Value::Bool(a_all)});
    };

    // An empty target array is allowed and means no target. The three references are evaluated in
    // input order, so c comes last, with a null target.
    EXPECT_EQ(byConditions({a, b, c}, {}, {onA}, false), Sorted({a, b}));
    const auto evaluations = sim::Conditions::Evaluations();
    ASSERT_EQ(evaluations.size(), 3u);
    EXPECT_EQ(evaluations[2].subject, c);
    EXPECT_EQ(evaluations[2].target, nullptr);

    EXPECT_EQ(byConditions({a, b}, {c, c}, {onBWithTarget}, false), (FormList{b}));
    // The target at index 1 belongs to b, so {a, c} gives b its c. Swapped to {c, a}, b is paired
    // with a and the condition fails for both references.
    EXPECT_EQ(byConditions({a, b}, {a, c}, {onBWithTarget}, false), (FormList{b}));
    EXPECT_TRUE(byConditions({a, b}, {c, a}, {onBWithTarget}, false).empty());
    EXPECT_EQ(byConditions({a, b}, {c, c}, {onA, onBWithTarget}, true), (FormList{b}));
    // None among the conditions behaves as it does among keywords: it makes all mode impossible to
    // satisfy, while any mode passes over it.
    EXPECT_TRUE(byConditions({a, b}, {c, c}, {onA, nullptr}, true).empty());
    EXPECT_EQ(byConditions({a, b}, {c, c}, {nullptr, onA}, false), Sorted({a, b}));

    // a target array of another length, or no condition, keeps nothing without evaluating
    const std::size_t before = sim::Conditions::Evaluations().size();
    EXPECT_TRUE(byConditions({a, b}, {c}, {onA}, false).empty());
    EXPECT_TRUE(byConditions({a, b}, {}, {}, false).empty());
    EXPECT_EQ(sim::Conditions::Evaluations().size(), before);
}

TEST_F(Filters, ConditionTraceNamesTheFormsAndTheResult)
{
    RE::BGSConditionForm* onA = sim::Conditions::AddForm(0x700);
    sim::Conditions::HoldsFor(onA, a, nullptr, -7);
    bDebugLogging = 1;
    Filter("SortReferencesByConditions", {Forms({a}), Forms({}), Forms({onA}), Value::Bool(false)});
    bDebugLogging = 0;
    ASSERT_EQ(Lines().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix. The raw -7 must appear, not a plain true or false.
    EXPECT_EQ(Lines()[0].rfind("[IsTrue] result --> [-7] | params: theConditionForm [[", 0), 0u)
        << Lines()[0];
    EXPECT_NE(Lines()[0].find("| 00000700]], theSubjectRef [["), std::string::npos) << Lines()[0];
    EXPECT_NE(Lines()[0].find("], theTargetRef [!!! ERROR: nullptr form !!!]"), std::string::npos)
        << Lines()[0];
}

TEST_F(Filters, DistanceFromThePlayerAtLeastOrAtMost)
{
    // the player stands at the origin: a at 5, b at 50, c at 0.5, the player itself at 0
    const Value refs = Forms({a, b, c, World().Player(), nullptr, a});
    const auto byDistance = [&](float a_distance, bool a_within) {
        return Filter("SortReferencesByDistance", {refs, Value::Float(a_distance), Value::Bool(a_within)});
    };
    EXPECT_EQ(byDistance(0.0f, false), Sorted({a, b, c}));
    // The distance of a is exactly 5, from 3, 4 and 0, so it appears both here and in the next
    // check: both limits include the boundary. The player, at 0, is in neither result.
    EXPECT_EQ(byDistance(5.0f, false), Sorted({a, b}));
    EXPECT_EQ(byDistance(5.0f, true), Sorted({a, c}));
    EXPECT_TRUE(byDistance(0.0f, true).empty());
    EXPECT_TRUE(byDistance(-1.0f, true).empty());
    sim::Actors::SetPlayerPresent(false);
    // Without a player there is no point to measure from, so even a limit of 100, wide enough for
    // all three references, keeps nothing.
    EXPECT_TRUE(byDistance(100.0f, true).empty());
}

} // namespace
