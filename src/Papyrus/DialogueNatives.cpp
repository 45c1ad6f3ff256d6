/*
 * Lets scripts read topics, their infos and the responses in them. Response natives share one
 * path: SelectResponse picks the response, and its text or face archetype keyword is then
 * returned. Forms narrowed by As reach the script as none when their type code does not fit.
 */
#include "Papyrus/DialogueNatives.h"

#include "Helpers/Dialogue.h"

namespace Velmirante {
namespace {

// A form as scripts get it in the narrower class: a form of another type is none.
template <class T> T* As(T* a_form)
{
    // The form type code decides here, not the declared pointer type.
    return a_form && T::MatchesFormType(a_form->GetFormTypeCode()) ? a_form : nullptr;
}

RE::BGSKeyword* ArchetypeOf(const RE::TESTopicInfo::Response* a_response)
{
    // Accepts a null response, so callers can pass on the result of SelectResponse unchecked.
    return a_response ? As(a_response->faceArchetype) : nullptr;
}

} // namespace

std::vector<RE::TESTopicInfo*> GetAllTopicInfos(VM&, std::uint32_t, StaticTag, RE::TESTopic* a_topic)
{
    std::vector<RE::TESTopicInfo*> infos = GetTopicInfos(a_topic);
    for (RE::TESTopicInfo*& info : infos) {
        // An info of another type is set to null in place, not erased, so length and positions
        // stay as GetTopicInfos gave them.
        info = As(info);
    }
    return infos;
}

std::int32_t GetNumTopicInfos(VM&, std::uint32_t, StaticTag, RE::TESTopic* a_topic)
{
    // -1 means no topic was given, which keeps it apart from a topic with 0 infos.
    return a_topic ? static_cast<std::int32_t>(a_topic->numTopicInfos) : -1;
}

std::vector<RE::TESTopic*> GetAllTopicsByOwnerQuest(VM&, std::uint32_t, StaticTag, RE::TESQuest* a_quest)
{
    std::vector<RE::TESTopic*> topics;
    if (!a_quest) {
        return topics;
    }
    for (RE::TESTopic* topic : GetTopics()) {
        // Owners are matched by form ID, and topics without an owner quest are skipped before that
        // ID is read.
        if (topic->ownerQuest && topic->ownerQuest->GetFormID() == a_quest->GetFormID()) {
            topics.push_back(topic);
        }
    }
    return topics;
}

RE::TESTopicInfo* GetLastSaidTopicInfo(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    return ::GetLastSaidTopicInfo(a_actor);
}

std::string GetNthResponseText(VM&, std::uint32_t, StaticTag, RE::TESTopicInfo* a_info, std::int32_t a_index,
                               bool a_last)
{
    const RE::TESTopicInfo::Response* response = SelectResponse(a_info, a_index, a_last);
    return response ? std::string(response->text.c_str()) : std::string();
}

RE::BGSKeyword* GetNthResponseAnimFaceArchetype(VM&, std::uint32_t, StaticTag, RE::TESTopicInfo* a_info,
                                                std::int32_t a_index, bool a_last)
{
    return ArchetypeOf(SelectResponse(a_info, a_index, a_last));
}

RE::BGSKeyword* GetLastSaidTopicInfoAnimArchetypeKeyword(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    return ArchetypeOf(SelectResponse(::GetLastSaidTopicInfo(a_actor), 0, true));
}

} // namespace Velmirante
