#pragma once

// Actors: the game's lists of processed actors beyond the process lists, its tests of what actors
// perceive and do, their perks, packages and leveled templates, and where their eyes look.

#include <cstdint>

#include "REL/Function.h"

namespace RE {
class Actor;
class AIProcess;
class BGSPerk;
class BSFixedString;
class CrowdActorList;
class ExtraDataList;
class FaceAnimationController;
class HighProcessData;
class NiNode;
class PlayerEyeObject;
class SortedHighProcessList;
class TESActorBaseData;
template <class T> class NiRefPointer;
} // namespace RE

namespace RE::ID {

namespace SortedHighProcessList {
// Null while the game has none.
inline constexpr REL::DataID<RE::SortedHighProcessList*> Singleton{881027};
} // namespace SortedHighProcessList

namespace CrowdActorList {
// Null while the game has none.
inline constexpr REL::DataID<RE::CrowdActorList*> Singleton{878341};
} // namespace CrowdActorList

namespace LastSLMTarget {
// Any object, or null.
inline constexpr REL::DataID<void*> Slot{880607};
} // namespace LastSLMTarget

namespace Actor {
// The game's script functions. True when self is detected by other.
inline constexpr REL::FunctionID<bool(void* vm, std::uint32_t stackID, const RE::Actor* self,
                                      const RE::Actor* other)>
    IsDetectedBy{170476};
// True when self has a line of sight to other.
inline constexpr REL::FunctionID<bool(void* vm, std::uint32_t stackID, const RE::Actor* self,
                                      const RE::Actor* other)>
    HasLineOfSight{170456};
inline constexpr REL::FunctionID<bool(void* vm, std::uint32_t stackID, const RE::Actor* actor)>
    IsPlayerTeammate{170280};
inline constexpr REL::FunctionID<bool(void* vm, std::uint32_t stackID, const RE::Actor* actor)> IsTalking{
    170285};
// True when self is hostile to other.
inline constexpr REL::FunctionID<bool(const RE::Actor* self, const RE::Actor* other)> IsHostileToActor{
    150777};
// The game's script functions on perks.
inline constexpr REL::FunctionID<bool(void* vm, std::uint32_t stackID, const RE::Actor* actor,
                                      const RE::BGSPerk* perk)>
    HasPerk{170461};
inline constexpr REL::FunctionID<void(void* vm, std::uint32_t stackID, RE::Actor* actor, RE::BGSPerk* perk,
                                      bool notify)>
    AddPerk{170403};
// rank: the plugin passes 5.
inline constexpr REL::FunctionID<void(RE::Actor* actor, RE::BGSPerk* perk, std::uint8_t rank)> RemovePerk{
    151200};
// Re-evaluates the actor's AI package; the plugin passes 0 as the second argument.
inline constexpr REL::FunctionID<void(RE::Actor* actor, std::uint32_t zero, bool resetAI)> EvaluatePackage{
    150640};
// Works out the leveled actor's template (the plugin passes flags -1 and 0); true when it did.
inline constexpr REL::FunctionID<bool(RE::Actor* actor, std::uint32_t flags, std::uint64_t zero)>
    CalculateLeveledTemplate{151179};
// Fills out with the actor's node that eyes look at (adding a count), or leaves it empty.
inline constexpr REL::FunctionID<void(const RE::Actor* target, RE::NiRefPointer<RE::NiNode>* out)>
    GetEyeTargetNode{152391};
} // namespace Actor

namespace ExtraDataList {
// The game's leveled-character modifier of the actor whose list it is.
inline constexpr REL::FunctionID<std::int32_t(const RE::ExtraDataList* list)> GetLeveledCharacterModifier{
    1720709};
} // namespace ExtraDataList

namespace TESActorBaseData {
// True when the actor base uses its template for what the flag names.
inline constexpr REL::FunctionID<bool(const RE::TESActorBaseData* baseData, std::int32_t flag)> UsesTemplate{
    85873};
} // namespace TESActorBaseData

namespace AIProcess {
// The actor's face controller, or null.
inline constexpr REL::FunctionID<RE::FaceAnimationController*(const RE::AIProcess* process,
                                                              const RE::Actor* actor)>
    GetFaceController{152838};
// Makes the actor's eyes track the node.
inline constexpr REL::FunctionID<void(RE::HighProcessData* record, RE::Actor* actor, RE::NiNode* node,
                                      RE::FaceAnimationController* controller)>
    SetEyeTarget{152673};
inline constexpr REL::FunctionID<void(RE::AIProcess* process, bool active, RE::Actor* actor)>
    SetEyeTrackingActive{152614};
inline constexpr REL::FunctionID<void(RE::AIProcess* process, RE::Actor* actor)> ClearEyeTracking{152580};
// Sets the face animation archetype named by its editor ID; true when it was set.
inline constexpr REL::FunctionID<bool(RE::AIProcess* process, RE::Actor* actor,
                                      const RE::BSFixedString* archetype)>
    SetFaceAnimArchetype{152988};
} // namespace AIProcess

namespace PlayerEyeObject {
// Null while the game has none.
inline constexpr REL::DataID<RE::PlayerEyeObject*> Singleton{887308};
} // namespace PlayerEyeObject

} // namespace RE::ID
