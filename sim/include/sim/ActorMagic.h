#pragma once

// What actors carry and are made from: spells with their effect items, the effects active on an actor
// (the list its magic target answers), faction membership with ranks, perks, package re-evaluation and
// leveled templates. Factions (0x0D), perks (0x5F) and magic effects (0x1B) are plain forms of their
// type (World::AddForm); every game call the natives make is recorded with its arguments.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim/Forms.h"

namespace RE {
class Actor;
class ExtraDataList;
class SpellItem;
class TESActorBaseData;
class TESForm;
class TESNPC;
} // namespace RE

namespace sim {

// One effect item of a spell; item false leaves a null entry in the spell's array.
struct EffectItemData
{
    RE::TESForm* effect{nullptr};
    bool item{true};
};

// One entry of an actor's active-effect list; entry false leaves a null entry.
struct ActiveEffectData
{
    RE::TESForm* spell{nullptr};
    bool entry{true};
};

struct ActorMagic
{
    // A spell (form type 0x1C unless form.type says otherwise) with its effect items in order.
    static RE::SpellItem* AddSpell(const FormData& a_form, const std::vector<EffectItemData>& a_effects = {});

    // The effects active on the actor, in list order; the actor's magic target answers null until set.
    static void SetActiveEffects(const RE::Actor* a_actor, const std::vector<ActiveEffectData>& a_effects);
    // A value the magic target answers in place of a list (a pointer no game object has).
    static void SetActiveEffectListValue(const RE::Actor* a_actor, std::uintptr_t a_value);

    // The actor's rank in the faction; the game's membership test is true for a rank of 0 or more.
    static void SetFactionRank(const RE::Actor* a_actor, const RE::TESForm* a_faction, std::int32_t a_rank);

    static void GivePerk(const RE::Actor* a_actor, const RE::TESForm* a_perk);
    static bool HasPerk(const RE::Actor* a_actor, const RE::TESForm* a_perk);

    // What the game's leveled-character modifier answers for the actor's extra-data list (0 until set).
    static void SetLeveledModifier(const RE::Actor* a_actor, std::int32_t a_modifier);
    // What the game's template calculation answers for the actor (false until set).
    static void SetTemplateCalculable(const RE::Actor* a_actor, bool a_calculable = true);
    // The template flags the NPC uses; the game's test answers true when the flag shares a bit with them.
    static void SetTemplateFlags(const RE::TESNPC* a_npc, std::uint32_t a_flags);

    // The game's perk, package and template calls, in the order made.
    struct PerkCall
    {
        bool add{false};
        const RE::Actor* actor{nullptr};
        const RE::TESForm* perk{nullptr};
        std::uint32_t argument{0}; // add: the notify bool; remove: the rank byte
    };
    struct PackageCall
    {
        const RE::Actor* actor{nullptr};
        std::uint32_t zero{0};
        bool resetAI{false};
    };
    struct TemplateCall
    {
        const RE::Actor* actor{nullptr};
        std::uint32_t flags{0};
        std::uint64_t zero{0};
    };
    struct UsesTemplateCall
    {
        const RE::TESActorBaseData* baseData{nullptr};
        std::int32_t flag{0};
    };
    struct Calls
    {
        std::size_t hasPerk{0};
        std::size_t factionTest{0};
        std::vector<PerkCall> perks;
        std::vector<PackageCall> packages;
        std::vector<TemplateCall> templates;
        std::vector<const RE::Actor*> applied; // the template applications: the 3D updates of actors
        std::vector<UsesTemplateCall> usesTemplate;
        std::vector<const RE::ExtraDataList*> modifiers; // the lists the modifier was asked for
    };
    static Calls CallsMade();
};

} // namespace sim
