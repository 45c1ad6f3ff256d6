#pragma once

// Natives on where an actor looks and how its face is animated: its eye target and eye tracking, the
// reference its head tracks, and its face animation archetype keywords.

#include <cstdint>

#include "Papyrus/Callback.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSKeyword.h"
#include "RE/T/TESObjectREFR.h"

namespace Velmirante {

// Makes the actor's eyes track the target (the player's eye node while the player is looked at in first
// person or camera state 17); with a_reset the actor's eye tracking is switched off and on first.
bool SetEyeTarget(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor, RE::Actor* a_target,
                  bool a_reset);
bool ClearEyeTracking(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
bool SetEyeTrackingActive(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor, bool a_active);
// The reference the head of a high-process actor tracks.
RE::TESObjectREFR* GetHeadTrackTarget(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
// The actor's speaking animation archetype, when it has an editor ID.
RE::BGSKeyword* GetSpeakingAnimArchetype(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
// The first keyword of the actor's base object whose editor ID holds "animface" in any letter case.
RE::BGSKeyword* GetAnimFaceArchetypeEditorDefined(VM&, std::uint32_t a_stackID, StaticTag,
                                                  RE::Actor* a_actor);
// Sets the actor's face animation archetype to a keyword whose editor ID holds "AnimFace".
bool SetFaceAnimArchetype(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor,
                          RE::BGSKeyword* a_keyword);
// The keyword's index in the game's list of emotions that are not looped; -1 when not listed.
std::int32_t GetDontLoopEmotionsIndex(VM&, std::uint32_t a_stackID, StaticTag, RE::BGSKeyword* a_keyword);

} // namespace Velmirante
