#include "Helpers/Quests.h"

#include "RE/B/BGSRefAlias.h"
#include "RE/IDs.h"

RE::TESObjectREFR* GetAliasReference(const RE::BGSRefAlias* a_alias)
{
    if (!a_alias) {
        return nullptr;
    }
    return RE::ID::BGSBaseAlias::GetReference(nullptr, 0, a_alias);
}
