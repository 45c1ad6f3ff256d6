#include "Helpers/Dialogue.h"

#include <cstring>
#include <span>
#include <string_view>

#include "RE/A/AIProcess.h"
#include "RE/A/Actor.h"
#include "RE/H/HighProcessData.h"
#include "RE/T/TESDataHandler.h"
#include "RE/T/TESTopic.h"

namespace {

// The data handler's topic array, entries of any kind; empty without a data handler.
std::span<RE::TESForm*> TopicArray()
{
    const RE::TESDataHandler* handler = RE::TESDataHandler::GetSingleton();
    return handler ? handler->GetFormArray(static_cast<std::uint8_t>(RE::FormType::kDIAL))
                   : std::span<RE::TESForm*>();
}

// An entry of the topic walk: a non-null topic.
bool IsTopic(const RE::TESForm* a_form)
{
    return a_form && RE::TESTopic::MatchesFormType(a_form->GetFormTypeCode());
}

bool IsTopicInfo(const RE::TESForm* a_form)
{
    return a_form && RE::TESTopicInfo::MatchesFormType(a_form->GetFormTypeCode());
}

// What the actor said last, or "" (no process, no process data, nothing said).
std::string_view LastSaidText(const RE::Actor* a_actor)
{
    if (!a_actor || !a_actor->currentProcess || !a_actor->currentProcess->high) {
        return {};
    }
    return a_actor->currentProcess->high->lastSaidText.view();
}

// A response text (zero-terminated, or null) equal byte for byte to the wanted text, compared in place
// without measuring it first; the wanted text is not empty and holds no zero byte.
bool EqualsInPlace(const char* a_text, std::string_view a_wanted)
{
    // most texts differ in their first byte, which is tested before the call
    return a_text && a_text[0] == a_wanted[0] &&
           std::strncmp(a_text, a_wanted.data(), a_wanted.size()) == 0 && a_text[a_wanted.size()] == '\0';
}

bool HasResponse(const RE::TESTopicInfo& a_info, std::string_view a_text)
{
    const RE::TESTopicInfo::Response* node = a_info.responses;
    for (std::uint32_t visited = 0; node && visited < kMaxResponseWalk; ++visited, node = node->next) {
        if (EqualsInPlace(node->text.data(), a_text)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<RE::TESTopic*> GetTopics()
{
    std::vector<RE::TESTopic*> topics;
    for (RE::TESForm* form : TopicArray()) {
        if (IsTopic(form)) {
            topics.push_back(static_cast<RE::TESTopic*>(form));
        }
    }
    return topics;
}

std::vector<RE::TESTopicInfo*> GetTopicInfos(const RE::TESTopic* a_topic)
{
    if (!a_topic) {
        return {};
    }
    const auto infos = a_topic->GetTopicInfos();
    return {infos.begin(), infos.end()};
}

const RE::TESTopicInfo::Response* SelectResponse(const RE::TESTopicInfo* a_info, std::int32_t a_index,
                                                 bool a_last)
{
    if (!a_info) {
        return nullptr;
    }
    const RE::TESTopicInfo::Response* node = a_info->responses;
    if (a_last) {
        for (std::uint32_t visited = 1; node && node->next && visited < kMaxResponseWalk; ++visited) {
            node = node->next;
        }
        return node;
    }
    if (a_index < 0) {
        return nullptr;
    }
    for (std::int32_t i = 0; node && i < a_index; ++i) {
        node = node->next;
    }
    return node;
}

RE::TESTopicInfo* GetLastSaidTopicInfo(const RE::Actor* a_actor)
{
    const std::string_view said = LastSaidText(a_actor);
    if (said.empty()) {
        return nullptr;
    }
    // the topic walk in place, in GetTopics' order
    for (const RE::TESForm* form : TopicArray()) {
        if (!IsTopic(form)) {
            continue;
        }
        for (RE::TESTopicInfo* info : static_cast<const RE::TESTopic*>(form)->GetTopicInfos()) {
            if (IsTopicInfo(info) && HasResponse(*info, said)) {
                return info;
            }
        }
    }
    return nullptr;
}
