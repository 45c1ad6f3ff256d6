// Actor magic: spells and their effect items, active-effect lists, faction ranks, perks, package
// re-evaluation and leveled templates, with the game's calls on them recorded.

#include <cstddef>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <utility>

#include "Areas.h"
#include "GameIDs.h"
#include "ModuleImage.h"
#include "ProcessLayout.h"
#include "RE/A/ActiveEffect.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSPerk.h"
#include "RE/E/EffectSetting.h"
#include "RE/IDs.h"
#include "RE/Layout.h"
#include "RE/M/MagicItem.h"
#include "RE/M/MagicTarget.h"
#include "RE/S/SpellItem.h"
#include "RE/T/TESActorBaseData.h"
#include "RE/T/TESFaction.h"
#include "RE/T/TESNPC.h"
#include "sim/ActorMagic.h"
#include "sim/CallRecords.h"
#include "sim/World.h"

namespace sim::world {
namespace {

constexpr auto kSpellType = static_cast<std::uint8_t>(RE::FormType::kSPEL);

// What the area keeps for one game; a new game replaces it whole.
struct ActorMagicGame
{
    // Holds the value handed out for an actor without owning it. SetActiveEffectListValue can
    // store an arbitrary value here, so code in this area must not dereference it.
    std::map<const void*, RE::MagicTarget::EffectList*> lists; // by actor
    // Keyed by actor, then faction. A negative rank may be stored, and IsInFaction treats it like
    // a missing entry.
    std::map<std::pair<const void*, const void*>, std::int32_t> ranks;
    std::set<std::pair<const void*, const void*>> perks;
    // Keyed by the list and not the actor, because LeveledModifierCall receives nothing but the
    // list pointer.
    std::map<const void*, std::int32_t> modifiers; // by extra-data list
    std::set<const void*> calculable;
    // Keyed by the address of the baseData member inside the NPC, which is the pointer
    // UsesTemplateCall is given.
    std::map<const void*, std::uint32_t> templateFlags; // by base-data component
    ActorMagic::Calls calls;
};

// The mutex sits outside the base so that ResetActorMagic can assign the whole base part while
// holding the lock; a mutex itself cannot be assigned.
struct ActorMagicArea : ActorMagicGame
{
    std::mutex lock;
};

ActorMagicArea& TheArea()
{
    // never destroyed: game functions may run while the process ends
    static ActorMagicArea* area = new ActorMagicArea();
    return *area;
}

// Turns an actor into its world record. The dereference at the end relies on Fail not returning.
Record& RecordOfActor(const RE::Actor* a_actor)
{
    Record* record = RecordOf(a_actor);
    if (!record) {
        detail::Fail("only an actor of the world has magic");
    }
    return *record;
}

// Steps back from the magicTarget member to the actor that contains it. If the member lay at
// offset 0x100, a target at 0x5100 would give the actor at 0x5000. The argument must really be an
// actor's magicTarget, or the result matches no key in the lists.
const RE::Actor* ActorOfTarget(const RE::MagicTarget* a_target)
{
    RE_OFFSET_CONSTANT(kOffset, RE::Actor, magicTarget);
    return reinterpret_cast<const RE::Actor*>(reinterpret_cast<const std::byte*>(a_target) - kOffset);
}

// ---- the game's functions ----

bool IsInFaction(const RE::Actor* a_actor, const RE::TESFaction* a_faction)
{
    auto& area = TheArea();
    std::lock_guard guard(area.lock);
    ++area.calls.factionTest;
    const auto it = area.ranks.find({a_actor, a_faction});
    // Rank 0 already counts as membership; rank -1 and a missing entry both give false.
    return it != area.ranks.end() && it->second >= 0;
}

// The two leading parameters only fill the argument positions of the call and have no influence on
// the answer. Unlike ActorMagic::HasPerk, this path raises the hasPerk count.
bool HasPerkCall(void*, std::uint32_t, const RE::Actor* a_actor, const RE::BGSPerk* a_perk)
{
    auto& area = TheArea();
    std::lock_guard guard(area.lock);
    ++area.calls.hasPerk;
    return area.perks.contains({a_actor, a_perk});
}

void AddPerkCall(void*, std::uint32_t, RE::Actor* a_actor, RE::BGSPerk* a_perk, bool a_notify)
{
    auto& area = TheArea();
    std::lock_guard guard(area.lock);
    // The leading true marks an addition, where RemovePerkCall writes false, so both kinds share
    // one sequence. The call is recorded even when the actor already has the perk and the insert
    // changes nothing.
    RecordCall(area.calls.perks, {true, a_actor, a_perk, a_notify ? 1u : 0u});
    area.perks.insert({a_actor, a_perk});
}

void RemovePerkCall(RE::Actor* a_actor, RE::BGSPerk* a_perk, std::uint8_t a_rank)
{
    auto& area = TheArea();
    std::lock_guard guard(area.lock);
    RecordCall(area.calls.perks, {false, a_actor, a_perk, a_rank});
    // The rank is recorded but not used here: whatever its value, the perk is gone afterwards.
    // Erasing a perk the actor lacks does nothing.
    area.perks.erase({a_actor, a_perk});
}

// Has no effect on the actor; the recorded arguments are the whole result.
void EvaluatePackageCall(RE::Actor* a_actor, std::uint32_t a_zero, bool a_resetAI)
{
    auto& area = TheArea();
    std::lock_guard guard(area.lock);
    RecordCall(area.calls.packages, {a_actor, a_zero, a_resetAI});
}

bool CalculateLeveledTemplateCall(RE::Actor* a_actor, std::uint32_t a_flags, std::uint64_t a_zero)
{
    auto& area = TheArea();
    std::lock_guard guard(area.lock);
    RecordCall(area.calls.templates, {a_actor, a_flags, a_zero});
    // The answer was fixed beforehand through SetTemplateCalculable and depends on the actor
    // alone, not on the flags.
    return area.calculable.contains(a_actor);
}

std::int32_t LeveledModifierCall(const RE::ExtraDataList* a_list)
{
    auto& area = TheArea();
    std::lock_guard guard(area.lock);
    RecordCall(area.calls.modifiers, a_list);
    const auto it = area.modifiers.find(a_list);
    // A list without a stored modifier reads as 0, the same as one explicitly set to 0.
    return it != area.modifiers.end() ? it->second : 0;
}

bool UsesTemplateCall(const RE::TESActorBaseData* a_baseData, std::int32_t a_flag)
{
    auto& area = TheArea();
    std::lock_guard guard(area.lock);
    RecordCall(area.calls.usesTemplate, {a_baseData, a_flag});
    const auto it = area.templateFlags.find(a_baseData);
    // One shared bit is enough. With stored flags 0x5, asking for 0x4 gives true and asking for
    // 0x2 gives false; asking for 0 gives false for every NPC.
    return it != area.templateFlags.end() && (it->second & static_cast<std::uint32_t>(a_flag)) != 0;
}

} // namespace

void NoteActor3DUpdate(const RE::Actor* a_actor)
{
    auto& area = TheArea();
    std::lock_guard guard(area.lock);
    RecordCall(area.calls.applied, a_actor);
}

// Returns null both for an actor that was given no list and for one whose stored value is zero. An
// actor given an empty effect vector gets a real list with a count of 0 instead.
RE::MagicTarget::EffectList* ActiveEffectListOf(const RE::MagicTarget* a_target)
{
    auto& area = TheArea();
    std::lock_guard guard(area.lock);
    const auto it = area.lists.find(ActorOfTarget(a_target));
    return it != area.lists.end() ? it->second : nullptr;
}

void PlaceActorMagic(ModuleImage& a_image)
{
    a_image.PlaceFunction(ID::ActorMagic::IsInFaction, &IsInFaction);
    // The function has to be placed first, since the actor's virtual-table slot is filled with the
    // address it received in the image.
    SetSlot(Class::kActor, RE::Actor::kSlot_IsInFaction.index(),
            a_image.AddressOf(ID::ActorMagic::IsInFaction));
    a_image.PlaceFunction(RE::ID::Actor::HasPerk, &HasPerkCall);
    a_image.PlaceFunction(RE::ID::Actor::AddPerk, &AddPerkCall);
    a_image.PlaceFunction(RE::ID::Actor::RemovePerk, &RemovePerkCall);
    a_image.PlaceFunction(RE::ID::Actor::EvaluatePackage, &EvaluatePackageCall);
    a_image.PlaceFunction(RE::ID::Actor::CalculateLeveledTemplate, &CalculateLeveledTemplateCall);
    a_image.PlaceFunction(RE::ID::ExtraDataList::GetLeveledCharacterModifier, &LeveledModifierCall);
    a_image.PlaceFunction(RE::ID::TESActorBaseData::UsesTemplate, &UsesTemplateCall);
}

void ResetActorMagic()
{
    auto& area = TheArea();
    std::lock_guard guard(area.lock);
    // The cast limits the assignment to the base part, so the mutex held by the guard stays
    // untouched. Stored list pointers are dropped here, not freed.
    static_cast<ActorMagicGame&>(area) = ActorMagicGame{};
}

} // namespace sim::world

