#pragma once

// Natives on dialogue: topics, topic infos, their responses and what actors said last.

#include <cstdint>
#include <string>
#include <vector>

#include "Papyrus/Callback.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSKeyword.h"
#include "RE/T/TESQuest.h"
#include "RE/T/TESTopic.h"
#include "RE/T/TESTopicInfo.h"

namespace Velmirante {

// The topic's infos as stored (an empty or foreign entry is none); empty for none.
std::vector<RE::TESTopicInfo*> GetAllTopicInfos(VM&, std::uint32_t a_stackID, StaticTag,
                                                RE::TESTopic* a_topic);
// The topic's info count; -1 for none.
std::int32_t GetNumTopicInfos(VM&, std::uint32_t a_stackID, StaticTag, RE::TESTopic* a_topic);
// The game's topics whose owner quest has the quest's form ID, in the game's order; empty for none.
std::vector<RE::TESTopic*> GetAllTopicsByOwnerQuest(VM&, std::uint32_t a_stackID, StaticTag,
                                                    RE::TESQuest* a_quest);
// The first topic info with a response equal to what the actor said last; none when nothing matches.
RE::TESTopicInfo* GetLastSaidTopicInfo(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
// The text of the response at the index, or of the last one; "" when there is none.
std::string GetNthResponseText(VM&, std::uint32_t a_stackID, StaticTag, RE::TESTopicInfo* a_info,
                               std::int32_t a_index, bool a_last);
// The face-animation archetype keyword of the response at the index, or of the last one; none when there
// is none.
RE::BGSKeyword* GetNthResponseAnimFaceArchetype(VM&, std::uint32_t a_stackID, StaticTag,
                                                RE::TESTopicInfo* a_info, std::int32_t a_index, bool a_last);
// The archetype keyword of the last response of the info GetLastSaidTopicInfo finds.
RE::BGSKeyword* GetLastSaidTopicInfoAnimArchetypeKeyword(VM&, std::uint32_t a_stackID, StaticTag,
                                                         RE::Actor* a_actor);

} // namespace Velmirante
