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

std::string Hex(std::uint32_t a_id)
{
    char text[16];
    std::snprintf(text, sizeof(text), "0x%X", a_id);
    return text;
}

bool Give(const ActionText& a_text, std::string& a_error)
{
    auto* actor = FindForm<RE::Actor>(a_text.ids[0], "actor", a_error);
    if (!actor) {
        return false;
    }
    std::uint32_t chain = 4;
    if (const auto text = a_text.Option("chain")) {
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
    auto* actor = FindForm<RE::Actor>(a_text.ids[0], "actor", a_error);
    if (actor && !sim::Faces::MorphBlock(actor)) {
        a_error = "actor " + Hex(a_text.ids[0]) + " has no face-morph block (face give gives it one)";
        return nullptr;
    }
    return actor;
}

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

bool Expression(const ActionText& a_text, std::string& a_error)
{
    std::vector<float> weights;
    if (const auto text = a_text.Option("weights")) {
        const auto parsed = ParseFloatList("weights", *text, a_error);
        if (!parsed) {
            return false;
        }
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

bool SkinTone(const ActionText& a_text, std::string& a_error)
{
    auto* actor = FindForm<RE::Actor>(a_text.ids[0], "actor", a_error);
    if (!actor) {
        return false;
    }
    RE::TESForm* base = actor->data_objectReference;
    if (!base || !RE::TESNPC::MatchesFormType(base->formTypeCode)) {
        a_error = "actor " + Hex(a_text.ids[0]) + " has no NPC form as its base";
        return false;
    }
    if (a_text.ids[1] > 0xFF) {
        a_error = "face skintone needs an INDEX from 0 to 255";
        return false;
    }
    static_cast<RE::TESNPC*>(base)->skinTone = static_cast<std::uint8_t>(a_text.ids[1]);
    return true;
}

bool Calls(const ActionText&, std::string&)
{
    const auto calls = sim::Faces::AppearanceCalls();
    for (const auto& call : calls) {
        const std::string actor = sim::ToString(sim::Value::Form(call.actor));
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
    {"give", {"ACTOR"}, {"chain="}, Give},
    {"archetype", {"ACTOR", "NAME"}, {}, Archetype},
    {"expression", {"ID"}, {"weights=", "editor=", "name="}, Expression},
    {"skintone", {"ACTOR", "INDEX"}, {}, SkinTone},
    {"calls", {}, {}, Calls},
};
// clang-format on

} // namespace

bool ParseFace(const std::string& a_rest, std::any& a_parsed, std::string& a_error)
{
    auto parsed = ParseAction("face", a_rest, kRules, a_error);
    if (!parsed) {
        return false;
    }
    a_parsed = std::move(*parsed);
    return true;
}

} // namespace host::FaceVerbs
