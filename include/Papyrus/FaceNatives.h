#pragma once

// Natives on actors' faces: morph weights by name and as a whole, facial-expression data forms, the
// morph-map file, appearance rebuilds, skin tone and the face-animation archetype.

#include <cstdint>
#include <string>
#include <vector>

#include "Papyrus/Callback.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSKeyword.h"
#include "RE/T/TESForm.h"

namespace Velmirante {

bool SetMorphValue(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor, std::string a_name,
                   float a_weight);
// -1.0 on failure (as for a slot that holds -1.0).
float GetMorphValue(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor, std::string a_name);
// Writes every pair it can; true only when every pair was written.
bool SetMorphValues(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor,
                    std::vector<std::string> a_names, std::vector<float> a_weights);
// The 100 weights of slots 0 to 40 and 42 to 100; empty without a face-morph block.
std::vector<float> GetMorphValues(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
bool CopyFacialExpression(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_source,
                          RE::Actor* a_destination);
bool ResetFacialExpression(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);

std::vector<float> ReadFacialExpressionDataMorphValues(VM&, std::uint32_t a_stackID, StaticTag,
                                                       RE::TESForm* a_expression);
std::vector<std::string> ReadFacialExpressionDataMorphNames(VM&, std::uint32_t a_stackID, StaticTag,
                                                            RE::TESForm* a_expression);
bool WriteMorphValue(VM&, std::uint32_t a_stackID, StaticTag, RE::TESForm* a_expression, std::string a_name,
                     float a_weight);
float ReadMorphValue(VM&, std::uint32_t a_stackID, StaticTag, RE::TESForm* a_expression, std::string a_name);
bool ApplyFacialExpression(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor,
                           RE::TESForm* a_expression);
bool StoreFacialExpression(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor,
                           RE::TESForm* a_expression);

bool ExportMorphMap(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);

bool UpdateAppearance(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor, std::int32_t a_flags,
                      bool a_bRace);
bool UpdateChargenAppearance(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);
// Only the low 8 bits of the index reach the game's range check.
bool SetSkinTone(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor, std::int32_t a_index);
std::int32_t GetSkinTone(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);

RE::BGSKeyword* GetAnimFaceArchetype(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor);

} // namespace Velmirante
