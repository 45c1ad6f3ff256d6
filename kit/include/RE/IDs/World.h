#pragma once

// The game world: forms, references, actors, cells, quest aliases, plugin files, extra data and the
// process lists.

#include <array>
#include <cstdint>

#include "REL/Function.h"

namespace RE {
class BGSConditionForm;
class AllFormsMap;
class BGSKeyword;
class BGSRefAlias;
class BSExtraData;
class BSReadWriteLock;
class TESObjectMISC;
namespace BGSMod::Attachment {
class Mod;
}
class DistantLOD;
struct ExtraDataEntries;
class ExtraDataList;
enum class ExtraDataType : std::uint8_t;
struct NearbyCellIDs;
class PlayerCamera;
class PlayerCharacter;
class ProcessLists;
class TES;
class TESDataHandler;
class TESObjectCELL;
class TESWorldSpace;
class TESForm;
class TESObjectREFR;
class TESPackedFile;
template <class T> class NiPointer;
} // namespace RE

namespace RE::ID {

namespace PlayerCharacter {
// Null until the game has made the player.
inline constexpr REL::DataID<RE::PlayerCharacter*> Singleton{865059};
// The cells near the player by form ID, or null.
inline constexpr REL::FunctionID<RE::NearbyCellIDs*(const RE::PlayerCharacter* player)> GetNearbyCellIDs{
    106554};
} // namespace PlayerCharacter

namespace TESForm {
// Null when no form has the ID.
inline constexpr REL::FunctionID<RE::TESForm*(std::uint32_t formID)> LookupByID{86125};
// TESForm::FormTypeEntry[]: entry i names form type code i
inline constexpr REL::ID FormTypeNames{761416};
// The game's own name query: a text, or null.
inline constexpr REL::FunctionID<const char*(const RE::TESForm* form)> GetFullName{86218};
// Null until the game has built the map.
inline constexpr REL::DataID<RE::AllFormsMap*> AllForms{878917};
// The map's lock itself.
inline constexpr REL::DataID<RE::BSReadWriteLock> AllFormsLock{1818328};
} // namespace TESForm

namespace BGSKeyword {
// The game's workshop keywords; either may be null.
inline constexpr REL::DataID<RE::BGSKeyword*> WorkshopItemKeyword{856389};
inline constexpr REL::DataID<RE::BGSKeyword*> WorkshopKeyword{856347};
} // namespace BGSKeyword

namespace BGSMod {
// The mod's loose-mod item, or null.
inline constexpr REL::FunctionID<RE::TESObjectMISC*(const RE::BGSMod::Attachment::Mod* mod)> GetLooseMod{
    101697};
} // namespace BGSMod

namespace TESPackedFile {
// The file the form comes from (source true) or the one that last overrides it (false); null when the
// game knows none.
inline constexpr REL::FunctionID<RE::TESPackedFile*(const std::uint16_t* fileIndex, bool source)>
    LookupByFileIndex{1077899};
} // namespace TESPackedFile

namespace TESObjectREFR {
// Fills out and adds a count, or leaves it empty when the handle names no reference.
inline constexpr REL::FunctionID<void(const std::uint32_t& handle, RE::NiPointer<RE::TESObjectREFR>& out)>
    LookupByHandle{72986};
inline constexpr REL::FunctionID<float(const RE::TESObjectREFR* first, const RE::TESObjectREFR* second,
                                       std::uint64_t zero)>
    GetDistance{106562};
// The game's script function.
inline constexpr REL::FunctionID<std::uint8_t(void* vm, std::uint32_t stackID,
                                              const RE::TESObjectREFR* const* ref)>
    Is3DLoaded{172492};
// True when the reference has the keyword.
inline constexpr REL::FunctionID<bool(const RE::TESObjectREFR* ref, const RE::BGSKeyword* keyword)>
    HasKeyword{80343};
// The name a map marker shows, or null.
inline constexpr REL::FunctionID<const char*(const RE::TESObjectREFR* marker)> GetMapMarkerName{107583};
// The reference linked to this one through the keyword, or null.
inline constexpr REL::FunctionID<RE::TESObjectREFR*(const RE::TESObjectREFR* ref,
                                                    const RE::BGSKeyword* keyword)>
    GetLinkedRef{107578};
// The worldspace the reference is in, or null.
inline constexpr REL::FunctionID<RE::TESWorldSpace*(const RE::TESObjectREFR* ref)> GetWorldSpace{106696};
// Virtual tables of the game's reference classes, in the order the reference-kind test tries them.
inline constexpr std::array<REL::ID, 42> KindVtables{
    REL::ID{423258}, REL::ID{423260}, REL::ID{423262}, REL::ID{423248}, REL::ID{423204}, REL::ID{423206},
    REL::ID{423208}, REL::ID{423256}, REL::ID{423212}, REL::ID{423214}, REL::ID{423216}, REL::ID{423202},
    REL::ID{423220}, REL::ID{423222}, REL::ID{423224}, REL::ID{423210}, REL::ID{423236}, REL::ID{423238},
    REL::ID{423242}, REL::ID{423244}, REL::ID{423246}, REL::ID{423234}, REL::ID{423250}, REL::ID{423252},
    REL::ID{423254}, REL::ID{423240}, REL::ID{423228}, REL::ID{423230}, REL::ID{423232}, REL::ID{423218},
    REL::ID{423278}, REL::ID{423280}, REL::ID{423282}, REL::ID{423226}, REL::ID{423286}, REL::ID{423288},
    REL::ID{423290}, REL::ID{423276}, REL::ID{423292}, REL::ID{423294}, REL::ID{423296}, REL::ID{423284},
};
} // namespace TESObjectREFR

namespace Actor {
// Virtual tables of the game's actor classes, tried by the reference-kind test after the reference ones.
inline constexpr std::array<REL::ID, 26> KindVtables{
    REL::ID{422634}, REL::ID{422636}, REL::ID{422638}, REL::ID{422640}, REL::ID{422642}, REL::ID{422644},
    REL::ID{422646}, REL::ID{422648}, REL::ID{422650}, REL::ID{422652}, REL::ID{422654}, REL::ID{422656},
    REL::ID{422658}, REL::ID{422660}, REL::ID{422680}, REL::ID{422682}, REL::ID{422662}, REL::ID{422664},
    REL::ID{422666}, REL::ID{422668}, REL::ID{422670}, REL::ID{422630}, REL::ID{422632}, REL::ID{422684},
    REL::ID{422686}, REL::ID{422688},
};
} // namespace Actor

namespace BGSRefAlias {
inline constexpr REL::ID Vtable{2007000};
// The reference-alias classes, by virtual table.
inline constexpr std::array<REL::ID, 1> KindVtables{Vtable};
} // namespace BGSRefAlias

namespace BGSLocAlias {
inline constexpr REL::ID Vtable{2007001};
} // namespace BGSLocAlias

namespace BGSRefCollectionAlias {
inline constexpr REL::ID Vtable{2007002};
} // namespace BGSRefCollectionAlias

namespace BGSBaseAlias {
// The game's script function: the reference the alias holds, or null.
inline constexpr REL::FunctionID<RE::TESObjectREFR*(void* vm, std::uint32_t stackID,
                                                    const RE::BGSRefAlias* alias)>
    GetReference{170713};
// Every alias class (reference, location, reference collection), by virtual table.
inline constexpr std::array<REL::ID, 3> KindVtables{BGSRefAlias::Vtable, BGSLocAlias::Vtable,
                                                    BGSRefCollectionAlias::Vtable};
} // namespace BGSBaseAlias

namespace BGSConditionForm {
// The game's evaluation of the form's conditions on the subject (and the target, which may be null):
// non-zero when they hold.
inline constexpr REL::FunctionID<std::int64_t(
    void* vm, std::uint32_t stackID, const RE::BGSConditionForm* form, const RE::TESObjectREFR* subject,
    const RE::TESObjectREFR* target)>
    IsTrue{167706};
} // namespace BGSConditionForm

namespace TES {
// The loaded world around the player; null while the game has none.
inline constexpr REL::DataID<RE::TES*> Singleton{881024};
} // namespace TES

namespace TESObjectCELL {
// True when the cell is loaded.
inline constexpr REL::FunctionID<bool(const RE::TESObjectCELL* cell, bool zero)> IsLoaded{84756};
// Virtual tables of the game's cell classes.
inline constexpr std::array<REL::ID, 3> KindVtables{REL::ID{387896}, REL::ID{387898}, REL::ID{387900}};
} // namespace TESObjectCELL

namespace ExtraDataList {
// The first entry of the type, or null.
inline constexpr REL::FunctionID<RE::BSExtraData*(const RE::ExtraDataEntries* entries,
                                                  RE::ExtraDataType type)>
    GetByType{83208};
// Sets the display name the list's reference shows (adding the entry when it has none).
inline constexpr REL::FunctionID<void(RE::ExtraDataList* list, const char* name)> SetDisplayName{83539};
// A stack of a quest item.
inline constexpr REL::FunctionID<bool(const RE::ExtraDataList* list)> IsQuestItem{83336};
} // namespace ExtraDataList

namespace TESDataHandler {
// Null until the game has built it.
inline constexpr REL::DataID<RE::TESDataHandler*> Singleton{825890};
} // namespace TESDataHandler

namespace PlayerCamera {
// Null until the game has made it.
inline constexpr REL::DataID<RE::PlayerCamera*> Singleton{878523};
// True when the camera is in that state.
inline constexpr REL::FunctionID<bool(const RE::PlayerCamera* camera, std::uint32_t state)> QCameraState{
    166081};
} // namespace PlayerCamera

namespace ProcessLists {
// Null until the game has made them.
inline constexpr REL::DataID<RE::ProcessLists*> Singleton{878338};
} // namespace ProcessLists

// Game switches: god mode and distant level of detail (global AI detection lives in the process lists).
namespace GodMode {
inline constexpr REL::DataID<std::uint8_t> Switch{2242333}; // non-zero while god mode is on
} // namespace GodMode

namespace DistantLOD {
inline constexpr REL::DataID<RE::DistantLOD*> Singleton{878391};
} // namespace DistantLOD

} // namespace RE::ID
