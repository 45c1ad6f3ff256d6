// Dialogue: topics with their topic infos, and topic infos with their response chains.

#include <algorithm>
#include <deque>
#include <new>

#include "Areas.h"
#include "RE/A/AIProcess.h"
#include "RE/A/Actor.h"
#include "RE/H/HighProcessData.h"
#include "RE/T/TESTopic.h"
#include "RE/T/TESTopicInfo.h"
#include "sim/Actors.h"
#include "sim/Dialogue.h"
#include "sim/Strings.h"
#include "sim/World.h"

namespace sim::world {
namespace {

// The response texts, kept as the pool would keep them.
State<std::deque<std::string>> g_texts;

// Builds the form for both Add functions. The template parameter picks the class, while a_type is
// only the fallback for form data that carries no type of its own.
template <class T>
std::pair<Record*, T*> MakeDialogueForm(Class a_class, const FormData& a_data, RE::FormType a_type,
                                        const char* a_what)
{
    // The caller's data is const, so the default type goes into a copy. CoreOf and FillComponents
    // both read that copy and so see the same type.
    FormData data = a_data;
    if (data.type == 0) {
        data.type = static_cast<std::uint8_t>(a_type);
    }
    auto made = NewForm<T>(a_class, ComponentsOf(data), 0, CoreOf(World::Get(), data, data.type), a_what);
    FillComponents(*made.first, made.second, data);
    return made;
}

} // namespace
} // namespace sim::world

namespace sim {

RE::TESTopicInfo* Dialogue::AddTopicInfo(const FormData& a_form, const std::vector<ResponseData>& a_responses)
{
    using namespace world;
    using Response = RE::TESTopicInfo::Response;
    auto [record, info] =
        MakeDialogueForm<RE::TESTopicInfo>(Class::kTopicInfo, a_form, RE::FormType::kINFO, "a topic info");
    // Without responses nothing is allocated, and the info is returned as MakeDialogueForm left
    // it.
    if (a_responses.empty()) {
        return info;
    }
    // One block holds the whole chain, so a node's successor is simply the next array element.
    auto* nodes = static_cast<Response*>(
        AllocateFor(*record, a_responses.size() * sizeof(Response), alignof(Response), "responses"));
    auto& texts = g_texts.Of(info);
    for (std::size_t i = 0; i < a_responses.size(); ++i) {
        Response* node = ::new (&nodes[i]) Response{};
        if (a_responses[i].text) {
            // A deque leaves its existing elements in place on push_back, so references to earlier
            // texts stay valid as more are added.
            texts.push_back(*a_responses[i].text);
            Strings::Assign(node->text, texts.back());
        }
        node->faceArchetype = const_cast<RE::BGSKeyword*>(a_responses[i].archetype);
        // With three responses, node 0 points to node 1, node 1 to node 2, and node 2 ends the
        // chain with null.
        node->next = i + 1 < a_responses.size() ? &nodes[i + 1] : nullptr;
    }
    info->responses = nodes;
    return info;
}

RE::TESTopic* Dialogue::AddTopic(const TopicData& a_data)
{
    using namespace world;
    auto [record, topic] =
        MakeDialogueForm<RE::TESTopic>(Class::kTopic, a_data.form, RE::FormType::kDIAL, "a topic");
    topic->ownerQuest = const_cast<RE::TESQuest*>(a_data.owner);
    // A given count wins over the number of infos. Two infos with a count of 5 get five slots, the
    // first two filled; with a count of 1 both are still stored, but numTopicInfos says 1.
    topic->numTopicInfos = a_data.count.value_or(static_cast<std::uint32_t>(a_data.infos.size()));
    if (!a_data.infos.empty()) {
        // a count beyond the infos reads null entries
        const std::size_t slots = std::max<std::size_t>(a_data.infos.size(), topic->numTopicInfos);
        auto* array = static_cast<RE::TESTopicInfo**>(AllocateFor(*record, slots * sizeof(RE::TESTopicInfo*),
                                                                  alignof(RE::TESTopicInfo*), "topic infos"));
        std::ranges::copy(a_data.infos, array);
        topic->topicInfos = array;
    }
    return topic;
}

void Dialogue::SetLastSaid(RE::Actor* a_actor, std::optional<std::string> a_text)
{
    // The text lives in the high process record, so an actor without one gets it through
    // GiveProcess, which takes the text along.
    if (!a_actor->currentProcess || !a_actor->currentProcess->high) {
        Actors::GiveProcess(a_actor, {.lastSaid = std::move(a_text)});
        return;
    }
    RE::BSFixedString& said = a_actor->currentProcess->high->lastSaidText;
    // No text clears the field and adds nothing to the kept texts.
    if (!a_text) {
        Strings::Assign(said, {});
        return;
    }
    auto& texts = world::g_texts.Of(a_actor);
    texts.push_back(std::move(*a_text));
    Strings::Assign(said, texts.back());
}

} // namespace sim
