#pragma once

// Natives on what an actor carries and is made from: the spells and magic effects active on it, its
// factions, perks given to or taken from groups of actors, package re-evaluation, its sex, appearance
// source and leveled template.

#include <cstdint>
#include <vector>

#include "Papyrus/Callback.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSPerk.h"
#include "RE/E/EffectSetting.h"
#include "RE/S/SpellItem.h"
#include "RE/T/TESFaction.h"
#include "RE/T/TESNPC.h"

namespace Velmirante {

// For each active effect in list order, the spell that produced it (repeats kept).
std::vector<RE::SpellItem*> GetSpells(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
// For each active effect in list order, every magic effect of the spell that produced it.
std::vector<RE::EffectSetting*> GetMagicEffects(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
// The data handler's factions, in array order, of which the actor is a member.
std::vector<RE::TESFaction*> GetFactions(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
// The number of listed actors given the perk (those that lacked it); -1 for no actors or a none perk.
std::int32_t AddPerkToAll(VM&, std::uint32_t a_stackID, StaticTag, std::vector<RE::Actor*> a_actors,
                          RE::BGSPerk* a_perk);
// The number of listed actors that lost the perk; -1 for no actors or a none perk.
std::int32_t RemovePerkFromAll(VM&, std::uint32_t a_stackID, StaticTag, std::vector<RE::Actor*> a_actors,
                               RE::BGSPerk* a_perk);
// The number of listed actors, the player left out, whose AI package was re-evaluated; -1 for none.
std::int32_t EvaluatePackageForAll(VM&, std::uint32_t a_stackID, StaticTag, std::vector<RE::Actor*> a_actors,
                                   bool a_resetAI);
// 0 or 1 from the NPC's template when it has one, else from the NPC; -1 without an NPC base or with a
// template that is no NPC.
std::int32_t GetSex(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
// The NPC whose appearance the actor shows: its NPC's template while a leveled template is in use.
RE::TESNPC* GetAppearanceSource(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
// The game's leveled-character modifier; 4 for none, -1 without an extra-data list.
std::int32_t GetLeveledCharacterModifier(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
// Asks the game to work out the actor's leveled template and applies it when it did.
bool CalculateTemplateForLeveledActor(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
// The game's test of whether the actor's NPC uses its template for the flag.
bool GetUsesLeveledTemplate(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor, std::int32_t a_flag);

} // namespace Velmirante
