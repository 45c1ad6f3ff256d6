#pragma once

// Dialogue: the game's topics, their topic infos and the infos' responses, and what an actor said
// last. Lists are read as the game holds them, without a lock, on the calling script's thread.

#include <cstdint>
#include <vector>

#include "RE/T/TESTopicInfo.h"

namespace RE {
class Actor;
class TESTopic;
} // namespace RE

// The most responses visited when walking to an info's last response or searching its responses.
inline constexpr std::uint32_t kMaxResponseWalk = 32767;

// Every topic of the data handler's topic array, in array order; null entries and entries of another
// form type are left out. Empty without a data handler.
std::vector<RE::TESTopic*> GetTopics();

// The topic's infos as stored, nulls included; empty for a null topic.
std::vector<RE::TESTopicInfo*> GetTopicInfos(const RE::TESTopic* a_topic);

// The selected response of the info: with a_last the last one (at most kMaxResponseWalk visited), else
// the one at the zero-based index. Null for a null info, no responses, a negative index or an index
// past the end.
const RE::TESTopicInfo::Response* SelectResponse(const RE::TESTopicInfo* a_info, std::int32_t a_index,
                                                 bool a_last);

// The first topic info, over every topic and its infos in order, with a response whose text equals
// (byte for byte) what the actor said last; null for an actor that said nothing or when none matches.
// Null infos and entries of another form type are skipped.
RE::TESTopicInfo* GetLastSaidTopicInfo(const RE::Actor* a_actor);
