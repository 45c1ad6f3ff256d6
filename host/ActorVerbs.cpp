/*
 * Carries out the scenario actions that make actors and change what the simulated game holds about
 * them. Each row of kRules ties an action name and the shape of its arguments to a handler, and
 * Actions hands the table out. A handler reads its IDs, words and options from the ActionText,
 * looks the forms up, and passes the result on to the sim classes; it returns false when it cannot
 * go on. Handlers that serve several rows tell them apart by the rule's action name, so a renamed
 * row has to be renamed in its handler too. No state is kept here between actions.
 */
#include "ActorVerbs.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <sstream>
#include <vector>

#include "ActionText.h"
#include "RE/A/Actor.h"
#include "RE/T/TESNPC.h"
#include "Scenario.h"
#include "sim/ActorLists.h"
#include "sim/ActorState.h"
#include "sim/Actors.h"
#include "sim/World.h"

namespace host::ActorVerbs {
namespace {

using Condition = sim::ActorState::Condition;
using Activity = sim::ActorState::Activity;

// Takes a number only when it fills the whole text: "1.5" gives 1.5, while "1.5x" gives nothing
// because reading stops at the x. Empty text and a leading space or plus sign give nothing either,
// since from_chars skips none of them.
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

// Gives nothing for every word but the two, "none" among them, so a caller that allows "none" has
// to test for it itself, as SetState does.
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

// The cast is not checked against the form's type, so a_id has to name a form that is a T. Callers
// take null as failure and return with a_error as the lookup left it.
template <class T> T* Find(std::uint32_t a_id, std::string& a_error)
{
    return static_cast<T*>(FindAnyForm(a_id, a_error));
}

RE::Actor* FindActor(std::uint32_t a_id, std::string& a_error)
{
    return FindForm<RE::Actor>(a_id, "actor", a_error);
}

// The handles of the references the IDs name in order; IDs 0 and 1 stand for the handles 0 and 1.
std::optional<std::vector<std::uint32_t>> Handles(const std::vector<std::uint32_t>& a_ids,
                                                  std::string& a_error)
{
    // Order and duplicates are kept, because the result becomes the content of a process list: the
    // IDs 0, 0x14, 1 give 0, the handle of 0x14, 1.
    std::vector<std::uint32_t> handles;
    for (const std::uint32_t id : a_ids) {
        if (id <= 1) {
            handles.push_back(id);
            continue;
        }
        auto* ref = Find<RE::TESObjectREFR>(id, a_error);
        // One ID without a form drops the whole list, so List never sets a shortened one.
        if (!ref) {
            return std::nullopt;
        }
        handles.push_back(sim::World::Get().HandleOf(ref));
    }
    return handles;
}

// The first ID becomes the new actor's own, the second names the NPC form it is made from. All
// options that can fail are read before AddActor, so a bad at= leaves no half-made actor behind.
bool Place(const ActionText& a_actor, std::string& a_error)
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
        // Each turn takes the text up to the next comma. "10,20,30" fills all three; with "10,20"
        // the third getline finds nothing left, and with "10,,30" the empty middle word does not
        // parse, so both end in the error.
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
    // The actor has to exist before it can get a process, which is why this option is handled
    // apart from those that fill data.
    RE::Actor* actor = sim::World::Get().AddActor(npc, data);
    if (options.contains("process")) {
        sim::Actors::GiveProcess(actor);
    }
    std::printf("actor | placed 0x%X\n", a_actor.ids[0]);
    return true;
}

// Serves the high, sorted and crowd rows; the last branch of each chain stands for crowd, so a new
// row using this handler needs a branch of its own in both.
bool List(const ActionText& a_actor, std::string& a_error)
{
    // Whether the list is there at all is a separate setting from what it holds. Any word but
    // "gone" also makes the list present again, so a list can be filled after it was gone.
    const bool gone = a_actor.words[0] == "gone";
    if (a_actor.rule->action == "high") {
        sim::World::Get().SetProcessListsPresent(!gone);
    } else if (a_actor.rule->action == "sorted") {
        sim::ActorLists::SetSortedHighListPresent(!gone);
    } else {
        sim::ActorLists::SetCrowdListPresent(!gone);
    }
    // "gone" is no list of IDs and must not reach the parser below.
    if (gone) {
        return true;
    }
    const auto ids = ParseIDList("the list", a_actor.words[0], a_error);
    // Handles runs only on a parsed list, so one test of handles covers a bad list and an unknown
    // reference alike, with a_error coming from whichever step failed.
    const auto handles = ids ? Handles(*ids, a_error) : std::nullopt;
    if (!handles) {
        return false;
    }
    if (a_actor.rule->action == "high") {
        sim::World::Get().SetHighProcessHandles(*handles);
    } else if (a_actor.rule->action == "sorted") {
        sim::ActorLists::SetSortedHighHandles(*handles);
    } else {
        sim::ActorLists::SetCrowdHandles(*handles);
    }
    return true;
}

// Serves the detected, sees and hostile rows; hostile is the branch without a test. The relation
// has a direction: self is the first ID and goes first into each call, so setting it both ways
// takes two actions.
bool Pair(const ActionText& a_actor, std::string& a_error)
{
    RE::Actor* self = FindActor(a_actor.ids[0], a_error);
    // The second lookup is skipped when the first fails. A null other then stands for either
    // failure, and a_error still tells of the first one.
    RE::Actor* other = self ? FindActor(a_actor.ids[1], a_error) : nullptr;
    if (!other) {
        return false;
    }
    const bool on = !a_actor.options.contains("off");
    if (a_actor.rule->action == "detected") {
        sim::ActorLists::SetDetected(self, other, on);
    } else if (a_actor.rule->action == "sees") {
        sim::ActorLists::SetLineOfSight(self, other, on);
    } else {
        sim::ActorLists::SetHostile(self, other, on);
    }
    return true;
}

// Compares each given option with the tables below and then with level3d. Conditions, activities
// and graph variables take effect as they are met, while the five words are only gathered in the
// loop and written together after it, so a failing option leaves the words unwritten.
bool SetState(const ActionText& a_actor, std::string& a_error)
{
    RE::Actor* actor = FindActor(a_actor.ids[0], a_error);
    if (!actor) {
        return false;
    }
    // A word whose option was not given stays empty here, which keeps it apart from one given as
    // 0.
    sim::ActorState::Words words;
    // The pointers lead into words, so the loop fills the right member without a branch for each
    // name.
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
    // A new option needs an entry in one of these tables and also in the state row of kRules.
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
                // "none" and unreadable text both leave number empty, so value itself has to be
                // tested to tell them apart: gun=none passes an empty number on, gun=2 passes 2.0,
                // and gun=abc is an error.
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
                // The bare option and every value but "off" start the activity.
                sim::ActorState::SetActivity(actor, activity, value != "off");
            }
        }
        for (const auto& [name, variable] : graphKeys) {
            if (key == name) {
                // An empty switch is passed on for "none" alone: helmet=on gives true, helmet=off
                // false, helmet=none no value, and helmet=yes stops with the error.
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
            // flags is tested before it is read, and the limit keeps the cast to 16 bits from
            // dropping anything: 0xFFFF passes, 0x10000 does not. The message set here replaces
            // the parser's, as the missing process is reported by the same text.
            if (!flags || *flags > 0xFFFF || !actor->currentProcess) {
                a_error = "actor state level3d= needs an actor with an AI process and 16-bit flags";
                return false;
            }
            sim::ActorState::SetUpdateFlags(actor->currentProcess, static_cast<std::uint16_t>(*flags));
        }
    }
    // Comes after the loop so that one call carries all the words given.
    sim::ActorState::SetWords(actor, words);
    return true;
}

