#pragma once

// Dialogue: topics (form type DIAL, listed in the data handler's topic array) with their owner quests
// and topic-info arrays, and topic infos (INFO) with their chains of responses. What an actor said last
// is its AI process's (sim/Actors.h).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/Forms.h"

namespace RE {
class Actor;
class BGSKeyword;
class TESQuest;
class TESTopic;
class TESTopicInfo;
} // namespace RE

namespace sim {

// One response of a topic info.
struct ResponseData
{
    std::optional<std::string> text{}; // nothing: the fixed string holds nothing
    const RE::BGSKeyword* archetype{nullptr};
};

struct TopicData
{
    FormData form{}; // the type defaults to DIAL
    const RE::TESQuest* owner{nullptr};
    std::vector<RE::TESTopicInfo*> infos{}; // as given, nulls included; none: a null array pointer
    std::optional<std::uint32_t>
        count{}; // the info count (entries past the infos are null); nothing: their number
};

struct Dialogue
{
    // A topic info (type INFO unless the form gives one) whose responses are linked in the given order;
    // none: a null first-response pointer.
    static RE::TESTopicInfo* AddTopicInfo(const FormData& a_form,
                                          const std::vector<ResponseData>& a_responses);
    static RE::TESTopic* AddTopic(const TopicData& a_data);
    // What the actor said last (nothing: the fixed string holds nothing), in the high record of its AI
    // process; an actor without one gets a process first.
    static void SetLastSaid(RE::Actor* a_actor, std::optional<std::string> a_text);
};

} // namespace sim
