#include "Papyrus/QuestNatives.h"

#include "Helpers/Quests.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSBaseAlias.h"
#include "RE/B/BGSRefAlias.h"
#include "RE/T/TESObjectREFR.h"

namespace Velmirante {

std::string GetAliasName(VM&, std::uint32_t, StaticTag, RE::BGSBaseAlias* a_alias)
{
    return a_alias ? std::string(a_alias->GetAliasName()) : std::string();
}

std::int32_t GetAliasIndex(VM&, std::uint32_t, StaticTag, RE::BGSBaseAlias* a_alias)
{
    if (!a_alias || a_alias->GetAliasID() > 0x7FFFFFFFu) {
        return -1;
    }
    return static_cast<std::int32_t>(a_alias->GetAliasID());
}

RE::Actor* GetActorReference(VM&, std::uint32_t, StaticTag, RE::BGSRefAlias* a_alias)
{
    RE::TESObjectREFR* ref = ::GetAliasReference(a_alias);
    if (!ref || ref->GetFormType() != RE::FormType::kACHR) {
        return nullptr;
    }
    return static_cast<RE::Actor*>(ref);
}

} // namespace Velmirante
