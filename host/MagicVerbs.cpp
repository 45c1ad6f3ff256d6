/*
 * Sets up what simulated actors carry (spells, perks, faction ranks, active effects, leveled
 * templates) and prints the calls recorded for an actor. The spell, effect, faction and perk steps
 * create forms; the other steps look up forms by ID, so creation has to come first in a scenario.
 * Lookups are chained: each one runs only if the one before it succeeded, which lets a_error keep
 * the message of the first failure. All state lives in sim::World and sim::ActorMagic, and nothing
 * is kept between steps here.
 */
#include "MagicVerbs.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "ActionText.h"
#include "RE/A/AIProcess.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSKeyword.h"
#include "RE/H/HighProcessData.h"
#include "RE/N/NiRefObject.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESNPC.h"
#include "Scenario.h"
#include "sim/ActorMagic.h"
#include "sim/Actors.h"
#include "sim/EyeTracking.h"
#include "sim/FormLists.h"
#include "sim/World.h"

namespace host::MagicVerbs {
namespace {

// The enumerators are narrowed to the byte that a form's data takes as its type; PlainForm passes
// it on unchanged.
constexpr std::uint8_t kFactionType = static_cast<std::uint8_t>(RE::FormType::kFACT);
constexpr std::uint8_t kMagicEffectType = static_cast<std::uint8_t>(RE::FormType::kMGEF);
constexpr std::uint8_t kPerkType = static_cast<std::uint8_t>(RE::FormType::kPERK);

// Accepts a decimal number with an optional minus sign and nothing else. std::from_chars skips no
// blanks and takes no plus sign, so "-1" gives -1, while "", "+1" and a value beyond 32 bits fail.
std::optional<std::int32_t> Signed(const std::string& a_word, std::string& a_error)
{
    std::int32_t value = 0;
    const char* end = a_word.data() + a_word.size();
    const auto [at, ec] = std::from_chars(a_word.data(), end, value);
    // Both tests are needed: for "12x" from_chars succeeds with 12, and only the end position
    // shows that text is left over.
    if (ec != std::errc() || at != end) {
        a_error = "'" + a_word + "' is no whole number";
        return std::nullopt;
    }
    return value;
}

// Registers a form with nothing but its ID and type, enough for forms that other steps merely
// point to. It doesn't fail.
bool PlainForm(const ActionText& a_step, std::uint8_t a_type)
{
    const std::uint32_t id = a_step.ids[0];
    sim::World::Get().AddForm({.id = id, .type = a_type});
    return true;
}

bool AddSpell(const ActionText& a_step, std::string& a_error)
{
    const std::uint32_t id = a_step.ids[0];
    const auto effects = FormsOfList("effects", a_step.Option("effects").value_or(""), a_error);
    if (!effects) {
        return false;
    }
    std::vector<sim::EffectItemData> items;
    for (RE::TESForm* effect : *effects) {
        // A null effect still gets an item, so effects=0x801,0 makes a spell with two items, the
        // second without an effect.
        items.push_back({.effect = effect});
    }
    sim::ActorMagic::AddSpell({.id = id}, items);
    return true;
}

bool SetActive(const ActionText& a_step, std::string& a_error)
{
    RE::Actor* actor = FindForm<RE::Actor>(a_step.ids[0], "actor", a_error);
    // The list is read only for a known actor. Otherwise its parsing could replace the message
    // about the missing actor.
    const auto spells =
        actor ? FormsOfList("spells", a_step.Option("spells").value_or(""), a_error) : std::nullopt;
    if (!spells) {
        return false;
    }
    std::vector<sim::ActiveEffectData> effects;
    for (RE::TESForm* spell : *spells) {
        // The entry flag follows the pointer: ID 0 gives a null spell and entry = false, which
        // stands for a null entry in the actor's list.
        effects.push_back({.spell = spell, .entry = spell != nullptr});
    }
    sim::ActorMagic::SetActiveEffects(actor, effects);
    return true;
}

bool SetRank(const ActionText& a_step, std::string& a_error)
{
    RE::Actor* actor = FindForm<RE::Actor>(a_step.ids[0], "actor", a_error);
    RE::TESForm* faction = actor ? FindAnyForm(a_step.ids[1], a_error) : nullptr;
    // The rank is parsed as signed because -1 is a valid value, meaning not a member. It's read
    // last, after both forms are known.
    const auto rank = faction ? Signed(a_step.words[2], a_error) : std::nullopt;
    if (!rank) {
        return false;
    }
    sim::ActorMagic::SetFactionRank(actor, faction, *rank);
    return true;
}

bool Give(const ActionText& a_step, std::string& a_error)
{
    RE::Actor* actor = FindForm<RE::Actor>(a_step.ids[0], "actor", a_error);
    // A null actor makes perk null as well, so the single test below covers both lookups.
    RE::TESForm* perk = actor ? FindAnyForm(a_step.ids[1], a_error) : nullptr;
    if (!perk) {
        return false;
    }
    sim::ActorMagic::GivePerk(actor, perk);
    return true;
}

bool Leveled(const ActionText& a_step, std::string& a_error)
{
    RE::Actor* actor = FindForm<RE::Actor>(a_step.ids[0], "actor", a_error);
    if (!actor) {
        return false;
    }
    // Optional: without modifier=N the actor's modifier is left alone, and an extra-data list
    // isn't required.
    if (a_step.options.contains("modifier")) {
        const auto modifier = Signed(a_step.Option("modifier").value_or(""), a_error);
        if (!modifier || !actor->extraList) {
            // Two failures share this branch. If the number was bad, Signed has already written
            // the message and it's kept; otherwise the missing list is reported.
            a_error = modifier ? "the actor has no extra-data list" : a_error;
            return false;
        }
        sim::ActorMagic::SetLeveledModifier(actor, *modifier);
    }
    // Runs on every leveled step, so leaving out calculable switches it off again and doesn't keep
    // an earlier setting.
    sim::ActorMagic::SetTemplateCalculable(actor, a_step.options.contains("calculable"));
    return true;
}

bool Template(const ActionText& a_step, std::string& a_error)
{
    RE::TESForm* form = FindAnyForm(a_step.ids[0], a_error);
    const auto flags = form ? ParseUnsigned(a_step.Option("flags").value_or(""), a_error) : std::nullopt;
    if (!flags) {
        return false;
    }
    // FindAnyForm accepts a form of whatever type, so the type has to be checked before the
    // static_cast below may treat it as a TESNPC.
    if (!RE::TESNPC::MatchesFormType(form->GetFormTypeCode())) {
        a_error = "the form " + HexID(form->formID) + " is no NPC";
        return false;
    }
    sim::ActorMagic::SetTemplateFlags(static_cast<RE::TESNPC*>(form), *flags);
    return true;
}

bool ShowMagic(const ActionText& a_step, std::string& a_error)
{
    RE::Actor* actor = FindForm<RE::Actor>(a_step.ids[0], "actor", a_error);
    if (!actor) {
        return false;
    }
    // The record covers calls for all actors; the loops below pick out those made for this one by
    // comparing pointers.
    const auto calls = sim::ActorMagic::CallsMade();
    std::size_t given = 0;
    std::size_t taken = 0;
    for (const auto& call : calls.perks) {
        if (call.actor == actor) {
            // The conditional yields one of the two counters itself, not a copy, so the increment
            // lands in given or taken.
            ++(call.add ? given : taken);
        }
    }
    std::size_t packages = 0;
    for (const auto& call : calls.packages) {
        // Adds the comparison result as 1 or 0, which counts the matching calls. The loop over
        // applied templates does the same.
        packages += call.actor == actor;
    }
    std::size_t applied = 0;
    for (const RE::Actor* made : calls.applied) {
        applied += made == actor;
    }
    std::printf("magic | 0x%X perks given %zu, taken %zu, packages evaluated %zu, templates applied %zu\n",
                actor->formID, given, taken, packages, applied);
    return true;
}

// clang-format off
const ActionRule kRules[] = {
    {"spell", {"ID"}, {"effects=ID,..."}, AddSpell,
     "a spell whose effect items name those magic effects, 0 for an item without one"},
    {"effect", {"ID"}, {}, [](const ActionText& a_step, std::string&) {
         // A row's function receives just the step and the error text, so the lambda supplies the
         // form type. The faction and perk rows work alike.
         return PlainForm(a_step, kMagicEffectType);
     }, "a magic effect"},
    {"faction", {"ID"}, {}, [](const ActionText& a_step, std::string&) {
         return PlainForm(a_step, kFactionType);
     }, "a faction the data handler lists"},
    {"perk", {"ID"}, {}, [](const ActionText& a_step, std::string&) {
         return PlainForm(a_step, kPerkType);
     }, "a perk"},
    {"active", {"ACTOR"}, {"spells=ID,..."}, SetActive,
     "the effects active on the actor, each produced by that spell, 0 for a null entry"},
    {"rank", {"ACTOR", "FACTION", "RANK"}, {}, SetRank, "a member at RANK 0 or more, -1 not a member"},
    {"give", {"ACTOR", "PERK"}, {}, Give, "the actor has the perk"},
    {"leveled", {"ACTOR"}, {"modifier=N", "calculable"}, Leveled,
     "the game's leveled-character modifier and whether it can work out the actor's template"},
    {"template", {"NPC"}, {"flags=N"}, Template, "the template flags the NPC uses"},
    {"show", {"ACTOR"}, {}, ShowMagic,
     "prints: magic | ID perks given N, taken N, packages evaluated N, templates applied N"},
};
// clang-format on

} // namespace

// Views the constant table above, so callers may hold on to the span.
std::span<const ActionRule> Actions()
{
    return kRules;
}

} // namespace host::MagicVerbs
