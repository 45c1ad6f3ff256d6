#include "MagicVerbs.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "GameRun.h"
#include "RE/A/AIProcess.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSKeyword.h"
#include "RE/H/HighProcessData.h"
#include "RE/N/NiRefObject.h"
#include "RE/T/TESNPC.h"
#include "sim/ActorMagic.h"
#include "sim/Actors.h"
#include "sim/EyeTracking.h"
#include "sim/FormLists.h"
#include "sim/World.h"

namespace host::MagicVerbs {
namespace {

constexpr std::uint8_t kFactionType = 0x0D;
constexpr std::uint8_t kMagicEffectType = 0x1B;
constexpr std::uint8_t kPerkType = 0x5F;
constexpr std::uint32_t kDontLoopEmotionsList = 0x61E37;

// One step: its action, the words before the options, and the key=value options (bare flags: "").
struct MagicLiteral
{
    std::string action;
    std::vector<std::string> words;
    std::map<std::string, std::string> options;
};

using Run = bool (*)(const MagicLiteral& a_step, std::string& a_error);

// An action: its name, how many words it takes before its options, and what it does.
struct Action
{
    std::string_view name;
    std::size_t words;
    Run run;
};

std::optional<std::uint32_t> ID(const std::string& a_word, std::string& a_error)
{
    return ParseFormID(a_word, a_error);
}

std::optional<std::int32_t> Signed(const std::string& a_word, std::string& a_error)
{
    std::int32_t value = 0;
    const char* end = a_word.data() + a_word.size();
    const auto [at, ec] = std::from_chars(a_word.data(), end, value);
    if (ec != std::errc() || at != end) {
        a_error = "'" + a_word + "' is no whole number";
        return std::nullopt;
    }
    return value;
}

// The forms the IDs name, in order; 0 stands for none.
std::optional<std::vector<RE::TESForm*>> FormList(const std::string& a_text, std::string& a_error)
{
    std::vector<RE::TESForm*> forms;
    std::istringstream in(a_text);
    for (std::string word; std::getline(in, word, ',');) {
        const auto id = ID(word, a_error);
        if (!id) {
            return std::nullopt;
        }
        RE::TESForm* form = *id ? sim::World::Get().LookupByID(*id) : nullptr;
        if (*id && !form) {
            a_error = "the game has no form " + HexID(*id);
            return std::nullopt;
        }
        forms.push_back(form);
    }
    return forms;
}

RE::TESForm* FindForm(const std::string& a_word, std::string& a_error)
{
    const auto id = ID(a_word, a_error);
    if (!id) {
        return nullptr;
    }
    RE::TESForm* form = sim::World::Get().LookupByID(*id);
    if (!form) {
        a_error = "the game has no form " + HexID(*id);
    }
    return form;
}

RE::Actor* FindActor(const std::string& a_word, std::string& a_error)
{
    RE::TESForm* form = FindForm(a_word, a_error);
    if (form && !RE::Actor::MatchesFormType(form->GetFormTypeCode())) {
        a_error = "the form " + HexID(form->formID) + " is no actor";
        return nullptr;
    }
    return static_cast<RE::Actor*>(form);
}

std::string Option(const MagicLiteral& a_step, const char* a_key)
{
    const auto it = a_step.options.find(a_key);
    return it != a_step.options.end() ? it->second : std::string();
}

// ---- magic ----

bool PlainForm(const MagicLiteral& a_step, std::string& a_error, std::uint8_t a_type)
{
    const auto id = ID(a_step.words[0], a_error);
    if (!id) {
        return false;
    }
    sim::World::Get().AddForm({.id = *id, .type = a_type});
    return true;
}

bool AddSpell(const MagicLiteral& a_step, std::string& a_error)
{
    const auto id = ID(a_step.words[0], a_error);
    const auto effects = id ? FormList(Option(a_step, "effects"), a_error) : std::nullopt;
    if (!effects) {
        return false;
    }
    std::vector<sim::EffectItemData> items;
    for (RE::TESForm* effect : *effects) {
        items.push_back({.effect = effect});
    }
    sim::ActorMagic::AddSpell({.id = *id}, items);
    return true;
}

bool SetActive(const MagicLiteral& a_step, std::string& a_error)
{
    RE::Actor* actor = FindActor(a_step.words[0], a_error);
    const auto spells = actor ? FormList(Option(a_step, "spells"), a_error) : std::nullopt;
    if (!spells) {
        return false;
    }
    std::vector<sim::ActiveEffectData> effects;
    for (RE::TESForm* spell : *spells) {
        effects.push_back({.spell = spell, .entry = spell != nullptr});
    }
    sim::ActorMagic::SetActiveEffects(actor, effects);
    return true;
}

bool SetRank(const MagicLiteral& a_step, std::string& a_error)
{
    RE::Actor* actor = FindActor(a_step.words[0], a_error);
    RE::TESForm* faction = actor ? FindForm(a_step.words[1], a_error) : nullptr;
    const auto rank = faction ? Signed(a_step.words[2], a_error) : std::nullopt;
    if (!rank) {
        return false;
    }
    sim::ActorMagic::SetFactionRank(actor, faction, *rank);
    return true;
}

bool Give(const MagicLiteral& a_step, std::string& a_error)
{
    RE::Actor* actor = FindActor(a_step.words[0], a_error);
    RE::TESForm* perk = actor ? FindForm(a_step.words[1], a_error) : nullptr;
    if (!perk) {
        return false;
    }
    sim::ActorMagic::GivePerk(actor, perk);
    return true;
}

bool Leveled(const MagicLiteral& a_step, std::string& a_error)
{
    RE::Actor* actor = FindActor(a_step.words[0], a_error);
    if (!actor) {
        return false;
    }
    if (a_step.options.contains("modifier")) {
        const auto modifier = Signed(Option(a_step, "modifier"), a_error);
        if (!modifier || !actor->extraList) {
            a_error = modifier ? "the actor has no extra-data list" : a_error;
            return false;
        }
        sim::ActorMagic::SetLeveledModifier(actor, *modifier);
    }
    sim::ActorMagic::SetTemplateCalculable(actor, a_step.options.contains("calculable"));
    return true;
}

bool Template(const MagicLiteral& a_step, std::string& a_error)
{
    RE::TESForm* form = FindForm(a_step.words[0], a_error);
    const auto flags = form ? ParseUnsigned(Option(a_step, "flags"), a_error) : std::nullopt;
    if (!flags) {
        return false;
    }
    if (!RE::TESNPC::MatchesFormType(form->GetFormTypeCode())) {
        a_error = "the form " + HexID(form->formID) + " is no NPC";
        return false;
    }
    sim::ActorMagic::SetTemplateFlags(static_cast<RE::TESNPC*>(form), *flags);
    return true;
}

bool ShowMagic(const MagicLiteral& a_step, std::string& a_error)
{
    RE::Actor* actor = FindActor(a_step.words[0], a_error);
    if (!actor) {
        return false;
    }
    const auto calls = sim::ActorMagic::CallsMade();
    std::size_t given = 0;
    std::size_t taken = 0;
    for (const auto& call : calls.perks) {
        if (call.actor == actor) {
            ++(call.add ? given : taken);
        }
    }
    std::size_t packages = 0;
    for (const auto& call : calls.packages) {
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

constexpr Action kMagicActions[] = {
    {"spell", 1, &AddSpell},
    {"effect", 1,
     [](const MagicLiteral& a_step, std::string& a_error) {
         return PlainForm(a_step, a_error, kMagicEffectType);
     }},
    {"faction", 1,
     [](const MagicLiteral& a_step, std::string& a_error) {
         return PlainForm(a_step, a_error, kFactionType);
     }},
    {"perk", 1,
     [](const MagicLiteral& a_step, std::string& a_error) { return PlainForm(a_step, a_error, kPerkType); }},
    {"active", 1, &SetActive},
    {"rank", 3, &SetRank},
    {"give", 2, &Give},
    {"leveled", 1, &Leveled},
    {"template", 1, &Template},
    {"show", 1, &ShowMagic},
};

// ---- eyes ----

bool AddKeyword(const MagicLiteral& a_step, std::string& a_error)
{
    const auto id = ID(a_step.words[0], a_error);
    if (!id) {
        return false;
    }
    sim::World::Get().AddKeyword(*id, a_step.words[1]);
    return true;
}

bool AddNPC(const MagicLiteral& a_step, std::string& a_error)
{
    const auto id = ID(a_step.words[0], a_error);
    const auto forms = id ? FormList(Option(a_step, "keywords"), a_error) : std::nullopt;
    if (!forms) {
        return false;
    }
    std::vector<RE::BGSKeyword*> keywords;
    for (RE::TESForm* form : *forms) {
        keywords.push_back(static_cast<RE::BGSKeyword*>(form));
    }
    sim::Actors::AddNPC({.form = {.id = *id, .keywords = keywords}});
    return true;
}

bool Node(const MagicLiteral& a_step, std::string& a_error)
{
    RE::Actor* actor = FindActor(a_step.words[0], a_error);
    if (!actor) {
        return false;
    }
    std::uint32_t count = 1;
    if (a_step.options.contains("count")) {
        const auto given = ParseUnsigned(Option(a_step, "count"), a_error);
        if (!given) {
            return false;
        }
        count = *given;
    }
    sim::EyeTracking::SetTargetNode(actor, sim::EyeTracking::AddNode(count));
    return true;
}

bool HeadTrack(const MagicLiteral& a_step, std::string& a_error)
{
    RE::Actor* actor = FindActor(a_step.words[0], a_error);
    if (!actor) {
        return false;
    }
    if (!actor->currentProcess || !actor->currentProcess->high) {
        a_error = "the actor has no AI process with a record at 0x10";
        return false;
    }
    std::uint32_t handle = 0;
    if (a_step.words[1] != "0") {
        RE::TESForm* ref = FindForm(a_step.words[1], a_error);
        if (!ref) {
            return false;
        }
        handle = sim::World::Get().HandleOf(static_cast<RE::TESObjectREFR*>(ref));
    }
    actor->currentProcess->high->headTrackHandle = handle;
    return true;
}

bool Speaking(const MagicLiteral& a_step, std::string& a_error)
{
    RE::Actor* actor = FindActor(a_step.words[0], a_error);
    if (!actor) {
        return false;
    }
    RE::TESForm* keyword = nullptr;
    if (a_step.words[1] != "none" && !(keyword = FindForm(a_step.words[1], a_error))) {
        return false;
    }
    sim::EyeTracking::SetSpeakingArchetype(actor, static_cast<RE::BGSKeyword*>(keyword));
    return true;
}

std::optional<bool> Switch(const std::string& a_word, const char* a_what, std::string& a_error)
{
    if (a_word == "on" || a_word == "off") {
        return a_word == "on";
    }
    a_error = std::string(a_what) + " needs on or off";
    return std::nullopt;
}

bool Controller(const MagicLiteral& a_step, std::string& a_error)
{
    RE::Actor* actor = FindActor(a_step.words[0], a_error);
    const auto on = actor ? Switch(a_step.words[1], "eyes controller", a_error) : std::nullopt;
    if (!on) {
        return false;
    }
    sim::EyeTracking::SetFaceControllerPresent(actor, *on);
    return true;
}

bool PlayerEye(const MagicLiteral& a_step, std::string& a_error)
{
    const auto on = Switch(a_step.words[0], "eyes playereye", a_error);
    if (!on) {
        return false;
    }
    sim::EyeTracking::SetPlayerEyePresent(*on);
    return true;
}

bool DontLoop(const MagicLiteral& a_step, std::string& a_error)
{
    const auto forms = FormList(a_step.words[0], a_error);
    if (!forms) {
        return false;
    }
    sim::FormLists::AddFormList({.id = kDontLoopEmotionsList}, *forms);
    return true;
}

bool ShowEyes(const MagicLiteral& a_step, std::string& a_error)
{
    RE::Actor* actor = FindActor(a_step.words[0], a_error);
    if (!actor) {
        return false;
    }
    const RE::NiNode* target = sim::EyeTracking::EyeTarget(actor);
    std::string text = "none";
    if (target && target == sim::EyeTracking::PlayerEyeNode()) {
        text = "the player's eyes";
    } else if (target) {
        text = "a node counted " + std::to_string(sim::EyeTracking::NodeCount(target)) + " (destroyed " +
               std::to_string(sim::EyeTracking::Destroyed(target)) + "x)";
    }
    std::printf("eyes | 0x%X looks at %s, eye tracking %s\n", actor->formID, text.c_str(),
                sim::EyeTracking::EyeTrackingActive(actor) ? "on" : "off");
    return true;
}

constexpr Action kEyesActions[] = {
    {"keyword", 2, &AddKeyword},  {"npc", 1, &AddNPC},        {"node", 1, &Node},
    {"headtrack", 2, &HeadTrack}, {"speaking", 2, &Speaking}, {"controller", 2, &Controller},
    {"playereye", 1, &PlayerEye}, {"dontloop", 1, &DontLoop}, {"show", 1, &ShowEyes},
};

template <std::size_t N>
bool ParseSteps(const std::string& a_rest, std::any& a_parsed, std::string& a_error,
                const Action (&a_actions)[N], const char* a_verb)
{
    const auto words = WordTexts(a_rest, a_error);
    if (!words) {
        return false;
    }
    MagicLiteral step;
    step.action = words->empty() ? std::string() : words->front();
    const Action* action = nullptr;
    for (const auto& row : a_actions) {
        if (row.name == step.action) {
            action = &row;
        }
    }
    if (!action) {
        a_error = std::string(a_verb) + " does not know '" + step.action + "': see --help";
        return false;
    }
    for (std::size_t i = 1; i < words->size(); ++i) {
        const std::string& word = (*words)[i];
        const auto eq = word.find('=');
        if (step.words.size() < action->words) {
            step.words.push_back(word);
        } else {
            step.options[word.substr(0, eq)] = eq == std::string::npos ? std::string() : word.substr(eq + 1);
        }
    }
    if (step.words.size() < action->words) {
        a_error = std::string(a_verb) + " " + step.action + " needs " + std::to_string(action->words) +
                  " word" + (action->words == 1 ? "" : "s") + " before its options";
        return false;
    }
    a_parsed = step;
    return true;
}

template <std::size_t N> bool RunStep(const Step& a_step, std::string& a_error, const Action (&a_actions)[N])
{
    const auto& step = Parsed<MagicLiteral>(a_step);
    for (const auto& row : a_actions) {
        if (row.name == step.action) {
            return row.run(step, a_error);
        }
    }
    return false;
}

} // namespace

bool ParseMagic(const std::string& a_rest, std::any& a_parsed, std::string& a_error)
{
    return ParseSteps(a_rest, a_parsed, a_error, kMagicActions, "magic");
}

bool Magic(GameRun& a_game, const Step& a_step, std::string& a_error)
{
    const bool done = RunStep(a_step, a_error, kMagicActions);
    a_game.PrintNew();
    return done;
}

bool ParseEyes(const std::string& a_rest, std::any& a_parsed, std::string& a_error)
{
    return ParseSteps(a_rest, a_parsed, a_error, kEyesActions, "eyes");
}

bool Eyes(GameRun& a_game, const Step& a_step, std::string& a_error)
{
    const bool done = RunStep(a_step, a_error, kEyesActions);
    a_game.PrintNew();
    return done;
}

} // namespace host::MagicVerbs
