/*
 * Checks the natives that read topics, topic infos and responses, and the one that finds the info
 * an actor last spoke. The tests build quests, topics, infos and responses in the simulation and
 * mix null entries and forms of other types into the arrays. Listing a topic's infos keeps a place
 * for such entries, whereas the walks over topics and the search for a spoken text pass over them.
 * The search compares the actor's last said text with the responses, topic by topic in the game's
 * order.
 */
#include "Papyrus/DialogueNatives.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NativesFixture.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSKeyword.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESQuest.h"
#include "RE/T/TESTopic.h"
#include "RE/T/TESTopicInfo.h"
#include "sim/Actors.h"
#include "sim/DataHandler.h"
#include "sim/Dialogue.h"
#include "sim/Quests.h"

namespace {

// Form-type codes of the forms made here.
constexpr std::uint8_t kMisc = static_cast<std::uint8_t>(RE::FormType::kMISC);
constexpr std::uint8_t kNPC = static_cast<std::uint8_t>(RE::FormType::kNPC_);

using sim::Dialogue;
using sim::ResponseData;

class DialogueNatives : public vpe::test::NativesTest
{
protected:
    static RE::TESTopicInfo* Info(std::uint32_t a_id, const std::vector<ResponseData>& a_responses)
    {
        return Dialogue::AddTopicInfo({.id = a_id}, a_responses);
    }

    // An actor that last said the text (nothing: said nothing).
    RE::Actor* Speaker(std::uint32_t a_id, std::optional<std::string> a_said)
    {
        // The base form is made on first use and then shared, so a test can create many speakers
        // while ID 0x900 is added only once.
        if (!npc_) {
            npc_ = World().AddForm({.id = 0x900, .type = kNPC});
        }
        RE::Actor* actor = World().AddActor(npc_, {.id = a_id});
        sim::Actors::GiveProcess(actor, {.lastSaid = std::move(a_said)});
        return actor;
    }

