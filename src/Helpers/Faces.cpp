/*
 * Reads, sets and exports the face morph weights of an actor, asks the game to refresh appearance
 * or skin tone, and looks up keywords. The weights live in a block owned by the game, reached
 * through the actor's process, and a slot number means the same in that block as in the MorphNames
 * table. Setting by name goes from name to slot to weight, while the export copies all the slots
 * into a list first and then writes that list as text. The keyword searches stand apart and walk
 * the data handler's array.
 */
#include "Helpers/Faces.h"

#include <cstdio>
#include <iterator>
#include <span>

#include <fmt/format.h>

#include "Helpers/FormText.h"
#include "Helpers/Logging.h"
#include "Helpers/Names.h"
#include "Helpers/Strings.h"
#include "OS/OS.h"
#include "RE/A/AIProcess.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSFacialExpressionData.h"
#include "RE/B/BGSKeyword.h"
#include "RE/F/FaceGenAnimationData.h"
#include "RE/F/FaceMorphData.h"
#include "RE/IDs.h"
#include "RE/M/MiddleHighProcessData.h"
#include "RE/P/ProcessFaceData.h"
#include "RE/T/TESDataHandler.h"

namespace {

// The highest index accepted; 0 is the lowest, as the type is unsigned.
constexpr std::uint8_t kHighestSkinTone = 8;

// Slots 0 to 40 and 42 to 100, each as a run of the weight array.
constexpr std::size_t kFirstRun = kUnnamedMorphSlot;
constexpr std::size_t kSecondRunStart = kUnnamedMorphSlot + 1;

// The weight as "%f" writes it: six digits after the point.
// The weight as "%f" writes it, appended to a_out.
void AppendFixedText(std::string& a_out, float a_weight)
{
    char text[64];
    // The return value is the length the full text needs, or negative on failure, so both are
    // tested before the buffer is used. A weight of 0.5 gives "0.500000".
    const int size = std::snprintf(text, sizeof(text), "%f", static_cast<double>(a_weight));
    if (size > 0 && static_cast<std::size_t>(size) < sizeof(text)) {
        a_out.append(text, static_cast<std::size_t>(size));
    } else {
        fmt::format_to(std::back_inserter(a_out), "{:f}", a_weight);
    }
}

} // namespace

