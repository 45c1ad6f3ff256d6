/*
 * Reads and writes face morph weights, both on live actors and in facial expression forms, and
 * copies them between the two. Names are turned into slots by FindMorphSlot, and the slot then
 * indexes the weights of either side. One slot has no name; the loops here skip it. Other natives
 * refresh an actor's appearance or handle its skin tone and face archetype.
 */
#include "Papyrus/FaceNatives.h"

#include "Helpers/Faces.h"
#include "Helpers/Names.h"
#include "Helpers/Strings.h"
#include "RE/B/BGSFacialExpressionData.h"
#include "RE/F/FaceMorphData.h"
#include "RE/T/TESNPC.h"

namespace Velmirante {
namespace {

// Returned when the morph data or the named slot cannot be found.
constexpr float kNoWeight = -1.0f;
constexpr std::int32_t kNoSkinTone = -1;
constexpr std::uint8_t kHighestSkinTone = 8;

} // namespace

bool SetMorphValue(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor, std::string a_name, float a_weight)
{
    // Input is checked before the name is moved on, so a refused weight never reaches the actor.
    if (!a_actor || a_name.empty() || !IsAcceptedMorphWeight(a_weight)) {
        return false;
    }
    return SetMorphValueByName(a_actor, std::move(a_name), a_weight);
}

float GetMorphValue(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor, std::string a_name)
{
    if (!a_actor || a_name.empty()) {
        return kNoWeight;
    }
    const RE::FaceMorphData* block = GetFaceMorphData(a_actor);
    if (!block) {
        return kNoWeight;
    }
    const auto slot = FindMorphSlot(std::move(a_name));
    return slot ? block->weights[*slot] : kNoWeight;
}

bool SetMorphValues(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor, std::vector<std::string> a_names,
                    std::vector<float> a_weights)
{
    // The arrays are paired by index, so differing lengths are refused before anything is written.
    if (!a_actor || a_names.empty() || a_names.size() != a_weights.size()) {
        return false;
    }
    bool all = true;
    for (std::size_t i = 0; i < a_names.size(); ++i) {
        // The call stands left of && so that it runs even after a failure. If the second of three
        // fails, the third is still tried and the result is false; swapped operands would skip it.
        all = SetMorphValueByName(a_actor, std::move(a_names[i]), a_weights[i]) && all;
    }
    return all;
}

std::vector<float> GetMorphValues(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    const RE::FaceMorphData* block = GetFaceMorphData(a_actor);
    return block ? NamedMorphWeights(block->weights.data()) : std::vector<float>{};
}

bool CopyFacialExpression(VM&, std::uint32_t, StaticTag, RE::Actor* a_source, RE::Actor* a_destination)
{
    const RE::FaceMorphData* from = GetFaceMorphData(a_source);
    RE::FaceMorphData* to = GetFaceMorphData(a_destination);
    // Both ends must have morph data before anything is written, so a failed copy leaves the
    // destination as it was.
    if (!from || !to) {
        return false;
    }
    CopyNamedMorphWeights(from->weights.data(), to->weights.data());
    return true;
}

bool ResetFacialExpression(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    RE::FaceMorphData* block = GetFaceMorphData(a_actor);
    if (!block) {
        return false;
    }
    for (std::size_t slot = 0; slot < kMorphSlotCount; ++slot) {
        // The unnamed slot keeps its value, so a reset clears only weights that scripts can name.
        if (slot != kUnnamedMorphSlot) {
            block->weights[slot] = 0.0f;
        }
    }
    return true;
}

std::vector<float> ReadFacialExpressionDataMorphValues(VM&, std::uint32_t, StaticTag,
                                                       RE::TESForm* a_expression)
{
    const RE::BGSFacialExpressionData* expression = AsFacialExpressionData(a_expression);
    return expression ? NamedMorphWeights(expression->weights.data()) : std::vector<float>{};
}

std::vector<std::string> ReadFacialExpressionDataMorphNames(VM&, std::uint32_t, StaticTag,
                                                            RE::TESForm* a_expression)
{
    std::vector<std::string> names;
    // The names come from a fixed table, not from the form; the form only has to be a facial
    // expression for the list to be given.
    if (!AsFacialExpressionData(a_expression)) {
        return names;
    }
    for (std::size_t slot = 0; slot < kMorphSlotCount; ++slot) {
        if (slot != kUnnamedMorphSlot) {
            // Names follow slot order without the unnamed slot, so those after it move down by
            // one: if slot 5 were unnamed, slot 6 would be entry 5.
            names.emplace_back(MorphNames[slot].display);
        }
    }
    return names;
}

bool WriteMorphValue(VM&, std::uint32_t, StaticTag, RE::TESForm* a_expression, std::string a_name,
                     float a_weight)
{
    RE::BGSFacialExpressionData* expression = AsFacialExpressionData(a_expression);
    if (!expression || a_name.empty() || !IsAcceptedMorphWeight(a_weight)) {
        return false;
    }
    const auto slot = FindMorphSlot(std::move(a_name));
    if (!slot) {
        return false;
    }
    // Changes the expression form itself, so reading the same name from it afterwards gives the
    // new weight.
    expression->weights[*slot] = a_weight;
    return true;
}

float ReadMorphValue(VM&, std::uint32_t, StaticTag, RE::TESForm* a_expression, std::string a_name)
{
    const RE::BGSFacialExpressionData* expression = AsFacialExpressionData(a_expression);
    if (!expression) {
        return kNoWeight;
    }
    const auto slot = FindMorphSlot(std::move(a_name));
    return slot ? expression->weights[*slot] : kNoWeight;
}

bool ApplyFacialExpression(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor, RE::TESForm* a_expression)
{
    const RE::BGSFacialExpressionData* expression = AsFacialExpressionData(a_expression);
    if (!expression) {
        return false;
    }
    RE::FaceMorphData* block = GetFaceMorphData(a_actor);
    if (!block) {
        return false;
    }
    // Copies from form to actor; StoreFacialExpression makes the same copy in the other direction.
    CopyNamedMorphWeights(expression->weights.data(), block->weights.data());
    return true;
}

bool StoreFacialExpression(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor, RE::TESForm* a_expression)
{
    RE::BGSFacialExpressionData* expression = AsFacialExpressionData(a_expression);
    if (!expression) {
        return false;
    }
    const RE::FaceMorphData* block = GetFaceMorphData(a_actor);
    if (!block) {
        return false;
    }
    CopyNamedMorphWeights(block->weights.data(), expression->weights.data());
    return true;
}

bool ExportMorphMap(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    return ::ExportMorphMap(a_actor);
}

bool UpdateAppearance(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor, std::int32_t a_flags, bool a_bRace)
{
    // The second argument is fixed to false and out of a script's reach. The flags keep their bit
    // pattern, so -1 is passed as 0xFFFFFFFF.
    return ::UpdateAppearance(a_actor, false, static_cast<std::uint32_t>(a_flags), a_bRace);
}

bool UpdateChargenAppearance(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    return ::UpdateChargenAppearance(a_actor);
}

bool SetSkinTone(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor, std::int32_t a_index)
{
    // Only the low byte is passed on: 3 stays 3, 258 becomes 2 and -1 becomes 255.
    return ::SetSkinTone(a_actor, static_cast<std::uint8_t>(static_cast<std::uint32_t>(a_index) & 0xFF));
}

std::int32_t GetSkinTone(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    const RE::TESForm* base = a_actor ? a_actor->data_objectReference : nullptr;
    // This type test is what permits the unchecked static_cast to TESNPC below.
    if (!base || !RE::TESNPC::MatchesFormType(base->formTypeCode)) {
        return kNoSkinTone;
    }
    const auto* npc = static_cast<const RE::TESNPC*>(base);
    // Tones 0 to 8 are returned as stored; a stored 9 or more is reported as -1.
    return npc->skinTone <= kHighestSkinTone ? npc->skinTone : kNoSkinTone;
}

RE::BGSKeyword* GetAnimFaceArchetype(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    const RE::FaceMorphData* block = GetFaceMorphData(a_actor);
    // An empty archetype name gives none at once, without a search through the keywords.
    if (!block || block->archetypeName.empty()) {
        return nullptr;
    }
    // the keyword list walked in place: the first whose editor ID equals the name in any letter case
    return FindKeywordByEditorID(ToLowerCopy(block->archetypeName.c_str()));
}

} // namespace Velmirante
