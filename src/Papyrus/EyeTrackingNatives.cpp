/*
 * Steers where actors look and reads or sets the keywords behind their facial animation. Setting a
 * target picks one of two routes: the player's eye object when another actor looks at the player
 * in certain camera states, or else the target's own node. Both routes can first switch tracking
 * off and on. Calls that act on eye tracking depend on a face controller being present, which is
 * looked up again after game calls instead of being kept.
 */
#include "Papyrus/EyeTrackingNatives.h"

#include <algorithm>
#include <span>
#include <string>

#include "Helpers/EyeTracking.h"
#include "Helpers/Lookups.h"
#include "Helpers/Names.h"
#include "Helpers/Strings.h"
#include "RE/A/AIProcess.h"
#include "RE/B/BGSKeywordForm.h"
#include "RE/B/BGSListForm.h"
#include "RE/FormIDs.h"
#include "RE/IDs.h"
#include "RE/N/NiPointer.h"
#include "RE/N/NiRefObject.h"
#include "RE/P/PlayerCamera.h"
#include "RE/P/PlayerEyeObject.h"
#include "RE/P/ProcessLists.h"
#include "RE/RTTI.h"

namespace Velmirante {
namespace {

constexpr std::uint32_t kPlayerLookCameraState = 17;
constexpr std::uint32_t kNoHandle = 0xFFFFFFFF;
constexpr std::int32_t kNotListed = -1;

bool IsPlayer(const RE::Actor* a_actor)
{
    return a_actor->formID == RE::FormID::kPlayerRef;
}

// Switches the actor's eye tracking off and on again; false when it has no face controller.
bool ResetEyeTracking(RE::Actor* a_actor)
{
    if (!GetFaceController(a_actor)) {
        return false;
    }
    RE::ID::AIProcess::SetEyeTrackingActive(a_actor->currentProcess, false, a_actor);
    // Looked up again because the call above runs game code; the actor's process is used once more
    // only if a controller is still there.
    if (!GetFaceController(a_actor)) {
        return false;
    }
    RE::ID::AIProcess::SetEyeTrackingActive(a_actor->currentProcess, true, a_actor);
    return true;
}

// The node at the player's eyes; the game's object may be missing.
bool AimAtPlayerEyes(RE::Actor* a_actor, bool a_reset)
{
    if (a_reset && !ResetEyeTracking(a_actor)) {
        return false;
    }
    const RE::PlayerEyeObject* eyes = *RE::ID::Global<RE::ID::PlayerEyeObject::Singleton>();
    // A missing eye object ends in false; there is no fallback to the target's node.
    if (!eyes) {
        return false;
    }
    return SetEyeTrackingTarget(a_actor, eyes->eyeNode);
}

// The target's own node, held for the call; its count is given back on every return.
bool AimAtTargetNode(RE::Actor* a_actor, const RE::Actor* a_target, bool a_reset)
{
    RE::NiRefPointer<RE::NiNode> node;
    // A target without a process leaves the node empty, which the next test turns into false.
    if (a_target->currentProcess) {
        RE::ID::Actor::GetEyeTargetNode(a_target, &node);
    }
    // Tested before the reset, so a target without a node leaves the actor's tracking untouched.
    if (!node) {
        return false;
    }
    if (a_reset && !ResetEyeTracking(a_actor)) {
        return false;
    }
    // Controller and process are read after the reset, so the pointers handed on are those in
    // place once tracking has been toggled.
    RE::FaceAnimationController* controller = GetFaceController(a_actor);
    RE::AIProcess* process = a_actor->currentProcess;
    if (!controller || !process || !process->high) {
        return false;
    }
    RE::ID::AIProcess::SetEyeTarget(process->high, a_actor, node.get(), controller);
    return true;
}

bool IsHighProcessHandle(std::uint32_t a_handle)
{
    const RE::ProcessLists* lists = RE::ProcessLists::GetSingleton();
    if (!lists || !lists->highActorHandles) {
        return false;
    }
    // Views the game's array in place, without a copy; a count of 0 gives an empty span and so
    // false.
    const std::span<const std::uint32_t> handles(lists->highActorHandles, lists->numberHighActors);
    return std::ranges::find(handles, a_handle) != handles.end();
}

} // namespace

bool SetEyeTarget(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor, RE::Actor* a_target, bool a_reset)
{
    if (!a_actor || !a_target) {
        return false;
    }
    const bool self = a_actor == a_target;
    // Only the player may be its own target; any other actor aimed at itself is refused.
    if ((self && !IsPlayer(a_actor)) || !HasEyeTrackingData(a_actor)) {
        return false;
    }
    // both states are asked on every call; a missing camera is in neither
    const RE::PlayerCamera* camera = RE::PlayerCamera::GetSingleton();
    const bool lookState = camera && camera->QCameraState(kPlayerLookCameraState);
    const bool firstPerson = camera && camera->QCameraState(RE::PlayerCamera::kFirstPerson);
    // The eye object is used only when a different actor looks at the player in one of these two
    // states. With the camera in neither state, or with the player looking at itself, the node
    // route is taken.
    if (IsPlayer(a_target) && !self && (lookState || firstPerson)) {
        return AimAtPlayerEyes(a_actor, a_reset);
    }
    return AimAtTargetNode(a_actor, a_target, a_reset);
}

bool ClearEyeTracking(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    // The controller itself is not used; finding it is the condition for reading the actor's
    // process below.
    if (!GetFaceController(a_actor)) {
        return false;
    }
    RE::ID::AIProcess::ClearEyeTracking(a_actor->currentProcess, a_actor);
    return true;
}

bool SetEyeTrackingActive(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor, bool a_active)
{
    if (!GetFaceController(a_actor)) {
        return false;
    }
    RE::ID::AIProcess::SetEyeTrackingActive(a_actor->currentProcess, a_active, a_actor);
    return true;
}

RE::TESObjectREFR* GetHeadTrackTarget(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    // Only actors in the game's high process list are asked for a head track target. The null test
    // comes first because the handle is read from the actor.
    if (!a_actor || !IsHighProcessHandle(a_actor->refHandle)) {
        return nullptr;
    }
    std::uint32_t handle = kNoHandle;
    if (!GetHeadTrackHandle(a_actor, &handle)) {
        return nullptr;
    }
    // the count the lookup adds is given back when the counted reference goes
    RE::NiPointer<RE::TESObjectREFR> ref;
    RE::LookupREFRByHandle(handle, ref);
    return ref.get();
}

RE::BGSKeyword* GetSpeakingAnimArchetype(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    RE::BGSKeyword* keyword = a_actor ? a_actor->speakingAnimArchetype : nullptr;
    // A keyword counts only if its type code fits and it has an editor ID; otherwise the script
    // gets none.
    if (!keyword || !RE::BGSKeyword::MatchesFormType(keyword->GetFormTypeCode()) ||
        GetEditorID(keyword).empty()) {
        return nullptr;
    }
    return keyword;
}

RE::BGSKeyword* GetAnimFaceArchetypeEditorDefined(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    const RE::TESForm* base = a_actor ? a_actor->data_objectReference : nullptr;
    // The cast gives null for a base form without a keyword component, which ends in none.
    const auto* keywords = base ? RE::starfield_cast<const RE::BGSKeywordForm*>(base) : nullptr;
    if (!keywords) {
        return nullptr;
    }
    RE::BGSKeyword* found = nullptr;
    keywords->ForEachKeyword([&](RE::BGSKeyword* a_keyword) {
        const std::string_view editorID = GetEditorIDView(a_keyword);
        if (!editorID.empty() && ContainsLowered(editorID, "animface")) {
            found = a_keyword;
            // Stopping here keeps the first match; going on would let a later keyword overwrite
            // it.
            return RE::BSContainer::ForEachResult::kStop;
        }
        return RE::BSContainer::ForEachResult::kContinue;
    });
    return found;
}

bool SetFaceAnimArchetype(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor, RE::BGSKeyword* a_keyword)
{
    if (!a_actor || !a_keyword) {
        return false;
    }
    std::string editorID = GetEditorID(a_keyword);
    // This search is case-sensitive: "AnimFace01" passes and "animface01" is refused.
    if (editorID.find("AnimFace") == std::string::npos) {
        return false;
    }
    // The archetype is applied by the keyword's editor ID, not by the keyword form.
    return SetFaceAnimArchetypeByName(a_actor, std::move(editorID));
}

std::int32_t GetDontLoopEmotionsIndex(VM&, std::uint32_t, StaticTag, RE::BGSKeyword* a_keyword)
{
    if (!a_keyword) {
        return kNotListed;
    }
    // read as a form list whatever its type says, as the game keeps it
    const auto* list =
        static_cast<const RE::BGSListForm*>(RE::TESForm::LookupByID(RE::FormID::kDontLoopEmotions));
    if (!list || list->numForms == 0 || !list->forms) {
        return kNotListed;
    }
    const std::span<RE::TESForm* const> entries(list->forms, list->numForms);
    // Entries are compared by form ID. Null entries never match but still count towards the
    // position.
    const auto it = std::ranges::find_if(
        entries, [&](const RE::TESForm* a_entry) { return a_entry && a_entry->formID == a_keyword->formID; });
    // The index is zero-based: in [null, X, keyword] the keyword gives 2.
    return it != entries.end() ? static_cast<std::int32_t>(it - entries.begin()) : kNotListed;
}

} // namespace Velmirante
