#pragma once

// An actor's face: the morph weights of its face-morph block by slot and by name, facial-expression
// data forms, the morph-map file, appearance rebuilds and skin tone, and the keyword list that the
// face-animation archetype is looked up in. Every object is borrowed from the game for the call.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace RE {
class Actor;
class BGSFacialExpressionData;
class BGSKeyword;
class FaceMorphData;
class TESForm;
} // namespace RE

// One morph slot: its name for output, and the lower-cased name scripts address it by ("" for the
// slot that cannot be addressed by name).
struct MorphName
{
    std::string_view display;
    std::string_view lookup;
};

inline constexpr std::size_t kMorphSlotCount = 101;
// The slot that has no lookup name; whole-face operations leave it alone.
inline constexpr std::size_t kUnnamedMorphSlot = 41;

// The game's morph slots in slot order (its names, typos included).
extern const std::array<MorphName, kMorphSlotCount> MorphNames;

// The actor's face-morph block (0x228 -> 0x08 -> 0x210 -> 0x20 -> 0x180); null when any link is null.
RE::FaceMorphData* GetFaceMorphData(const RE::Actor* a_actor);

// The slot whose lookup name equals the name lower-cased (A to Z only); nothing for "" or no match.
std::optional<std::size_t> FindMorphSlot(std::string a_name);
// 0.0 to 1.0 pass; a NaN passes (it fails neither ordered comparison).
bool IsAcceptedMorphWeight(float a_weight) noexcept;
// Writes the weight into the actor's slot of that name; false for a null actor, an empty or unknown
// name, a weight out of range or an actor without a face-morph block.
bool SetMorphValueByName(RE::Actor* a_actor, std::string a_name, float a_weight);

// The 100 weights of the named slots in slot order (slot 41 left out), from the weight array.
std::vector<float> NamedMorphWeights(const float* a_weights);
// Copies the 100 named slots between weight arrays; slot 41 of the destination keeps its value.
void CopyNamedMorphWeights(const float* a_from, float* a_to) noexcept;

// The form as a facial-expression data form (its type byte at 0x2E is 0xD7); null for none or any
// other form.
RE::BGSFacialExpressionData* AsFacialExpressionData(RE::TESForm* a_form) noexcept;

// One line of a morph map: a display name of MorphNames (constant text) and the slot's weight.
struct MorphMapEntry
{
    std::string_view name;
    float weight;
};
// The 101 slots of the actor's block with their display names, slot 41 included, in place of the list's
// entries (its storage is reused); false (the list untouched) for a null actor or list or an actor
// without a face-morph block.
bool BuildMorphMap(const RE::Actor* a_actor, std::vector<MorphMapEntry>* a_out);
// Appends the actor's morph map to "MorphMap_<form ID>_<timestamp>.txt" in the game folder; true when
// the file was opened and every line and the close worked.
bool ExportMorphMap(RE::Actor* a_actor);

// The game's appearance rebuilds; true once the game was asked (false for a null actor). Each traces
// its arguments while bDebugLogging is on.
bool UpdateAppearance(RE::Actor* a_actor, bool a_param02, std::uint32_t a_flags, bool a_bRace);
bool UpdateChargenAppearance(RE::Actor* a_actor);
// Indexes 0 to 8 are handed to the game; a larger one is refused.
bool SetSkinTone(RE::Actor* a_actor, std::uint8_t a_index);

// The non-null keyword forms of the data handler's keyword array in array order; with a plugin file
// name only those whose last overriding file has that name (any letter case). Empty without a data
// handler.
std::vector<RE::BGSKeyword*> GetAllKeywords(std::string a_pluginName);

// The keyword that GetAllKeywords without a plugin name lists first among those whose editor ID equals
// the lower-cased name in any letter case, found by walking the keyword array in place; null for none.
RE::BGSKeyword* FindKeywordByEditorID(std::string_view a_lowered);