// The position of a row is its index in the weight array, so rows must not be moved, added or
// dropped on their own. The first text is shown in the export and the second, all lower case, is
// what a name search compares with. The row at 41 has an empty second text and so cannot be found
// by name.
const std::array<MorphName, kMorphSlotCount> MorphNames{{
    {"browLowererL", "browlowererl"},
    {"browLowererR", "browlowererr"},
    {"cheekPuffL", "cheekpuffl"},
    {"cheekPuffR", "cheekpuffr"},
    {"cheekRaiseL", "cheekraisel"},
    {"cheekRaiseR", "cheekraiser"},
    {"cheekSuckL", "cheeksuckl"},
    {"cheekSuckR", "cheeksuckr"},
    {"chinRaise", "chinraise"},
    {"chinRaiseUpperlipTweak", "chinraiseupperliptweak"},
    {"c_eyeDown_eyeClosedL", "c_eyedown_eyeclosedl"},
    {"c_eyeDown_eyeClosedR", "c_eyedown_eyeclosedr"},
    {"c_eyeLeft_eyeClosedL", "c_eyeleft_eyeclosedl"},
    {"c_eyeLeft_eyeClosedR", "c_eyeleft_eyeclosedr"},
    {"c_eyeRight_eyeClosedL", "c_eyeright_eyeclosedl"},
    {"c_eyeRight_eyeClosedR", "c_eyeright_eyeclosedr"},
    {"c_eyeUp_eyeClosedL", "c_eyeup_eyeclosedl"},
    {"c_eyeUp_eyeClosedR", "c_eyeup_eyeclosedr"},
    {"c_eyesClosed50L", "c_eyesclosed50l"},
    {"c_eyesClosed50R", "c_eyesclosed50r"},
    {"c_JawDrop", "c_jawdrop"},
    {"c_squintL_cheekRaiserL", "c_squintl_cheekraiserl"},
    {"c_squintR_cheekRaiserR", "c_squintr_cheekraiserr"},
    {"dimplerL", "dimplerl"},
    {"dimplerR", "dimplerr"},
    {"eyeClosedL", "eyeclosedl"},
    {"eyeClosedR", "eyeclosedr"},
    {"eyeDown", "eyedown"},
    {"eyeLeft", "eyeleft"},
    {"eyeOpenL", "eyeopenl"},
    {"eyeOpenR", "eyeopenr"},
    {"eyeRight", "eyeright"},
    {"eyeUp", "eyeup"},
    {"innerBrowRaiseL", "innerbrowraisel"},
    {"innerBrowRaiseR", "innerbrowraiser"},
    {"jawClench", "jawclench"},
    {"jawLeft", "jawleft"},
    {"jawOpen", "jawopen"},
    {"jawRight", "jawright"},
    {"jawThrust", "jawthrust"},
    {"lidTightenerL", "lidtightenerl"},
    {"lifTightenerR", ""},
    {"lipCornerDepressL", "lipcornerdepressl"},
    {"lipCornerDepressR", "lipcornerdepressr"},
    {"lipCornerInL", "lipcornerinl"},
    {"lipCornerInR", "lipcornerinr"},
    {"lipCornerPullL", "lipcornerpulll"},
    {"lipCornerPullR", "lipcornerpullr"},
    {"lipPress", "lippress"},
    {"lipPucker", "lippucker"},
    {"lipStretchL", "lipstretchl"},
    {"lipStretchR", "lipstretchr"},
    {"lipTighten", "liptighten"},
    {"lipZipperL", "lipzipperl"},
    {"lipZipperR", "lipzipperr"},
    {"lowerLipDepressL", "lowerlipdepressl"},
    {"lowerLipDepressR", "lowerlipdepressr"},
    {"lowerLipFunnel", "lowerlipfunnel"},
    {"lowerLipPuff", "lowerlippuff"},
    {"lowerLipSuck", "lowerlipsuck"},
    {"lowerLipThickness", "lowerlipthickness"},
    {"lowerLipUpL", "lowerlipupl"},
    {"lowerLipUpR", "lowerlipupr"},
    {"nasolabialFurrowL", "nasolabialfurrowl"},
    {"nasolabialFurrowR", "nasolabialfurrowr"},
    {"neckFlexL", "neckflexl"},
    {"neckFlexR", "neckflexr"},
    {"noseDepressor", "nosedepressor"},
    {"noseWrinkleL", "nosewrinklel"},
    {"noseWrinkleR", "nosewrinkler"},
    {"nostrilCompressor", "nostrilcompressor"},
    {"nostrilDilator", "nostrildilator"},
    {"outerBrowRaiseL", "outerbrowraisel"},
    {"outerBrowRaiseR", "outerbrowraiser"},
    {"sharpLipPullL", "sharplippulll"},
    {"sharpLipPullR", "sharplippullr"},
    {"squintL", "squintl"},
    {"squintR", "squintr"},
    {"swallow", "swallow"},
    {"upperLipDownL", "upperlipdownl"},
    {"upperLipDownR", "upperlipdownr"},
    {"upperLipFunnel", "upperlipfunnel"},
    {"upperLipPuff", "upperlippuff"},
    {"upperLipRaiseL", "upperlipraisel"},
    {"upperLipRaiseR", "upperlipraiser"},
    {"upperLipSuck", "upperlipsuck"},
    {"upperLipThickness", "upperlipthickness"},
    {"tongueCurlDown", "tonguecurldown"},
    {"tongueCurlUp", "tonguecurlup"},
    {"tongueDown", "tonguedown"},
    {"tongueUp", "tongueup"},
    {"tongueIn", "tonguein"},
    {"tongueOut", "tongueout"},
    {"tongueLeft", "tongueleft"},
    {"tongueRight", "tongueright"},
    {"tongueThick", "tonguethick"},
    {"tongueThinner", "tonguethinner"},
    {"LookDown", "lookdown"},
    {"LookUp", "lookup"},
    {"LookRight", "lookright"},
    {"LookLeft", "lookleft"},
}};

// Follows process, middle-high record, face data and animation data in turn, and gives null as
// soon as one is missing. The result points into the game's own data, so a write through it
// changes the actor's live weights.
RE::FaceMorphData* GetFaceMorphData(const RE::Actor* a_actor)
{
    if (!a_actor || !a_actor->currentProcess) {
        return nullptr;
    }
    const RE::MiddleHighProcessData* middleHigh = a_actor->currentProcess->middleHigh;
    if (!middleHigh || !middleHigh->faceData) {
        return nullptr;
    }
    const RE::FaceGenAnimationData* animation = middleHigh->faceData->animationData;
    return animation ? animation->morphData : nullptr;
}