    static std::vector<const RE::TESForm*> Forms(const Value& a_array)
    {
        std::vector<const RE::TESForm*> forms;
        for (const Value& element : a_array.elements) {
            forms.push_back(element.form);
        }
        return forms;
    }
    using FormList = std::vector<const RE::TESForm*>;

private:
    RE::TESForm* npc_{nullptr};
};

TEST_F(DialogueNatives, TopicInfosAsStoredAndTheirCount)
{
    RE::TESTopicInfo* a = Info(0x7000, {{"Hello"}});
    RE::TESTopicInfo* b = Info(0x7001, {{"Bye"}});
    RE::TESForm* misc = World().AddForm({.id = 0x7002, .type = kMisc});
    // The cast only gets the foreign form into the list. Its place must come back as none instead
    // of being dropped, so that the index of b stays 3.
    RE::TESTopic* full = Dialogue::AddTopic(
        {.form = {.id = 0x7100}, .infos = {a, nullptr, static_cast<RE::TESTopicInfo*>(misc), b}});
    RE::TESTopic* empty = Dialogue::AddTopic({.form = {.id = 0x7101}});
    // Count and array are set apart from each other here and in the next topic. GetNumTopicInfos
    // reports the stored count, even 3 with no array, while GetAllTopicInfos needs both. A none
    // topic counts as -1, which tells it from a topic with 0 infos.
    RE::TESTopic* noArray = Dialogue::AddTopic({.form = {.id = 0x7102}, .count = 3});
    RE::TESTopic* zeroCount = Dialogue::AddTopic({.form = {.id = 0x7103}, .infos = {a}, .count = 0});

    const struct
    {
        const char* what;
        RE::TESTopic* topic;
        FormList infos;
        std::int32_t count;
    } rows[] = {
        {"nulls and foreign entries kept as none", full, {a, nullptr, nullptr, b}, 4},
        {"no infos", empty, {}, 0},
        {"a count with a null array", noArray, {}, 3},
        {"an array with a zero count", zeroCount, {}, 0},
        {"none", nullptr, {}, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Forms(Call("GetAllTopicInfos", {Value::Form(row.topic)})), row.infos);
        EXPECT_EQ(Call("GetNumTopicInfos", {Value::Form(row.topic)}).i, row.count);
    }
}

TEST_F(DialogueNatives, TopicsOfAQuestInTheGamesOrder)
{
    RE::TESQuest* quest = sim::Quests::Get().AddQuest({.id = 0x5000});
    RE::TESQuest* other = sim::Quests::Get().AddQuest({.id = 0x5001});
    RE::TESTopic* first = Dialogue::AddTopic({.form = {.id = 0x7100}, .owner = quest});
    // A topic of another quest and one without an owner stand between the two expected topics, and
    // neither may appear.
    Dialogue::AddTopic({.form = {.id = 0x7101}, .owner = other});
    Dialogue::AddTopic({.form = {.id = 0x7102}});
    RE::TESTopic* last = Dialogue::AddTopic({.form = {.id = 0x7103}, .owner = quest});

    EXPECT_EQ(Forms(Call("GetAllTopicsByOwnerQuest", {Value::Form(quest)})), (FormList{first, last}));
    EXPECT_TRUE(Call("GetAllTopicsByOwnerQuest", {Value::Form(nullptr)}).elements.empty());

    // the walk skips the array's null and foreign entries
    RE::TESForm* misc = World().AddForm({.id = 0x7104, .type = kMisc});
    // The list now holds the topics in reverse, so getting {last, first} shows that the result
    // follows the list and not the form IDs.
    sim::DataHandler::SetForms(0x59, {nullptr, last, misc, first});
    EXPECT_EQ(Forms(Call("GetAllTopicsByOwnerQuest", {Value::Form(quest)})), (FormList{last, first}));

    sim::DataHandler::SetPresent(false);
    EXPECT_TRUE(Call("GetAllTopicsByOwnerQuest", {Value::Form(quest)}).elements.empty());
}

TEST_F(DialogueNatives, ResponsesByIndexOrLast)
{
    RE::BGSKeyword* calm = World().AddKeyword(0x800);
    RE::BGSKeyword* angry = World().AddKeyword(0x801);
    RE::TESForm* misc = World().AddForm({.id = 0x802, .type = kMisc});
    // Text and archetype are judged apart: the second response has no text but still gives its
    // keyword, and the third gives its text although its archetype is refused.
    RE::TESTopicInfo* info = Info(
        0x7000,
        {{"First", calm}, {std::nullopt, angry}, {"Last", reinterpret_cast<const RE::BGSKeyword*>(misc)}});
    RE::TESTopicInfo* silent = Info(0x7001, {});

    const struct
    {
        RE::TESTopicInfo* info;
        std::int32_t index;
        bool last;
        const char* text;
        const RE::TESForm* archetype;
    } rows[] = {
        {info, 0, false, "First", calm},   {info, 1, false, "", angry}, // a response whose text holds nothing
        {info, 2, false, "Last", nullptr},                              // an archetype that is no keyword
        {info, 3, false, "", nullptr},                                  // past the end
        {info, -1, false, "", nullptr},    {info, 5, true, "Last", nullptr}, // the index is ignored
        {info, -7, true, "Last", nullptr}, {silent, 0, false, "", nullptr},  {silent, 0, true, "", nullptr},
        {nullptr, 0, false, "", nullptr},  {nullptr, 0, true, "", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.index) + (row.last ? " last" : ""));
        // Both natives get the same arguments, so they must pick the same response for every index
        // and flag.
        const std::vector<Value> args{Value::Form(row.info), Value::Int(row.index), Value::Bool(row.last)};
        EXPECT_EQ(Call("GetNthResponseText", args).s, row.text);
        EXPECT_EQ(Call("GetNthResponseAnimFaceArchetype", args).form, row.archetype);
    }
}

