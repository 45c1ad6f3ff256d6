#pragma once

// Natives on quests and their aliases.

#include <cstdint>
#include <string>
#include <vector>

#include "Papyrus/Callback.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSBaseAlias.h"
#include "RE/B/BGSRefAlias.h"
#include "RE/T/TESObjectREFR.h"
#include "RE/T/TESQuest.h"

namespace Velmirante {

// The quest of every alias holding the reference, in alias-instance order, repeats kept.
std::vector<RE::TESQuest*> GetAliasHolderQuests(VM&, std::uint32_t a_stackID, StaticTag,
                                                RE::TESObjectREFR* a_ref);
// Every alias holding the reference, each once, in order of first appearance.
std::vector<RE::BGSBaseAlias*> GetAliases(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref);
// Asks the game to clear every alias of the quest; true for any quest, false for none.
bool ClearAllAliases(VM&, std::uint32_t a_stackID, StaticTag, RE::TESQuest* a_quest);
// The game's running quests in its order, as stored (an empty or foreign entry is none).
std::vector<RE::TESQuest*> GetAllRunningQuests(VM&, std::uint32_t a_stackID, StaticTag);

// The alias name's text; "" for none.
std::string GetAliasName(VM&, std::uint32_t a_stackID, StaticTag, RE::BGSBaseAlias* a_alias);
// The alias ID; -1 for none or an ID above the largest int.
std::int32_t GetAliasIndex(VM&, std::uint32_t a_stackID, StaticTag, RE::BGSBaseAlias* a_alias);
// The reference the alias holds when it is an actor, else none.
RE::Actor* GetActorReference(VM&, std::uint32_t a_stackID, StaticTag, RE::BGSRefAlias* a_alias);

} // namespace Velmirante