// Ignores case by lowering the name and comparing it with the lower-case column: "JawOpen" becomes
// "jawopen" and gives slot 37. An empty or unknown name gives no slot.
std::optional<std::size_t> FindMorphSlot(std::string a_name)
{
    if (a_name.empty()) {
        return std::nullopt;
    }
    const std::string lower = ToLowerCopy(std::move(a_name));
    for (std::size_t slot = 0; slot < MorphNames.size(); ++slot) {
        if (!MorphNames[slot].lookup.empty() && MorphNames[slot].lookup == lower) {
            return slot;
        }
    }
    return std::nullopt;
}

// Both ends, 0 and 1, are accepted. The test is written as two negated comparisons, and since a
// comparison with NaN is false, NaN is accepted as well.
bool IsAcceptedMorphWeight(float a_weight) noexcept
{
    return !(a_weight < 0.0f) && !(a_weight > 1.0f);
}

// Changes one weight and nothing else. Each check comes before the store, so a false result means
// that the block was not touched.
bool SetMorphValueByName(RE::Actor* a_actor, std::string a_name, float a_weight)
{
    if (!a_actor || a_name.empty() || !IsAcceptedMorphWeight(a_weight)) {
        return false;
    }
    RE::FaceMorphData* block = GetFaceMorphData(a_actor);
    if (!block) {
        return false;
    }
    const auto slot = FindMorphSlot(std::move(a_name));
    if (!slot) {
        return false;
    }
    // The slot comes from a search of the table, so it is always below kMorphSlotCount.
    block->weights[*slot] = a_weight;
    return true;
}

// The result has no gap where the unnamed slot was, so indexes after it shift down by one: element
// 40 is slot 40, but element 41 is slot 42. The input must hold kMorphSlotCount weights.
std::vector<float> NamedMorphWeights(const float* a_weights)
{
    std::vector<float> out(a_weights, a_weights + kFirstRun);
    out.insert(out.end(), a_weights + kSecondRunStart, a_weights + kMorphSlotCount);
    return out;
}

// The unnamed slot of the target keeps its own value. Both arrays use full slot numbering, unlike
// the packed list of NamedMorphWeights.
void CopyNamedMorphWeights(const float* a_from, float* a_to) noexcept
{
    // element by element, so a copy of a block onto itself is well defined
    for (std::size_t slot = 0; slot < kMorphSlotCount; ++slot) {
        if (slot != kUnnamedMorphSlot) {
            a_to[slot] = a_from[slot];
        }
    }
}

// The type code decides, and only a match is cast; null or a form of another kind gives null.
RE::BGSFacialExpressionData* AsFacialExpressionData(RE::TESForm* a_form) noexcept
{
    return a_form && a_form->formTypeCode == static_cast<std::uint8_t>(RE::FormType::kFXPD)
               ? static_cast<RE::BGSFacialExpressionData*>(a_form)
               : nullptr;
}

// Lists all the slots, the unnamed one included, so an entry's index equals its slot number.
bool BuildMorphMap(const RE::Actor* a_actor, std::vector<MorphMapEntry>* a_out)
{
    if (!a_actor || !a_out) {
        return false;
    }
    const RE::FaceMorphData* block = GetFaceMorphData(a_actor);
    if (!block) {
        return false;
    }
    // Cleared only after the checks, so a failed call leaves the caller's list as it was.
    a_out->clear();
    a_out->reserve(kMorphSlotCount);
    for (std::size_t slot = 0; slot < kMorphSlotCount; ++slot) {
        a_out->push_back({MorphNames[slot].display, block->weights[slot]});
    }
    return true;
}

namespace {

// The most storage the morph map's line buffer keeps from map to map.
constexpr std::size_t kKeptLineStorage = 64 * 1024;

} // namespace