TEST_F(DialogueNatives, TheWalkToTheLastResponseStopsAfter32767)
{
    std::vector<ResponseData> responses(40000);
    // Each text is the response's own index, so the returned text tells how far the walk came.
    // After 32767 responses counted from 0 it stands at "32766", short of the real last one,
    // "39999".
    for (std::size_t i = 0; i < responses.size(); ++i) {
        responses[i].text = std::to_string(i);
    }
    RE::TESTopicInfo* info = Info(0x7000, responses);
    EXPECT_EQ(Call("GetNthResponseText", {Value::Form(info), Value::Int(0), Value::Bool(true)}).s, "32766");
    EXPECT_EQ(Call("GetNthResponseText", {Value::Form(info), Value::Int(39999), Value::Bool(false)}).s,
              "39999")
        << "selecting by index has no bound";
}

TEST_F(DialogueNatives, LastSaidTopicInfoIsTheFirstWithAnEqualResponse)
{
    RE::BGSKeyword* calm = World().AddKeyword(0x800);
    RE::BGSKeyword* stern = World().AddKeyword(0x801);
    // The empty and the unset response are bait: an actor whose last text is empty, or who said
    // nothing, must not match them.
    RE::TESTopicInfo* greeting = Info(0x7000, {{"Hello there."}, {""}, {std::nullopt}});
    // "Hello there." occurs here too, but the greeting's topic comes first and wins. The greeting
    // has no keyword, so none is returned and stern is not picked up from this later match.
    // "Stop!" matches the first response, yet the keyword returned is stern, from the last one.
    RE::TESTopicInfo* warning = Info(0x7001, {{"Stop!", calm}, {"Hello there.", stern}});
    RE::TESTopicInfo* later = Info(0x7002, {{"Stop!"}});
    RE::TESForm* misc = World().AddForm({.id = 0x7003, .type = kMisc});
    // The null entry stands before the greeting, so the search has to step over it instead of
    // ending there.
    Dialogue::AddTopic(
        {.form = {.id = 0x7100}, .infos = {nullptr, greeting, static_cast<RE::TESTopicInfo*>(misc)}});
    Dialogue::AddTopic({.form = {.id = 0x7101}, .infos = {warning, later}});

    const struct
    {
        const char* what;
        std::optional<std::string> said;
        const RE::TESForm* info;
        const RE::TESForm* keyword;
    } rows[] = {
        {"the first topic's info", "Hello there.", greeting, nullptr},
        {"an info of a later topic; its last response's keyword", "Stop!", warning, stern},
        {"case counts", "stop!", nullptr, nullptr},
        {"an empty text", "", nullptr, nullptr},
        {"said nothing", std::nullopt, nullptr, nullptr},
    };
    std::uint32_t id = 0x910;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        RE::Actor* actor = Speaker(id++, row.said);
        EXPECT_EQ(Call("GetLastSaidTopicInfo", {Value::Form(actor)}).form, row.info);
        EXPECT_EQ(Call("GetLastSaidTopicInfoAnimArchetypeKeyword", {Value::Form(actor)}).form, row.keyword);
    }

    // An actor can lack the spoken text at several depths: no process at all, a process without
    // its high part, or no actor. Each must give none from both natives.
    RE::Actor* noProcess = World().AddActor(World().AddForm({.id = 0x901, .type = kNPC}), {.id = 0x920});
    RE::Actor* noHigh = World().AddActor(World().AddForm({.id = 0x902, .type = kNPC}), {.id = 0x921});
    sim::Actors::GiveProcess(noHigh, {.high = false});
    // The cast gives the null entry the type of the others; with a bare nullptr the braces would
    // not deduce a single element type.
    for (RE::Actor* actor : {noProcess, noHigh, static_cast<RE::Actor*>(nullptr)}) {
        EXPECT_EQ(Call("GetLastSaidTopicInfo", {Value::Form(actor)}).form, nullptr);
        EXPECT_EQ(Call("GetLastSaidTopicInfoAnimArchetypeKeyword", {Value::Form(actor)}).form, nullptr);
    }
}

} // namespace
