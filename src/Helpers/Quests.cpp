/*
 * Reads the quest aliases recorded on a reference, resolves a reference alias to its reference and
 * clears a quest's aliases, answering null arguments with an empty, null or false result.
 */
#include "Helpers/Quests.h"

#include "Helpers/FormText.h"
#include "Helpers/Logging.h"
#include "Helpers/References.h"
#include "RE/B/BGSBaseAlias.h"
#include "RE/B/BGSRefAlias.h"
#include "RE/E/ExtraAliasInstanceArray.h"
#include "RE/IDs.h"
#include "RE/T/TESQuest.h"

std::vector<AliasRecord> GetAliasRecords(const RE::TESObjectREFR* a_ref)
{
    std::vector<AliasRecord> records;
    const auto* instances = FindExtraData<RE::ExtraAliasInstanceArray>(a_ref);
    if (!instances) {
        return records;
    }
    for (const auto& entry : instances->GetEntries()) {
        // Entries lacking either pointer are dropped, so every record holds a non-null alias and
        // quest.
        if (!entry.quest || !entry.alias) {
            continue;
        }
        const char* name = entry.alias->GetAliasName();
        records.push_back(
            {name[0] != '\0' ? std::string(name) : std::string("{unnamed}"), entry.alias, entry.quest});
    }
    return records;
}

RE::TESObjectREFR* GetAliasReference(const RE::BGSRefAlias* a_alias)
{
    if (!a_alias) {
        return nullptr;
    }
    return RE::ID::BGSBaseAlias::GetReference(nullptr, 0, a_alias);
}

// True means a quest was given; the game's own result goes to the trace line alone.
bool ClearAllAliases(RE::TESQuest* a_quest)
{
    if (!a_quest) {
        return false;
    }
    const std::uint64_t result = a_quest->ClearAllAliases();
    VPE_TRACE("result --> {} | params: theQuest {}", result,
              GetFormAsString(a_quest, false, false, false, false));
    return true;
}