// Emptiness is tested first, since reading an empty optional is not allowed. The three results are
// the words that the helmet= and light= options take.
const char* SwitchText(std::optional<bool> a_value)
{
    return !a_value ? "none" : *a_value ? "on" : "off";
}

// Builds one line from several printf calls: the fields that every actor has, then those that
// depend on the actor, and the line break last. An added field has to go before that break.
bool Show(const ActionText& a_actor, std::string& a_error)
{
    RE::Actor* actor = FindActor(a_actor.ids[0], a_error);
    if (!actor) {
        return false;
    }
    const auto level = sim::ActorState::ProcessLevel(actor);
    // The string made by to_string lives until the whole printf call is done, so its c_str() can
    // be passed straight in. A level of 0 prints as 0; only a missing one prints "none".
    std::printf("actor | 0x%X movement 0x%X state 0x%X alert 0x%X perception 0x%X flags 0x%X pathing %s "
                "level %s helmet %s light %s",
                actor->formID, actor->movementFlags, actor->stateFlags, actor->alertFlags,
                actor->perceptionFlags, actor->actorFlags,
                sim::ActorState::HasActivity(actor, Activity::kPathing) ? "on" : "off",
                level ? std::to_string(*level).c_str() : "none",
                SwitchText(sim::ActorState::GraphBool(actor, "bHelmetIsVisible")),
                SwitchText(sim::ActorState::GraphBool(actor, "bHelmetLightIsOn")));
    // The 3D-update flags are read through the process, so without one the field is left out and
    // not shown as 0.
    if (actor->currentProcess) {
        std::printf(" 3d 0x%X", sim::ActorState::UpdateFlags(actor->currentProcess));
    }
    // These two values are read without naming an actor, so they are shown only on the player's
    // line.
    if (actor == sim::World::Get().Player()) {
        std::printf(" collision-off %u flashlight %u", sim::ActorState::PlayerCollisionOff(),
                    sim::ActorState::FlashlightByte());
    }
    std::printf("\n");
    return true;
}

