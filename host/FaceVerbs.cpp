/*
 * Gives actors the face data that other code reads and reports the appearance calls made to the
 * simulated game. Give builds the chain from an actor's process to its face-morph block, and
 * Archetype needs that block, so it has to follow a Give with the full chain. SkinTone works on
 * the actor's NPC form and needs no chain. Calls only prints what has been recorded.
 */
#include "FaceVerbs.h"

#include <cstdio>
#include <vector>

#include "ActionText.h"
#include "RE/A/Actor.h"
#include "RE/F/FaceMorphData.h"
#include "RE/T/TESNPC.h"
#include "Scenario.h"
#include "sim/Actors.h"
#include "sim/Faces.h"
#include "sim/ScriptMachine.h"

namespace host::FaceVerbs {
namespace {

using Call = sim::Faces::AppearanceCall;

// A shorter chain lets a scenario stop at each link on the way to the face-morph block: chain=2
// ends after the second link, and with the default of 4 the block is reached.
bool Give(const ActionText& a_text, std::string& a_error)
{
    auto* actor = FindForm<RE::Actor>(a_text.ids[0], "actor", a_error);
    if (!actor) {
        return false;
    }
    std::uint32_t chain = 4;
    if (const auto text = a_text.Option("chain")) {
        // The parser's own message goes into this local and is dropped, so bad text and a number
        // above 4 give the same error.
        std::string error;
        const auto value = ParseUnsigned(*text, error);
        if (!value || *value > 4) {
            a_error = "chain= needs a number of links from 0 to 4";
            return false;
        }
        chain = *value;
    }
    sim::Actors::GiveProcess(actor, {.faceChain = static_cast<int>(chain)});
    return true;
}

// The actor of the first word, with a face-morph block.
RE::Actor* FacedActor(const ActionText& a_text, std::string& a_error)
{
    // Null covers both an unknown actor and one without the block; only the second sets its
    // message here, so the lookup's message survives.
    auto* actor = FindForm<RE::Actor>(a_text.ids[0], "actor", a_error);
    if (actor && !sim::Faces::MorphBlock(actor)) {
        a_error = "actor " + HexID(a_text.ids[0]) + " has no face-morph block (face give gives it one)";
        return nullptr;
    }
    return actor;
}

// "none" is passed on as no value, so an archetype cannot be given that word as its name.
bool Archetype(const ActionText& a_text, std::string& a_error)
{
    RE::Actor* actor = FacedActor(a_text, a_error);
    if (!actor) {
        return false;
    }
    const std::string& name = a_text.words[1];
    sim::Faces::SetArchetype(actor, name == "none" ? std::nullopt : std::optional(name));
    return true;
}

// Makes the form only once its weights were read. Without weights= an empty list is passed on.
bool Expression(const ActionText& a_text, std::string& a_error)
{
    std::vector<float> weights;
    if (const auto text = a_text.Option("weights")) {
        const auto parsed = ParseFloatList("weights", *text, a_error);
        if (!parsed) {
            return false;
        }
        // The limit comes from kMorphCount while the message spells out 101, so the two have to be
        // changed together.
        if (parsed->size() > RE::FaceMorphData::kMorphCount) {
            a_error = "weights= holds at most 101 weights";
            return false;
        }
        weights = *parsed;
    }
    sim::FormData data{
        .id = a_text.ids[0], .editorID = a_text.Option("editor"), .fullName = a_text.Option("name")};
    sim::Faces::AddExpression(data, weights);
    return true;
}

// Writes the byte into the base form, so every actor that shares this NPC form gets the new tone.
bool SkinTone(const ActionText& a_text, std::string& a_error)
{
    auto* actor = FindForm<RE::Actor>(a_text.ids[0], "actor", a_error);
    if (!actor) {
        return false;
    }
    RE::TESForm* base = actor->data_objectReference;
    // The type code is checked before the cast below, as an actor's base is held as a plain form;
    // a null base is caught first.
    if (!base || !RE::TESNPC::MatchesFormType(base->formTypeCode)) {
        a_error = "actor " + HexID(a_text.ids[0]) + " has no NPC form as its base";
        return false;
    }
    // The field is one byte: 255 fits, while 256 would be cut down to 0 by the cast.
    if (a_text.ids[1] > 0xFF) {
        a_error = "face skintone needs an INDEX from 0 to 255";
        return false;
    }
    static_cast<RE::TESNPC*>(base)->skinTone = static_cast<std::uint8_t>(a_text.ids[1]);
    return true;
}

// Prints one line for each recorded call in the order it comes, then the total, so with no calls
// the output is "0 appearance calls".
bool Calls(const ActionText&, std::string&)
{
    const auto calls = sim::Faces::AppearanceCalls();
    for (const auto& call : calls) {
        const std::string actor = sim::ToString(sim::Value::Form(call.actor));
        // Each kind prints only the fields that belong to it; a kind without a case here would be
        // missing from the lines but still counted in the total.
        switch (call.kind) {
        case Call::Kind::kUpdate:
            std::printf("face | update appearance of %s: param02 %s, flags %u, race %s\n", actor.c_str(),
                        call.param02 ? "true" : "false", call.flags, call.race ? "true" : "false");
            break;
        case Call::Kind::kChargen:
            std::printf("face | update chargen appearance of %s\n", actor.c_str());
            break;
        case Call::Kind::kSkinTone:
            std::printf("face | set skin tone of %s to %u\n", actor.c_str(), call.index);
            break;
        }
    }
    std::printf("face | %zu appearance call%s\n", calls.size(), calls.size() == 1 ? "" : "s");
    return true;
}

// clang-format off
const ActionRule kRules[] = {
    {"give", {"ACTOR"}, {"chain=N"}, Give,
     "the actor gets a new AI process whose face chain has N links (default 4: up to the face-morph block, every "
     "weight 0.0; 0: no middle-high record, 1 to 3: the chain ends after the middle-high record, its face data or "
     "its animation data)"},
    {"archetype", {"ACTOR", "NAME"}, {}, Archetype,
     "the face-animation archetype name of the actor's face-morph block; none: a fixed string holding nothing"},
    {"expression", {"ID"}, {"weights=F,...", "editor=TEXT", "name=TEXT"}, Expression,
     "a facial-expression data form (type 0xD7) with the weights of slots 0 onwards (the rest 0.0)"},
    {"skintone", {"ACTOR", "INDEX"}, {}, SkinTone,
     "the skin-tone byte of the actor's NPC form holds INDEX (0 to 255), without the game's skin-tone call"},
    {"calls", {}, {}, Calls,
     "prints each appearance call the game was asked to make: face | update appearance of [Form 00000014]: "
     "param02 false, flags 0, race false; face | update chargen appearance of ...; face | set skin tone of ... "
     "to 8"},
};
// clang-format on

} // namespace

// The table outlives every caller, so the span may be kept.
std::span<const ActionRule> Actions()
{
    return kRules;
}

} // namespace host::FaceVerbs
