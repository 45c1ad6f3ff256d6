#include "ActorVerbs.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "GameRun.h"
#include "RE/A/Actor.h"
#include "RE/T/TESNPC.h"
#include "sim/ActorLists.h"
#include "sim/ActorState.h"
#include "sim/Actors.h"
#include "sim/World.h"

namespace host::ActorVerbs {
namespace {

using Condition = sim::ActorState::Condition;
using Activity = sim::ActorState::Activity;

constexpr const char* kUsage =
    "actor needs npc ID [name=TEXT], place ID NPC [name=TEXT] [at=X,Y,Z] [process] [guarded], "
    "high|sorted|crowd [ID,...]|gone, detected|sees|hostile SELF OTHER, teammate|talking ID, slm ID|none, "
    "state ID [OPTIONS...], flashlight on|off or show ID";

struct ActorLiteral
{
    std::string action;
    std::vector<std::uint32_t> ids;             // the action's own IDs
    std::map<std::string, std::string> options; // key=value words and bare flags (value "")
};

// How many IDs each action takes before its options; -1: a list of IDs.
struct ActionShape
{
    const char* name;
    int ids;
};
constexpr ActionShape kActions[] = {
    {"npc", 1},      {"place", 2}, {"high", -1},      {"sorted", -1},  {"crowd", -1},
    {"detected", 2}, {"sees", 2},  {"hostile", 2},    {"teammate", 1}, {"talking", 1},
    {"slm", 1},      {"state", 1}, {"flashlight", 0}, {"show", 1},
};

// The words the state action takes.
constexpr const char* kStateWords[] = {"movement", "state",    "alert",  "perception", "flags",
                                       "knock",    "gun",      "move",   "vehicle",    "jumping",
                                       "pathing",  "floating", "helmet", "light",      "level3d"};

std::optional<float> ParseFloat(const std::string& a_text)
{
    float value = 0.0f;
    const char* end = a_text.data() + a_text.size();
    const auto [at, ec] = std::from_chars(a_text.data(), end, value);
    if (ec != std::errc() || at != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> ParseSwitch(const std::string& a_text)
{
    if (a_text == "on") {
        return true;
    }
    if (a_text == "off") {
        return false;
    }
    return std::nullopt;
}

template <class T> T* Find(std::uint32_t a_id, std::string& a_error)
{
    RE::TESForm* form = sim::World::Get().LookupByID(a_id);
    if (!form) {
        char text[64];
        std::snprintf(text, sizeof(text), "the game has no form 0x%X", a_id);
        a_error = text;
        return nullptr;
    }
    return static_cast<T*>(form);
}

RE::Actor* FindActor(std::uint32_t a_id, std::string& a_error)
{
    RE::TESForm* form = Find<RE::TESForm>(a_id, a_error);
    if (form && !RE::Actor::MatchesFormType(form->GetFormTypeCode())) {
        char text[64];
        std::snprintf(text, sizeof(text), "the form 0x%X is no actor", a_id);
        a_error = text;
        return nullptr;
    }
    return static_cast<RE::Actor*>(form);
}

// The handles of the references the IDs name in order; IDs 0 and 1 stand for the handles 0 and 1.
std::optional<std::vector<std::uint32_t>> Handles(const std::vector<std::uint32_t>& a_ids,
                                                  std::string& a_error)
{
    std::vector<std::uint32_t> handles;
    for (const std::uint32_t id : a_ids) {
        if (id <= 1) {
            handles.push_back(id);
            continue;
        }
        auto* ref = Find<RE::TESObjectREFR>(id, a_error);
        if (!ref) {
            return std::nullopt;
        }
        handles.push_back(sim::World::Get().HandleOf(ref));
    }
    return handles;
}

bool Place(const ActorLiteral& a_actor, std::string& a_error)
{
    auto* npc = Find<RE::TESForm>(a_actor.ids[1], a_error);
    if (!npc) {
        return false;
    }
    sim::ReferenceData data{.id = a_actor.ids[0]};
    const auto& options = a_actor.options;
    if (const auto it = options.find("name"); it != options.end()) {
        data.displayName = it->second;
    }
    if (const auto it = options.find("at"); it != options.end()) {
        float xyz[3]{};
        std::istringstream in(it->second);
        std::string word;
        for (float& v : xyz) {
            const auto value = std::getline(in, word, ',') ? ParseFloat(word) : std::nullopt;
            if (!value) {
                a_error = "actor place at= needs X,Y,Z";
                return false;
            }
            v = *value;
        }
        data.position = {xyz[0], xyz[1], xyz[2]};
    }
    if (options.contains("guarded")) {
        data.guardedData = 1;
    }
    RE::Actor* actor = sim::World::Get().AddActor(npc, data);
    if (options.contains("process")) {
        sim::Actors::GiveProcess(actor);
    }
    std::printf("actor | placed 0x%X\n", a_actor.ids[0]);
    return true;
}

bool List(const ActorLiteral& a_actor, std::string& a_error)
{
    const bool gone = a_actor.options.contains("gone");
    if (a_actor.action == "high") {
        sim::World::Get().SetProcessListsPresent(!gone);
    } else if (a_actor.action == "sorted") {
        sim::ActorLists::SetSortedHighListPresent(!gone);
    } else {
        sim::ActorLists::SetCrowdListPresent(!gone);
    }
    if (gone) {
        return true;
    }
    const auto handles = Handles(a_actor.ids, a_error);
    if (!handles) {
        return false;
    }
    if (a_actor.action == "high") {
        sim::World::Get().SetHighProcessHandles(*handles);
    } else if (a_actor.action == "sorted") {
        sim::ActorLists::SetSortedHighHandles(*handles);
    } else {
        sim::ActorLists::SetCrowdHandles(*handles);
    }
    return true;
}

bool Pair(const ActorLiteral& a_actor, std::string& a_error)
{
    RE::Actor* self = FindActor(a_actor.ids[0], a_error);
    RE::Actor* other = self ? FindActor(a_actor.ids[1], a_error) : nullptr;
    if (!other) {
        return false;
    }
    const bool on = !a_actor.options.contains("off");
    if (a_actor.action == "detected") {
        sim::ActorLists::SetDetected(self, other, on);
    } else if (a_actor.action == "sees") {
        sim::ActorLists::SetLineOfSight(self, other, on);
    } else {
        sim::ActorLists::SetHostile(self, other, on);
    }
    return true;
}

bool SetState(const ActorLiteral& a_actor, std::string& a_error)
{
    RE::Actor* actor = FindActor(a_actor.ids[0], a_error);
    if (!actor) {
        return false;
    }
    sim::ActorState::Words words;
    const std::pair<const char*, std::optional<std::uint32_t>*> wordKeys[] = {
        {"movement", &words.movement},
        {"state", &words.state},
        {"alert", &words.alert},
        {"perception", &words.perception},
        {"flags", &words.flags}};
    const std::pair<const char*, Condition> conditionKeys[] = {{"knock", Condition::kKnockState},
                                                               {"gun", Condition::kGunState},
                                                               {"move", Condition::kMovementState},
                                                               {"vehicle", Condition::kInVehicle}};
    const std::pair<const char*, Activity> activityKeys[] = {
        {"jumping", Activity::kJumping}, {"pathing", Activity::kPathing}, {"floating", Activity::kFloating}};
    const std::pair<const char*, const char*> graphKeys[] = {{"helmet", "bHelmetIsVisible"},
                                                             {"light", "bHelmetLightIsOn"}};
    for (const auto& [key, value] : a_actor.options) {
        for (const auto& [name, word] : wordKeys) {
            if (key == name) {
                const auto bits = ParseUnsigned(value, a_error);
                if (!bits) {
                    return false;
                }
                *word = *bits;
            }
        }
        for (const auto& [name, condition] : conditionKeys) {
            if (key == name) {
                const auto number = value == "none" ? std::nullopt : ParseFloat(value);
                if (value != "none" && !number) {
                    a_error = "actor state " + key + "= needs a number or none";
                    return false;
                }
                sim::ActorState::SetCondition(actor, condition, number);
            }
        }
        for (const auto& [name, activity] : activityKeys) {
            if (key == name) {
                sim::ActorState::SetActivity(actor, activity, value != "off");
            }
        }
        for (const auto& [name, variable] : graphKeys) {
            if (key == name) {
                const auto on = ParseSwitch(value);
                if (!on && value != "none") {
                    a_error = "actor state " + key + "= needs on, off or none";
                    return false;
                }
                sim::ActorState::SetGraphBool(actor, variable, on);
            }
        }
        if (key == "level3d") {
            const auto flags = ParseUnsigned(value, a_error);
            if (!flags || *flags > 0xFFFF || !actor->currentProcess) {
                a_error = "actor state level3d= needs an actor with an AI process and 16-bit flags";
                return false;
            }
            sim::ActorState::SetUpdateFlags(actor->currentProcess, static_cast<std::uint16_t>(*flags));
        }
    }
    sim::ActorState::SetWords(actor, words);
    return true;
}

const char* SwitchText(std::optional<bool> a_value)
{
    return !a_value ? "none" : *a_value ? "on" : "off";
}

bool Show(const ActorLiteral& a_actor, std::string& a_error)
{
    RE::Actor* actor = FindActor(a_actor.ids[0], a_error);
    if (!actor) {
        return false;
    }
    const auto level = sim::ActorState::ProcessLevel(actor);
    std::printf("actor | 0x%X movement 0x%X state 0x%X alert 0x%X perception 0x%X flags 0x%X pathing %s "
                "level %s helmet %s light %s",
                actor->formID, actor->movementFlags, actor->stateFlags, actor->alertFlags,
                actor->perceptionFlags, actor->actorFlags,
                sim::ActorState::HasActivity(actor, Activity::kPathing) ? "on" : "off",
                level ? std::to_string(*level).c_str() : "none",
                SwitchText(sim::ActorState::GraphBool(actor, "bHelmetIsVisible")),
                SwitchText(sim::ActorState::GraphBool(actor, "bHelmetLightIsOn")));
    if (actor->currentProcess) {
        std::printf(" 3d 0x%X", sim::ActorState::UpdateFlags(actor->currentProcess));
    }
    if (actor == sim::World::Get().Player()) {
        std::printf(" collision-off %u flashlight %u", sim::ActorState::PlayerCollisionOff(),
                    sim::ActorState::FlashlightByte());
    }
    std::printf("\n");
    return true;
}

} // namespace

bool ParseActor(const std::string& a_rest, std::any& a_parsed, std::string& a_error)
{
    auto read = WordTexts(a_rest, a_error);
    if (!read) {
        return false;
    }
    std::vector<std::string> words = std::move(*read);
    ActorLiteral actor;
    if (!words.empty()) {
        actor.action = words[0];
        words.erase(words.begin());
    }
    const ActionShape* shape = nullptr;
    for (const auto& action : kActions) {
        if (actor.action == action.name) {
            shape = &action;
        }
    }
    if (!shape) {
        a_error = kUsage;
        return false;
    }
    std::size_t next = 0;
    const auto takeID = [&](const std::string& a_word) {
        const auto id = ParseFormID(a_word, a_error);
        if (id) {
            actor.ids.push_back(*id);
        }
        return id.has_value();
    };
    if (shape->ids < 0) {
        if (!words.empty() && words[0] == "gone") {
            actor.options["gone"];
            next = 1;
        } else if (!words.empty()) {
            std::istringstream list(words[0]);
            for (std::string id; std::getline(list, id, ',');) {
                if (!takeID(id)) {
                    return false;
                }
            }
            next = 1;
        }
    } else {
        for (int i = 0; i < shape->ids; ++i, ++next) {
            if (next >= words.size()) {
                a_error = kUsage;
                return false;
            }
            if (actor.action == "slm" && words[next] == "none") {
                actor.ids.push_back(0);
            } else if (!takeID(words[next])) {
                return false;
            }
        }
    }
    if (actor.action == "flashlight") {
        if (words.size() != 1 || !ParseSwitch(words[0])) {
            a_error = "actor flashlight needs on or off";
            return false;
        }
        actor.options[words[0]];
        next = 1;
    }
    for (; next < words.size(); ++next) {
        const auto eq = words[next].find('=');
        const std::string key = words[next].substr(0, eq);
        if (actor.action == "state" &&
            std::find(std::begin(kStateWords), std::end(kStateWords), key) == std::end(kStateWords)) {
            a_error = "actor state does not know '" + key + "'";
            return false;
        }
        actor.options[key] = eq == std::string::npos ? std::string() : words[next].substr(eq + 1);
    }
    a_parsed = actor;
    return true;
}

bool Actor(GameRun&, const Step& a_step, std::string& a_error)
{
    const auto& actor = Parsed<ActorLiteral>(a_step);
    const std::string& action = actor.action;
    if (action == "npc") {
        std::optional<std::string> name;
        if (const auto it = actor.options.find("name"); it != actor.options.end()) {
            name = it->second;
        }
        sim::Actors::AddNPC({.form = {.id = actor.ids[0], .fullName = name}});
    } else if (action == "place") {
        return Place(actor, a_error);
    } else if (action == "high" || action == "sorted" || action == "crowd") {
        return List(actor, a_error);
    } else if (action == "detected" || action == "sees" || action == "hostile") {
        return Pair(actor, a_error);
    } else if (action == "teammate" || action == "talking") {
        RE::Actor* target = FindActor(actor.ids[0], a_error);
        if (!target) {
            return false;
        }
        const bool on = !actor.options.contains("off");
        action == "teammate" ? sim::ActorLists::SetTeammate(target, on)
                             : sim::ActorLists::SetTalking(target, on);
    } else if (action == "slm") {
        RE::TESForm* target = actor.ids[0] ? Find<RE::TESForm>(actor.ids[0], a_error) : nullptr;
        if (actor.ids[0] && !target) {
            return false;
        }
        sim::ActorLists::SetLastSLMTarget(target);
    } else if (action == "state") {
        return SetState(actor, a_error);
    } else if (action == "flashlight") {
        sim::ActorState::SetFlashlightByte(actor.options.contains("on") ? 1 : 0);
    } else if (action == "show") {
        return Show(actor, a_error);
    }
    return true;
}

} // namespace host::ActorVerbs
