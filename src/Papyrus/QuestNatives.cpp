/*
 * Gives scripts the quests and aliases tied to a reference, the running quests, and details of
 * single aliases. Alias queries start from the helper's alias records, and pointers are tested for
 * their form or alias kind before scripts see them. One that fails the test becomes a none entry
 * in the lists instead of being dropped.
 */
#include "Papyrus/QuestNatives.h"

#include <algorithm>

#include "Helpers/Quests.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSBaseAlias.h"
#include "RE/B/BGSRefAlias.h"
#include "RE/R/RunningQuests.h"
#include "RE/T/TESObjectREFR.h"

namespace Velmirante {
namespace {

// A quest as scripts get it: a form of another type is none.
RE::TESQuest* AsQuest(RE::TESQuest* a_quest)
{
    return a_quest && RE::TESQuest::MatchesFormType(a_quest->GetFormTypeCode()) ? a_quest : nullptr;
}

} // namespace

std::vector<RE::TESQuest*> GetAliasHolderQuests(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref)
{
    std::vector<RE::TESQuest*> quests;
    for (const AliasRecord& record : GetAliasRecords(a_ref)) {
        // One entry per alias record, so a quest that holds the reference in two aliases is listed
        // twice.
        quests.push_back(AsQuest(record.quest));
    }
    return quests;
}

std::vector<RE::BGSBaseAlias*> GetAliases(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref)
{
    std::vector<RE::BGSBaseAlias*> aliases;
    for (const AliasRecord& record : GetAliasRecords(a_ref)) {
        RE::BGSBaseAlias* alias = RE::BGSBaseAlias::IsKindOf(record.alias) ? record.alias : nullptr;
        // The search keeps the order of first appearance: records with aliases A, B, A give A, B.
        // Aliases that failed the kind test share a single none entry.
        if (std::find(aliases.begin(), aliases.end(), alias) == aliases.end()) {
            aliases.push_back(alias);
        }
    }
    return aliases;
}

bool ClearAllAliases(VM&, std::uint32_t, StaticTag, RE::TESQuest* a_quest)
{
    return ::ClearAllAliases(a_quest);
}

std::vector<RE::TESQuest*> GetAllRunningQuests(VM&, std::uint32_t, StaticTag)
{
    std::vector<RE::TESQuest*> quests;
    const RE::RunningQuests* running = RE::RunningQuests::GetSingleton();
    if (!running) {
        return quests;
    }
    for (RE::TESQuest* quest : running->GetQuests()) {
        // The result keeps the length and order of the game's list, none entries included.
        quests.push_back(AsQuest(quest));
    }
    return quests;
}

std::string GetAliasName(VM&, std::uint32_t, StaticTag, RE::BGSBaseAlias* a_alias)
{
    return a_alias ? std::string(a_alias->GetAliasName()) : std::string();
}

std::int32_t GetAliasIndex(VM&, std::uint32_t, StaticTag, RE::BGSBaseAlias* a_alias)
{
    // A larger ID would turn negative in the signed result and could be confused with -1, the
    // answer for no alias.
    if (!a_alias || a_alias->GetAliasID() > 0x7FFFFFFFu) {
        return -1;
    }
    return static_cast<std::int32_t>(a_alias->GetAliasID());
}

RE::Actor* GetActorReference(VM&, std::uint32_t, StaticTag, RE::BGSRefAlias* a_alias)
{
    RE::TESObjectREFR* ref = ::GetAliasReference(a_alias);
    // The cast below is unchecked, so only a reference of the actor type may reach it.
    if (!ref || ref->GetFormType() != RE::FormType::kACHR) {
        return nullptr;
    }
    return static_cast<RE::Actor*>(ref);
}

} // namespace Velmirante
