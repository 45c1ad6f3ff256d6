/*
 * Gives scripts lists of actors and answers to a few questions about them. The visibility,
 * detection and hostility functions start from the high-process actors and keep those that pass
 * the game's own tests. The sorted and crowd lists are read from their own objects, and their
 * handles are turned into references. A missing list object gives an empty list.
 */
#include "Papyrus/ActorListNatives.h"

#include "Helpers/Actors.h"
#include "Helpers/Lookups.h"
#include "RE/C/CrowdActorList.h"
#include "RE/FormIDs.h"
#include "RE/IDs.h"
#include "RE/P/PlayerCamera.h"
#include "RE/P/PlayerCharacter.h"
#include "RE/S/SortedHighProcessList.h"

namespace Velmirante {
namespace {

constexpr std::uint32_t kNoHandle = 0;
constexpr std::uint32_t kReservedHandle = 1;
constexpr std::uint32_t kFirstPersonState = 0;

// a_ref must not be null. The casts from a reference to RE::Actor in this file rely on this check.
bool IsActor(const RE::TESObjectREFR* a_ref)
{
    return RE::Actor::MatchesFormType(a_ref->GetFormTypeCode());
}

bool IsFirstPerson()
{
    // a missing camera counts as not in first person
    const RE::PlayerCamera* camera = RE::PlayerCamera::GetSingleton();
    return camera && camera->QCameraState(kFirstPersonState);
}

bool IsDetectedBy(const RE::Actor* a_self, const RE::Actor* a_other)
{
    return RE::ID::Call<RE::ID::Actor::IsDetectedBy>(nullptr, 0, a_self, a_other);
}

bool HasLineOfSight(const RE::Actor* a_self, const RE::Actor* a_other)
{
    return RE::ID::Call<RE::ID::Actor::HasLineOfSight>(nullptr, 0, a_self, a_other);
}

// The high-process actors and then the player; empty when no actor is processed at high detail.
std::vector<RE::Actor*> DetectionCandidates()
{
    std::vector<RE::Actor*> candidates = GetHighProcessActors();
    if (!candidates.empty()) {
        // The player may be null here, which is why the loops over this list test each candidate.
        candidates.push_back(RE::PlayerCharacter::GetSingleton());
    }
    return candidates;
}

} // namespace

std::vector<RE::Actor*> GetHighActors(VM&, std::uint32_t, StaticTag)
{
    return GetHighProcessActors();
}

std::vector<RE::Actor*> GetSortedHighActors(VM&, std::uint32_t, StaticTag)
{
    std::vector<RE::Actor*> actors;
    const RE::SortedHighProcessList* list = RE::SortedHighProcessList::GetSingleton();
    if (!list) {
        return actors;
    }
    for (const auto& entry : list->GetEntries()) {
        if (entry.handle == kNoHandle || entry.handle == kReservedHandle) {
            continue;
        }
        RE::TESObjectREFR* ref = GetReferenceFromHandle(entry.handle);
        // The player is left out, and so is a reference that is no actor, unlike in
        // GetCrowdActors, which keeps a none in its place.
        if (!ref || ref->formID == RE::FormID::kPlayerRef || !IsActor(ref)) {
            continue;
        }
        actors.push_back(static_cast<RE::Actor*>(ref));
    }
    return actors;
}

// An entry whose handle finds no reference is dropped, so the result can be shorter than the crowd
// list, and scripts must expect none among the elements.
std::vector<RE::Actor*> GetCrowdActors(VM&, std::uint32_t, StaticTag)
{
    std::vector<RE::Actor*> actors;
    const RE::CrowdActorList* list = RE::CrowdActorList::GetSingleton();
    if (!list) {
        return actors;
    }
    for (const auto& entry : list->GetEntries()) {
        RE::TESObjectREFR* ref = GetReferenceFromHandle(entry.handle);
        if (!ref) {
            continue;
        }
        // the entry keeps its place; a reference that is no actor reaches scripts as none
        actors.push_back(IsActor(ref) ? static_cast<RE::Actor*>(ref) : nullptr);
    }
    return actors;
}

std::vector<RE::Actor*> GetVisibleActors(VM&, std::uint32_t, StaticTag)
{
    std::vector<RE::Actor*> candidates = GetHighProcessActors();
    std::vector<RE::Actor*> visible;
    if (candidates.empty()) {
        return visible;
    }
    RE::Actor* player = RE::PlayerCharacter::GetSingleton();
    // Outside first person the player is a candidate too, and is listed if the line-of-sight test
    // from the player to itself passes.
    if (!IsFirstPerson()) {
        candidates.push_back(player);
    }
    if (!player) {
        return visible;
    }
    for (RE::Actor* candidate : candidates) {
        if (candidate && HasLineOfSight(player, candidate)) {
            visible.push_back(candidate);
        }
    }
    return visible;
}

std::vector<RE::Actor*> GetActorsDetectedBy(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor,
                                            bool a_lineOfSight)
{
    std::vector<RE::Actor*> detected;
    if (!a_actor) {
        return detected;
    }
    for (RE::Actor* candidate : DetectionCandidates()) {
        // Here the candidate is the one detected and a_actor the one looking, so the line of sight
        // runs from a_actor to the candidate. It is tested last, and only on request.
        if (candidate && IsDetectedBy(candidate, a_actor) &&
            (!a_lineOfSight || HasLineOfSight(a_actor, candidate))) {
            detected.push_back(candidate);
        }
    }
    return detected;
}

std::vector<RE::Actor*> GetActorsDetecting(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor,
                                           bool a_lineOfSight)
{
    std::vector<RE::Actor*> detecting;
    if (!a_actor) {
        return detecting;
    }
    for (RE::Actor* candidate : DetectionCandidates()) {
        // Mirror of GetActorsDetectedBy: both calls swap their arguments, so the candidate now
        // does the detecting. Neither function filters a_actor itself out of its result.
        if (candidate && IsDetectedBy(a_actor, candidate) &&
            (!a_lineOfSight || HasLineOfSight(candidate, a_actor))) {
            detecting.push_back(candidate);
        }
    }
    return detecting;
}

bool AreHostileActorsNearCustom(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor, float a_radius)
{
    // a NaN radius is refused like a radius of 0 or less
    if (!(a_radius > 0.0f)) {
        return false;
    }
    const RE::Actor* actor = a_actor ? a_actor : RE::PlayerCharacter::GetSingleton();
    if (!actor) {
        return false;
    }
    for (const RE::Actor* candidate : GetHighProcessActors()) {
        // The distance is tested first, so hostility is asked only for actors in range; one at
        // exactly a_radius counts. The question is whether the candidate is hostile to the actor,
        // not the reverse.
        if (candidate && GetDistance(actor, candidate) <= a_radius &&
            RE::ID::Actor::IsHostileToActor(candidate, actor)) {
            return true;
        }
    }
    return false;
}

bool IsAnyCompanionTalking(VM&, std::uint32_t, StaticTag)
{
    // The leading :: picks the global helper; without it the name would resolve to this
    // three-parameter function and the call would not compile.
    return ::IsAnyCompanionTalking();
}

RE::Actor* GetLastSLMTarget(VM&, std::uint32_t, StaticTag)
{
    void* object = *RE::ID::Global<RE::ID::LastSLMTarget::Slot>();
    // The object's kind is tested before the cast, because IsActor reads a form type from it as a
    // reference.
    if (!object || !IsReferenceKindObject(object)) {
        return nullptr;
    }
    // a reference that is no actor reaches scripts as none
    auto* ref = static_cast<RE::TESObjectREFR*>(object);
    return IsActor(ref) ? static_cast<RE::Actor*>(ref) : nullptr;
}

} // namespace Velmirante