namespace sim {

RE::SpellItem* ActorMagic::AddSpell(const FormData& a_form, const std::vector<EffectItemData>& a_effects)
{
    using namespace world;
    const auto components = ComponentsOf(a_form);
    // A form type of zero means the caller left it open, and the form then becomes a spell.
    const std::uint8_t type = a_form.type ? a_form.type : kSpellType;
    auto [record, spell] = NewForm<RE::SpellItem>(Class::kMagicItem, components, 0,
                                                  CoreOf(World::Get(), a_form, type), "a spell");
    FillComponents(*record, spell, a_form);
    if (!a_effects.empty()) {
        auto** items = static_cast<RE::MagicItem::EffectItem**>(AllocateFor(
            *record, a_effects.size() * sizeof(RE::MagicItem::EffectItem*), alignof(void*), "effect items"));
        for (std::size_t i = 0; i < a_effects.size(); ++i) {
            // An element without an item constructs nothing and leaves its slot as allocated, yet
            // it keeps its index.
            if (!a_effects[i].item) {
                continue;
            }
            auto* item = ::new (AllocateFor(*record, sizeof(RE::MagicItem::EffectItem),
                                            alignof(RE::MagicItem::EffectItem), "an effect item"))
                RE::MagicItem::EffectItem{};
            item->baseEffect = static_cast<RE::EffectSetting*>(a_effects[i].effect);
            items[i] = item;
        }
        spell->effects = items;
        // Counts skipped elements too: three inputs with the middle one lacking an item give
        // numEffects 3, with the last effect still at index 2.
        spell->numEffects = static_cast<std::uint32_t>(a_effects.size());
    }
    return spell;
}

// Builds the complete list before taking the area's lock, so ActiveEffectListOf sees either the
// previous pointer or a finished list. A second call for the same actor replaces the pointer and
// does not free the earlier list.
void ActorMagic::SetActiveEffects(const RE::Actor* a_actor, const std::vector<ActiveEffectData>& a_effects)
{
    using namespace world;
    Record& record = RecordOfActor(a_actor);
    auto* list =
        ::new (AllocateFor(record, sizeof(RE::MagicTarget::EffectList), alignof(RE::MagicTarget::EffectList),
                           "an active-effect list")) RE::MagicTarget::EffectList{};
    if (!a_effects.empty()) {
        list->entries = static_cast<RE::ActiveEffect**>(AllocateFor(
            record, a_effects.size() * sizeof(RE::ActiveEffect*), alignof(void*), "active effects"));
        for (std::size_t i = 0; i < a_effects.size(); ++i) {
            if (!a_effects[i].entry) {
                continue;
            }
            auto* effect = ::new (AllocateFor(record, sizeof(RE::ActiveEffect), alignof(RE::ActiveEffect),
                                              "an active effect")) RE::ActiveEffect{};
            effect->spell = static_cast<RE::MagicItem*>(a_effects[i].spell);
            list->entries[i] = effect;
        }
        // As with spell effects, elements without an entry are included in the count, so the
        // positions match the input vector.
        list->count = static_cast<std::uint32_t>(a_effects.size());
    }
    auto& area = TheArea();
    std::lock_guard guard(area.lock);
    area.lists[a_actor] = list;
}

// Stores the number as the list pointer, unchecked, and unlike SetActiveEffects does not require
// the actor to have a world record.
void ActorMagic::SetActiveEffectListValue(const RE::Actor* a_actor, std::uintptr_t a_value)
{
    auto& area = world::TheArea();
    std::lock_guard guard(area.lock);
    area.lists[a_actor] = reinterpret_cast<RE::MagicTarget::EffectList*>(a_value);
}

void ActorMagic::SetFactionRank(const RE::Actor* a_actor, const RE::TESForm* a_faction, std::int32_t a_rank)
{
    auto& area = world::TheArea();
    std::lock_guard guard(area.lock);
    area.ranks[{a_actor, a_faction}] = a_rank;
}

// Bypasses the recorded calls, so a test's setup does not show up among them. Keys are plain
// addresses: the perk is found by HasPerkCall only if the form pointer and the BGSPerk pointer are
// the same address.
void ActorMagic::GivePerk(const RE::Actor* a_actor, const RE::TESForm* a_perk)
{
    auto& area = world::TheArea();
    std::lock_guard guard(area.lock);
    area.perks.insert({a_actor, a_perk});
}

bool ActorMagic::HasPerk(const RE::Actor* a_actor, const RE::TESForm* a_perk)
{
    auto& area = world::TheArea();
    std::lock_guard guard(area.lock);
    return area.perks.contains({a_actor, a_perk});
}

void ActorMagic::SetLeveledModifier(const RE::Actor* a_actor, std::int32_t a_modifier)
{
    auto& area = world::TheArea();
    std::lock_guard guard(area.lock);
    // Reads the list pointer at this moment. If the actor's extraList changes later, the modifier
    // stays with the old list, and actors sharing one pointer value share one modifier.
    area.modifiers[a_actor->extraList] = a_modifier;
}

void ActorMagic::SetTemplateCalculable(const RE::Actor* a_actor, bool a_calculable)
{
    auto& area = world::TheArea();
    std::lock_guard guard(area.lock);
    if (a_calculable) {
        area.calculable.insert(a_actor);
    } else {
        area.calculable.erase(a_actor);
    }
}

void ActorMagic::SetTemplateFlags(const RE::TESNPC* a_npc, std::uint32_t a_flags)
{
    auto& area = world::TheArea();
    std::lock_guard guard(area.lock);
    area.templateFlags[&a_npc->baseData] = a_flags;
}

// Returns a copy taken under the lock, so later calls do not alter what the caller holds.
ActorMagic::Calls ActorMagic::CallsMade()
{
    auto& area = world::TheArea();
    std::lock_guard guard(area.lock);
    return area.calls;
}

} // namespace sim