// Makes the form without looking anything up, so it cannot fail here. Place needs the NPC form to
// exist, so this action goes before it.
bool Npc(const ActionText& a_actor, std::string&)
{
    sim::Actors::AddNPC({.form = {.id = a_actor.ids[0], .fullName = a_actor.Option("name")}});
    return true;
}

// Serves the teammate and talking rows; any action name but "teammate" counts as talking.
bool Mark(const ActionText& a_actor, std::string& a_error)
{
    RE::Actor* target = FindActor(a_actor.ids[0], a_error);
    if (!target) {
        return false;
    }
    const bool on = !a_actor.Has("off");
    a_actor.rule->action == "teammate" ? sim::ActorLists::SetTeammate(target, on)
                                       : sim::ActorLists::SetTalking(target, on);
    return true;
}

// ID 0 sets a null target without a lookup. Another ID has to name a form; when it does not, the
// action fails and the earlier target stays.
bool LastSLMTarget(const ActionText& a_actor, std::string& a_error)
{
    RE::TESForm* target = a_actor.ids[0] ? Find<RE::TESForm>(a_actor.ids[0], a_error) : nullptr;
    if (a_actor.ids[0] && !target) {
        return false;
    }
    sim::ActorLists::SetLastSLMTarget(target);
    return true;
}

// The value is kept as a byte, 1 for "on" and 0 for any other word; Show prints such a byte as a
// number.
bool Flashlight(const ActionText& a_actor, std::string&)
{
    sim::ActorState::SetFlashlightByte(a_actor.words[0] == "on" ? 1 : 0);
    return true;
}

// One text for the three list rows, as their argument has the same form and meaning.
constexpr const char* kListHelp =
    "the list holds the handles of those references in order, 0 and 1 for the handles "
    "0 and 1; gone: the list's variable holds null";

// clang-format off
const ActionRule kRules[] = {
    {"npc", {"ID"}, {"name=TEXT"}, Npc, "an NPC form"},
    {"place", {"ID", "NPC"}, {"name=TEXT", "at=X,Y,Z", "process", "guarded"}, Place,
     "an actor of the NPC with its display name and position, an AI process and its guarded data set"},
    {"high", {"[ID,...|gone]"}, {}, List, kListHelp},
    {"sorted", {"[ID,...|gone]"}, {}, List, kListHelp},
    {"crowd", {"[ID,...|gone]"}, {}, List, kListHelp},
    {"detected", {"SELF", "OTHER"}, {"off"}, Pair, "SELF is detected by OTHER; off takes it back"},
    {"sees", {"SELF", "OTHER"}, {"off"}, Pair, "SELF has a line of sight to OTHER; off takes it back"},
    {"hostile", {"SELF", "OTHER"}, {"off"}, Pair, "SELF is hostile to OTHER; off takes it back"},
    {"teammate", {"ID"}, {"off"}, Mark, "the actor is the player's teammate; off takes it back"},
    {"talking", {"ID"}, {"off"}, Mark, "the actor is talking; off takes it back"},
    {"slm", {"ID|none"}, {}, LastSLMTarget, "the last SLM target"},
    {"state", {"ID"}, {"movement=N", "state=N", "alert=N", "perception=N", "flags=N", "knock=F|none", "gun=F|none",
                       "move=F|none", "vehicle=F|none", "jumping", "jumping=off", "pathing", "pathing=off",
                       "floating", "floating=off", "helmet=on|off|none", "light=on|off|none", "level3d=N"}, SetState,
     "the words at 0xF8, 0xFC, 0x208, 0x378, 0x37C; what the game's knock state, gun state, movement state and "
     "in-vehicle conditions write, or none; jumping, pathing and floating (=off to stop); the graph variables "
     "bHelmetIsVisible and bHelmetLightIsOn; the AI process's 3D-update flags"},
    {"flashlight", {"on|off"}, {}, Flashlight, "the game's flashlight byte"},
    {"show", {"ID"}, {}, Show,
     "prints: actor | 0xID movement ... flags ... pathing, level, helmet, light, the 3D-update flags and, for the "
     "player, the collision and flashlight bytes"},
};
// clang-format on

} // namespace

// The table lasts as long as the program, so the span and the rows it points to can be kept by the
// caller.
std::span<const ActionRule> Actions()
{
    return kRules;
}

} // namespace host::ActorVerbs
