/*
 * Answers script calls about an actor's active magic, factions, sex and template, and changes
 * perks, AI packages and the leveled template. The spell and effect lists both start from the
 * actor's active effects, while the sex, appearance and template-use queries start from its base
 * NPC. The natives for lists of actors skip null entries and return how many actors they acted on.
 * Nothing is stored between calls, so each answer reflects the game's state at that moment.
 */
#include "Papyrus/ActorMagicNatives.h"

#include <span>

#include "Helpers/Lookups.h"
#include "Helpers/References.h"
#include "RE/A/ActiveEffect.h"
#include "RE/E/ExtraLeveledActor.h"
#include "RE/FormIDs.h"
#include "RE/IDs.h"
#include "RE/M/MagicTarget.h"
#include "RE/T/TESDataHandler.h"

namespace Velmirante {
namespace {

// Kept apart from 0: -1 means there was nothing to work with, 0 means the list was walked and no
// actor qualified.
constexpr std::int32_t kNoCount = -1;
constexpr std::int32_t kNoSex = -1;
// A null actor gives 4 and an actor without an extra list gives -1, so a script can tell the two
// cases apart.
constexpr std::int32_t kNoActorModifier = 4;
constexpr std::int32_t kNoListModifier = -1;
constexpr std::uint32_t kAllTemplateFlags = 0xFFFFFFFF;
constexpr std::uint8_t kRemovePerkRank = 5;

// The magic item of every active effect on the actor, in list order; null entries and effects without a
// magic item are skipped. The list is read only when its pointer lies where game objects do.
std::vector<const RE::MagicItem*> ActiveMagicItems(const RE::Actor* a_actor)
{
    std::vector<const RE::MagicItem*> items;
    if (!a_actor) {
        return items;
    }
    const RE::MagicTarget::EffectList* list = a_actor->magicTarget.GetActiveEffectList();
    if (!IsPlausibleGamePointer(list, alignof(RE::MagicTarget::EffectList))) {
        return items;
    }
    for (const RE::ActiveEffect* effect : list->Entries()) {
        if (effect && effect->spell) {
            items.push_back(effect->spell);
        }
    }
    return items;
}

// The form as an NPC; null for none or a form of another class (a template may be a leveled list).
RE::TESNPC* AsNPC(const RE::TESForm* a_form)
{
    // static_cast checks nothing at run time, so the form type has to match before the downcast.
    return a_form && RE::TESNPC::MatchesFormType(a_form->GetFormTypeCode())
               ? const_cast<RE::TESNPC*>(static_cast<const RE::TESNPC*>(a_form))
               : nullptr;
}

// The actor's base object as an NPC; null for none or any other base.
const RE::TESNPC* BaseNPC(const RE::Actor* a_actor)
{
    return a_actor ? AsNPC(a_actor->data_objectReference) : nullptr;
}

// Has no null checks of its own; both callers test the actor and the perk first.
bool HasPerk(const RE::Actor* a_actor, const RE::BGSPerk* a_perk)
{
    return RE::ID::Actor::HasPerk(nullptr, 0, a_actor, a_perk);
}

} // namespace

// Each item is looked up again by its form ID and kept only if the form found is a spell, so other
// kinds of magic item drop out. Duplicates stay: a spell with three active effects is listed three
// times.
std::vector<RE::SpellItem*> GetSpells(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    std::vector<RE::SpellItem*> spells;
    for (const RE::MagicItem* item : ActiveMagicItems(a_actor)) {
        RE::TESForm* form = RE::TESForm::LookupByID(item->formID);
        if (form && RE::SpellItem::MatchesFormType(form->GetFormTypeCode())) {
            spells.push_back(static_cast<RE::SpellItem*>(form));
        }
    }
    return spells;
}

// Lists all effects of each active item, not just the one that is running. A spell with three
// effects, all active, comes up three times with three effects each and so gives nine entries.
std::vector<RE::EffectSetting*> GetMagicEffects(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    std::vector<RE::EffectSetting*> effects;
    for (const RE::MagicItem* item : ActiveMagicItems(a_actor)) {
        for (const RE::MagicItem::EffectItem* effectItem : item->EffectItems()) {
            if (!effectItem || !effectItem->baseEffect) {
                continue;
            }
            // an effect of another class keeps its place and reaches scripts as none
            RE::EffectSetting* effect = effectItem->baseEffect;
            effects.push_back(RE::EffectSetting::MatchesFormType(effect->GetFormTypeCode()) ? effect
                                                                                            : nullptr);
        }
    }
    return effects;
}

// Walks the game's whole faction array and asks the actor about each one, so the cost grows with
// the number of factions loaded, not with the actor's own. The result keeps the array's order.
std::vector<RE::TESFaction*> GetFactions(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    std::vector<RE::TESFaction*> factions;
    const RE::TESDataHandler* dataHandler = RE::TESDataHandler::GetSingleton();
    if (!a_actor || !dataHandler) {
        return factions;
    }
    constexpr auto kFactionType = static_cast<std::uint8_t>(RE::FormType::kFACT);
    for (RE::TESForm* form : dataHandler->GetFormArray(kFactionType)) {
        if (!form || !RE::TESFaction::MatchesFormType(form->GetFormTypeCode())) {
            continue;
        }
        auto* faction = static_cast<RE::TESFaction*>(form);
        if (a_actor->IsInFaction(faction)) {
            factions.push_back(faction);
        }
    }
    return factions;
}

// Counts only actors that lacked the perk: for a null entry, one actor who has it and one who
// doesn't, the result is 1.
std::int32_t AddPerkToAll(VM&, std::uint32_t, StaticTag, std::vector<RE::Actor*> a_actors,
                          RE::BGSPerk* a_perk)
{
    if (a_actors.empty() || !a_perk) {
        return kNoCount;
    }
    std::int32_t given = 0;
    for (RE::Actor* actor : a_actors) {
        if (actor && !HasPerk(actor, a_perk)) {
            RE::ID::Actor::AddPerk(nullptr, 0, actor, a_perk, false);
            ++given;
        }
    }
    return given;
}

std::int32_t RemovePerkFromAll(VM&, std::uint32_t, StaticTag, std::vector<RE::Actor*> a_actors,
                               RE::BGSPerk* a_perk)
{
    if (a_actors.empty() || !a_perk) {
        return kNoCount;
    }
    std::int32_t taken = 0;
    for (RE::Actor* actor : a_actors) {
        // Actors without the perk are passed over, which keeps them out of the count.
        if (actor && HasPerk(actor, a_perk)) {
            RE::ID::Actor::RemovePerk(actor, a_perk, kRemovePerkRank);
            ++taken;
        }
    }
    return taken;
}

// The player is skipped and not counted, so a list holding only the player returns 0, not -1.
std::int32_t EvaluatePackageForAll(VM&, std::uint32_t, StaticTag, std::vector<RE::Actor*> a_actors,
                                   bool a_resetAI)
{
    if (a_actors.empty()) {
        return kNoCount;
    }
    std::int32_t evaluated = 0;
    for (RE::Actor* actor : a_actors) {
        if (!actor || actor->formID == RE::FormID::kPlayerRef) {
            continue;
        }
        RE::ID::Actor::EvaluatePackage(actor, 0, a_resetAI);
        ++evaluated;
    }
    return evaluated;
}

// Follows the template one step only; a template of the template is not looked at.
std::int32_t GetSex(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    const RE::TESNPC* npc = BaseNPC(a_actor);
    if (!npc) {
        return kNoSex;
    }
    // only an NPC has the flags byte; a template of another class has no sex to read
    const RE::TESNPC* source = npc->templateNPC ? AsNPC(npc->templateNPC) : npc;
    // Null here means that a template is set but is not an NPC; the base NPC's own flags are not
    // used instead.
    if (!source) {
        return kNoSex;
    }
    // The masked bit is returned as it stands: 0 when clear, the value of kFlag_Female when set.
    return source->baseData.flags & RE::TESActorBaseData::kFlag_Female;
}

// The template counts only while the actor's leveled extra data says one is in use; otherwise the
// base NPC is returned, even if it has a template set.
RE::TESNPC* GetAppearanceSource(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    const RE::TESNPC* npc = BaseNPC(a_actor);
    if (!npc) {
        return nullptr;
    }
    const auto* leveled = FindExtraData<RE::ExtraLeveledActor>(a_actor);
    if (leveled && leveled->templateInUse) {
        // a template of another class reaches scripts as none
        return AsNPC(npc->templateNPC);
    }
    return const_cast<RE::TESNPC*>(npc);
}

std::int32_t GetLeveledCharacterModifier(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    if (!a_actor) {
        return kNoActorModifier;
    }
    if (!a_actor->extraList) {
        return kNoListModifier;
    }
    return RE::ID::ExtraDataList::GetLeveledCharacterModifier(a_actor->extraList);
}

// The 3D is rebuilt only after a successful calculation, so a false result leaves the model alone.
bool CalculateTemplateForLeveledActor(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    if (!a_actor) {
        return false;
    }
    const bool calculated = RE::ID::Actor::CalculateLeveledTemplate(a_actor, kAllTemplateFlags, 0);
    if (calculated) {
        // the 3D update applies the template worked out
        a_actor->Update3D();
    }
    return calculated;
}

// Asks about the base NPC's own data and passes the flag on unchanged.
bool GetUsesLeveledTemplate(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor, std::int32_t a_flag)
{
    const RE::TESNPC* npc = BaseNPC(a_actor);
    if (!npc) {
        return false;
    }
    return RE::ID::TESActorBaseData::UsesTemplate(&npc->baseData, a_flag);
}

} // namespace Velmirante