// Writes a heading with the actor's name and form ID, then one line per slot, to a text file named
// after the form ID and a timestamp.
bool ExportMorphMap(RE::Actor* a_actor)
{
    if (!a_actor) {
        return false;
    }
    // the map's entries, in a list of the thread that keeps its storage from map to map
    thread_local std::vector<MorphMapEntry> entries;
    // When the build fails, the list may still hold the entries of an earlier actor, so the result
    // is tested before the list is used.
    if (!BuildMorphMap(a_actor, &entries) || entries.empty()) {
        return false;
    }
    const std::string formID = GetFormIDAsHex(a_actor);
    // the name is built on the stack
    fmt::memory_buffer name;
    fmt::format_to(fmt::appender(name), "MorphMap_{}_{}.txt", formID, Timestamp(true).view());
    OS::TextFile file(std::string_view(name.data(), name.size()));
    if (!file.IsOpen()) {
        VPE_ERROR("std::ofstream error: !log.is_open()");
        return false;
    }
    // each line is formatted into the one buffer of the thread, which keeps its storage from line to line
    // and from map to map
    thread_local std::string line;
    // The assignment replaces whatever the last export on this thread left in the buffer.
    line = "Morph Map   --->   '";
    AppendEscapedLogText(line, GetReferenceNameView(a_actor));
    line += "'  (";
    line += formID;
    line += ')';
    file.WriteLine(line);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        line.clear();
        // Together with the weight added next, slot 37 at 0.5 reads "(37)   jawOpen = 0.500000".
        fmt::format_to(std::back_inserter(line), "({})   {} = ", i, entries[i].name);
        AppendFixedText(line, entries[i].weight);
        file.WriteLine(line);
    }
    if (line.capacity() > kKeptLineStorage) {
        // a huge name's line is not kept
        std::string().swap(line);
    }
    // Closing is part of the result, so an export whose close reports failure is not reported as
    // done.
    return file.Close();
}

// The flags go to the game unchanged and unchecked. True means that the call was made, not that
// the game altered anything.
bool UpdateAppearance(RE::Actor* a_actor, bool a_param02, std::uint32_t a_flags, bool a_bRace)
{
    if (!a_actor) {
        return false;
    }
    VPE_TRACE("result --> complete | params: theActor {}, param02 [{}], flags [{}], bRace [{}]",
              GetFormAsString(a_actor), a_param02 ? 1 : 0, a_flags, a_bRace ? 1 : 0);
    RE::ID::Actor::UpdateAppearance(a_actor, a_param02, a_flags, a_bRace);
    return true;
}

// As with UpdateAppearance, only a null actor gives false.
bool UpdateChargenAppearance(RE::Actor* a_actor)
{
    if (!a_actor) {
        return false;
    }
    VPE_TRACE("result --> complete | params: theActor {}", GetFormAsString(a_actor));
    RE::ID::Actor::UpdateChargenAppearance(a_actor);
    return true;
}

bool SetSkinTone(RE::Actor* a_actor, std::uint8_t a_index)
{
    // Indexes 0 to 8 pass; 9 and above are refused before the game is called.
    if (!a_actor || a_index > kHighestSkinTone) {
        return false;
    }
    VPE_TRACE("result --> complete | params: theActor {}, skinToneIndex [{}]", GetFormAsString(a_actor),
              a_index);
    RE::ID::Actor::SetSkinTone(a_actor, a_index);
    return true;
}

namespace {

// The data handler's keyword array, entries null or not; empty without a data handler.
std::span<RE::TESForm*> KeywordArray()
{
    const RE::TESDataHandler* handler = RE::TESDataHandler::GetSingleton();
    return handler ? handler->GetFormArray(static_cast<std::uint8_t>(RE::FormType::kKYWD))
                   : std::span<RE::TESForm*>();
}

} // namespace

// An empty plugin name means no filter and returns each keyword; otherwise only those accepted by
// the plugin filter are returned. The order is that of the data handler's array.
std::vector<RE::BGSKeyword*> GetAllKeywords(std::string a_pluginName)
{
    std::vector<RE::BGSKeyword*> keywords;
    if (a_pluginName.empty()) {
        // every entry but a none one is kept: one allocation for the list
        keywords.reserve(KeywordArray().size());
        for (RE::TESForm* form : KeywordArray()) {
            if (form) {
                // The cast has no type check of its own: it relies on the array being the one
                // requested for the keyword form type.
                keywords.push_back(static_cast<RE::BGSKeyword*>(form));
            }
        }
        return keywords;
    }
    // Lowered once before the walk rather than for each form.
    const std::string wanted = ToLowerCopy(std::move(a_pluginName));
    // the file name read in place, once per file: an empty one never matches
    LastOverriderPluginNameFilter fromPlugin(wanted);
    for (RE::TESForm* form : KeywordArray()) {
        if (form && fromPlugin(form)) {
            keywords.push_back(static_cast<RE::BGSKeyword*>(form));
        }
    }
    return keywords;
}

// Returns the first match in array order, or null when there is none. The text is passed to the
// comparison as given; no lowering is done here.
RE::BGSKeyword* FindKeywordByEditorID(std::string_view a_lowered)
{
    for (RE::TESForm* form : KeywordArray()) {
        if (form && EditorIDEquals(form, a_lowered)) {
            return static_cast<RE::BGSKeyword*>(form);
        }
    }
    return nullptr;
}
