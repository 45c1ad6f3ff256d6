#include "Helpers/Actors.h"

#include <span>

#include "Helpers/FormText.h"
#include "Helpers/Logging.h"
#include "Helpers/Lookups.h"
#include "RE/A/Actor.h"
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
        if (RE::ID::Actor::IsPlayerTeammate(nullptr, 0, actor) && GetGuardedRefData(ref)) {
            VPE_TRACE("->found follower {}", GetFormAsString(ref));
            teammates.push_back(actor);
        }
    }
    VPE_TRACE("result --> [{} teammates] | ProcessListsPassThru []", teammates.size());
    return teammates;
}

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
