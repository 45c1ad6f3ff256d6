/*
 * Builds the simulated game's dialogue from scenario actions, each row of kRules leading to one
 * handler. Forms refer to each other by ID and are looked up at once, so the order of actions
 * matters: keywords come before the infos that use them, and quests and infos before their topic.
 * A handler changes the simulation only after its whole input has been read, then prints what it
 * did.
 */
#include "DialogueVerbs.h"

#include <cstdio>
#include <vector>

#include "ActionText.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSKeyword.h"
#include "RE/T/TESQuest.h"
#include "RE/T/TESTopicInfo.h"
#include "Scenario.h"
#include "sim/Dialogue.h"
#include "sim/ScriptMachine.h"

namespace host::DialogueVerbs {
namespace {

// TEXT[:KEYWORD],... (an empty TEXT holds nothing).
bool AddInfo(const ActionText& a_info, std::string& a_error)
{
    std::vector<sim::ResponseData> responses;
    if (const auto it = a_info.options.find("responses"); it != a_info.options.end()) {
        // "Hello:1234" splits at the first colon into the text "Hello" and the keyword ID 1234;
        // "Hello" alone has no keyword.
        for (const std::string& entry : SplitAt(it->second, ',')) {
            const auto colon = entry.find(':');
            sim::ResponseData response;
            // ":1234" and an empty entry leave the text unset, which is not the same as a text of
            // no characters. Without a colon, substr runs to the end and takes the whole entry.
            if (colon != 0 && !entry.empty()) {
                response.text = (entry.substr(0, colon));
            }
            if (colon != std::string::npos) {
                const auto id = ParseFormID(entry.substr(colon + 1), a_error);
                // The keyword is stored and tested in one step; a null result ends the action
                // before any info is added.
                if (!id || !(response.archetype = FindForm<RE::BGSKeyword>(*id, "keyword", a_error))) {
                    return false;
                }
            }
            responses.push_back(std::move(response));
        }
    }
    // With no responses= option the list is empty and the info is still made.
    sim::Dialogue::AddTopicInfo({.id = a_info.ids.at(0)}, responses);
    std::printf("dialogue | info 0x%X with %zu response%s\n", a_info.ids[0], responses.size(),
                responses.size() == 1 ? "" : "s");
    return true;
}

// Without quest= the topic's owner is left unset, and without infos= it has no entries.
bool AddTopic(const ActionText& a_topic, std::string& a_error)
{
    sim::TopicData data{.form = {.id = a_topic.ids.at(0)}};
    const auto& options = a_topic.options;
    if (const auto it = options.find("quest"); it != options.end()) {
        const auto id = ParseFormID(it->second, a_error);
        if (!id || !(data.owner = FindForm<RE::TESQuest>(*id, "quest", a_error))) {
            return false;
        }
    }
    if (const auto it = options.find("infos"); it != options.end()) {
        for (const std::string& entry : SplitAt(it->second, ',')) {
            const auto id = ParseFormID(entry, a_error);
            if (!id) {
                return false;
            }
            RE::TESTopicInfo* info = nullptr;
            // ID 0 skips the lookup and goes in as a null entry, so it keeps its place and counts
            // in the printed total: infos=0,1234 makes two entries. Any other ID has to name a
            // topic info.
            if (*id && !(info = FindForm<RE::TESTopicInfo>(*id, "topic info", a_error))) {
                return false;
            }
            data.infos.push_back(info);
        }
    }
    sim::Dialogue::AddTopic(data);
    std::printf("dialogue | topic 0x%X with %zu info%s\n", data.form.id, data.infos.size(),
                data.infos.size() == 1 ? "" : "s");
    return true;
}

bool Said(const ActionText& a_said, std::string& a_error)
{
    auto* actor = FindForm<RE::Actor>(a_said.ids.at(0), "actor", a_error);
    if (!actor) {
        return false;
    }
    // Empty text is turned into no value, so it clears what was said before; the line printed
    // below then shows empty quotes.
    sim::Dialogue::SetLastSaid(actor,
                               a_said.words.at(1).empty() ? std::nullopt : std::optional(a_said.words[1]));
    std::printf("dialogue | %s last said \"%s\"\n", sim::ToString(sim::Value::Form(actor)).c_str(),
                a_said.words[1].c_str());
    return true;
}

// clang-format off
const ActionRule kRules[] = {
    {"info", {"ID"}, {"responses=TEXT[:KEYWORD],..."}, AddInfo,
     "a topic info whose responses have those texts, an empty TEXT holding nothing, and face-animation archetype "
     "keywords"},
    {"topic", {"ID"}, {"quest=ID", "infos=ID,..."}, AddTopic,
     "a topic of the owner quest with those infos, 0 for a null entry"},
    {"said", {"ACTOR", "[TEXT]"}, {}, Said, "what the actor said last: the rest of the words, nothing when left out"},
};
// clang-format on

} // namespace

// The span points at a table that lives as long as the program.
std::span<const ActionRule> Actions()
{
    return kRules;
}

} // namespace host::DialogueVerbs
