/*
 * Answers questions about actors and references through the game's own functions: who the player's
 * teammates are, whether one of them is talking, what an animation graph variable holds and
 * whether the flashlight is on; it can also switch a flashlight. IsAnyCompanionTalking walks the
 * list from GetPlayerTeammates and asks IsTalking for each. Missing objects lead to false or an
 * empty list, and results are written to the trace log.
 */
#include "Helpers/Actors.h"

#include <span>

#include "Helpers/FormText.h"
#include "Helpers/Logging.h"
#include "Helpers/Lookups.h"
#include "Helpers/Strings.h"
#include "RE/A/Actor.h"
#include "RE/B/BSFixedString.h"
#include "RE/IDs.h"
#include "RE/P/ProcessLists.h"

namespace {
constexpr std::uint32_t kNoHandle = 0;
constexpr std::uint32_t kReservedHandle = 1;
} // namespace

std::vector<RE::Actor*> GetPlayerTeammates()
{
    std::vector<RE::Actor*> teammates;
    const RE::ProcessLists* lists = RE::ProcessLists::GetSingleton();
    if (!lists) {
        VPE_ERROR("ProcessListsSingleton is nullptr");
        return teammates;
    }
    // The count and the array are both needed before the span is formed; if either is missing, the
    // result is an empty list and an error in the log.
    if (lists->numberHighActors == 0 || !lists->highActorHandles) {
        VPE_ERROR("highActorProcessHandles.size == 0");
        return teammates;
    }
    const std::span<const std::uint32_t> handles(lists->highActorHandles, lists->numberHighActors);
    for (const std::uint32_t handle : handles) {
        if (handle == kNoHandle || handle == kReservedHandle) {
            continue;
        }
        RE::TESObjectREFR* ref = GetReferenceFromHandle(handle);
        if (!ref) {
            continue;
        }
        // the teammate test decides; the reference is not tested for a form type of its own
        auto* actor = static_cast<RE::Actor*>(ref);
        // Both tests must hold: a teammate whose guarded data is not available is left out of the
        // list.
        if (RE::ID::Actor::IsPlayerTeammate(nullptr, 0, actor) && GetGuardedRefData(ref)) {
            VPE_TRACE("->found follower {}", GetFormAsString(ref));
            teammates.push_back(actor);
        }
    }
    VPE_TRACE("result --> [{} teammates] | ProcessListsPassThru []", teammates.size());
    return teammates;
}

// The teammates are gathered anew on each call, and the first one talking ends the search.
bool IsAnyCompanionTalking()
{
    for (const RE::Actor* teammate : GetPlayerTeammates()) {
        if (IsTalking(teammate)) {
            VPE_TRACE("result --> [true] | other data: {} is talking", GetFormAsString(teammate));
            return true;
        }
    }
    VPE_TRACE("result --> [false]");
    return false;
}

bool IsTalking(const RE::Actor* a_actor)
{
    if (!a_actor) {
        return false;
    }
    const bool talking = RE::ID::Actor::IsTalking(nullptr, 0, a_actor);
    VPE_TRACE("result --> [{}] | params: theActor {}", talking ? 1 : 0, GetFormAsString(a_actor));
    return talking;
}

bool SetFlashlightState(RE::TESObjectREFR* a_ref, bool a_on)
{
    if (!a_ref) {
        return false;
    }
    const std::uint64_t result = RE::ID::Flashlight::SetState(a_ref, a_on);
    VPE_TRACE("result --> [{}] | params: akRef {}, bOn [{}]", result, GetFormAsString(a_ref), a_on ? 1 : 0);
    // True means only that there was a reference to act on; the game's own result goes to the log
    // and not to the caller.
    return true;
}

bool GetGraphVariableBool(const RE::TESObjectREFR* a_ref, std::string a_name)
{
    if (!a_ref || a_name.empty()) {
        return false;
    }
    // Kept in a local because the call below uses the pointer from name.get(), which must stay
    // valid until it returns.
    const RE::GameFixedString name(a_name.c_str());
    bool value = false;
    const bool read = RE::ID::IAnimationGraphManagerHolder::GetGraphVariableBool(&a_ref->animGraphHolder,
                                                                                 name.get(), &value);
    VPE_TRACE("result --> [{} | outResult: {}] | params: theRef {}, sVar [{}]", read ? 1 : 0, value ? 1 : 0,
              GetFormAsString(a_ref), EscapeLogText(a_name));
    // a failed read leaves the value false
    return value;
}

bool IsFlashlightOn()
{
    const std::uint8_t* state = RE::ID::Global<RE::ID::Flashlight::State>();
    // Only the value 1 counts as on; a missing state or another value is off.
    const bool on = state && *state == 1;
    VPE_TRACE("result --> {}", on ? 1 : 0);
    return on;
}
