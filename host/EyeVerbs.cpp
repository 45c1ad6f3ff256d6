/*
 * Sets up, from scenario actions, what an actor's eyes and head can be aimed at, and prints where
 * the eyes end up. The setting handlers write to the simulation's eye tracking, to form lists or
 * straight into the actor's process record; ShowEyes only reads. Most of them look up an actor by
 * the first ID and stop when there is none, so actors, keywords and references have to be made
 * earlier in the scenario.
 */
#include "EyeVerbs.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "ActionText.h"
#include "RE/A/AIProcess.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSKeyword.h"
#include "RE/FormIDs.h"
#include "RE/H/HighProcessData.h"
#include "RE/N/NiRefObject.h"
#include "RE/T/TESNPC.h"
#include "Scenario.h"
#include "sim/ActorMagic.h"
#include "sim/Actors.h"
#include "sim/EyeTracking.h"
#include "sim/FormLists.h"
#include "sim/World.h"

namespace host::EyeVerbs {
namespace {

// The list's ID comes from the RE headers, so DontLoop makes its list under the same ID that other
// users of that constant look up.
constexpr std::uint32_t kDontLoopEmotionsList = RE::FormID::kDontLoopEmotions;

bool AddKeyword(const ActionText& a_step, std::string&)
{
    const std::uint32_t id = a_step.ids[0];
    sim::World::Get().AddKeyword(id, a_step.words[1]);
    return true;
}

// The keywords have to exist already; when one cannot be found the NPC is not made.
bool AddNPC(const ActionText& a_step, std::string& a_error)
{
    const std::uint32_t id = a_step.ids[0];
    const auto forms = FormsOfList("keywords", a_step.Option("keywords").value_or(""), a_error);
    if (!forms) {
        return false;
    }
    std::vector<RE::BGSKeyword*> keywords;
    for (RE::TESForm* form : *forms) {
        // The list holds plain forms and the cast does not check them, so each ID given must be a
        // keyword's.
        keywords.push_back(static_cast<RE::BGSKeyword*>(form));
    }
    sim::Actors::AddNPC({.form = {.id = id, .keywords = keywords}});
    return true;
}

// The node is made only after the actor and the count are both known, so a failed action leaves no
// node without an owner.
bool Node(const ActionText& a_step, std::string& a_error)
{
    RE::Actor* actor = FindForm<RE::Actor>(a_step.ids[0], "actor", a_error);
    if (!actor) {
        return false;
    }
    // One hold is the default; count=3 makes a node held three times, which ShowEyes reports
    // through the node's count.
    std::uint32_t count = 1;
    if (a_step.options.contains("count")) {
        const auto given = ParseUnsigned(a_step.Option("count").value_or(""), a_error);
        if (!given) {
            return false;
        }
        count = *given;
    }
    sim::EyeTracking::SetTargetNode(actor, sim::EyeTracking::AddNode(count));
    return true;
}

// Writes the handle straight into the actor's process record, so the actor needs a process before
// this action.
bool HeadTrack(const ActionText& a_step, std::string& a_error)
{
    RE::Actor* actor = FindForm<RE::Actor>(a_step.ids[0], "actor", a_error);
    if (!actor) {
        return false;
    }
    // The process is tested before its record is read through it; either one missing ends the
    // action with the same message.
    if (!actor->currentProcess || !actor->currentProcess->high) {
        a_error = "the actor has no AI process with a record at 0x10";
        return false;
    }
    // ID 0 skips the lookup and stores handle 0, which replaces any reference tracked before.
    std::uint32_t handle = 0;
    if (a_step.ids[1] != 0) {
        RE::TESForm* ref = FindAnyForm(a_step.ids[1], a_error);
        if (!ref) {
            return false;
        }
        // The record holds a handle and no pointer, so the reference is turned into one here. The
        // cast relies on the ID naming a reference.
        handle = sim::World::Get().HandleOf(static_cast<RE::TESObjectREFR*>(ref));
    }
    actor->currentProcess->high->headTrackHandle = handle;
    return true;
}

bool Speaking(const ActionText& a_step, std::string& a_error)
{
    RE::Actor* actor = FindForm<RE::Actor>(a_step.ids[0], "actor", a_error);
    if (!actor) {
        return false;
    }
    RE::TESForm* keyword = nullptr;
    // ID 0 leaves keyword null, which takes the archetype away; any other ID that finds nothing
    // ends the action and leaves the old archetype in place.
    if (a_step.ids[1] != 0 && !(keyword = FindAnyForm(a_step.ids[1], a_error))) {
        return false;
    }
    sim::EyeTracking::SetSpeakingArchetype(actor, static_cast<RE::BGSKeyword*>(keyword));
    return true;
}

bool Controller(const ActionText& a_step, std::string& a_error)
{
    RE::Actor* actor = FindForm<RE::Actor>(a_step.ids[0], "actor", a_error);
    // The optional is empty only when the actor was not found, so the one test below covers that
    // failure. Every word but "on" means off.
    const auto on = actor ? std::optional<bool>(a_step.words[1] == "on") : std::nullopt;
    if (!on) {
        return false;
    }
    sim::EyeTracking::SetFaceControllerPresent(actor, *on);
    return true;
}

// Concerns the player alone, so it takes no actor; every word but "on" means off.
bool PlayerEye(const ActionText& a_step, std::string&)
{
    const auto on = std::optional<bool>(a_step.words[0] == "on");
    if (!on) {
        return false;
    }
    sim::EyeTracking::SetPlayerEyePresent(*on);
    return true;
}

// The list is made only when all its IDs were read, and in the order given.
bool DontLoop(const ActionText& a_step, std::string& a_error)
{
    const auto forms = FormsOfList("dontloop", a_step.words[0], a_error);
    if (!forms) {
        return false;
    }
    sim::FormLists::AddFormList({.id = kDontLoopEmotionsList}, *forms);
    return true;
}

bool ShowEyes(const ActionText& a_step, std::string& a_error)
{
    RE::Actor* actor = FindForm<RE::Actor>(a_step.ids[0], "actor", a_error);
    if (!actor) {
        return false;
    }
    // A null target is a normal answer and prints as "none".
    const RE::NiNode* target = sim::EyeTracking::EyeTarget(actor);
    std::string text = "none";
    // Testing target first keeps a null target from matching a player-eye node that is null as
    // well.
    if (target && target == sim::EyeTracking::PlayerEyeNode()) {
        text = "the player's eyes";
    } else if (target) {
        // Shows the node's count and how often it was destroyed, so a scenario's output reveals a
        // hold that was never given back or was released too often.
        text = "a node counted " + std::to_string(sim::EyeTracking::NodeCount(target)) + " (destroyed " +
               std::to_string(sim::EyeTracking::Destroyed(target)) + "x)";
    }
    std::printf("eyes | 0x%X looks at %s, eye tracking %s\n", actor->formID, text.c_str(),
                sim::EyeTracking::EyeTrackingActive(actor) ? "on" : "off");
    return true;
}

// clang-format off
const ActionRule kRules[] = {
    {"keyword", {"ID", "EDITORID"}, {}, AddKeyword, "a keyword of that editor ID"},
    {"npc", {"ID"}, {"keywords=ID,..."}, AddNPC, "an NPC carrying those keywords"},
    {"node", {"ACTOR"}, {"count=N"}, Node,
     "the node the game gives for the actor as an eye target, held N times by its scene, 1 unless given"},
    {"headtrack", {"ACTOR", "REF|0"}, {}, HeadTrack, "the reference the actor's head tracks"},
    {"speaking", {"ACTOR", "KEYWORD|none"}, {}, Speaking, "its speaking archetype"},
    {"controller", {"ACTOR", "on|off"}, {}, Controller, "whether the game has a face controller for it"},
    {"playereye", {"on|off"}, {}, PlayerEye, "off: the player-eye object's variable holds null"},
    {"dontloop", {"ID,..."}, {}, DontLoop, "the game's form list 0x61E37, 0 for a null entry"},
    {"show", {"ACTOR"}, {}, ShowEyes, "prints: eyes | ID looks at WHAT, eye tracking on|off"},
};
// clang-format on

} // namespace

// The rows have static lifetime, so the span stays valid after the call.
std::span<const ActionRule> Actions()
{
    return kRules;
}

} // namespace host::EyeVerbs
