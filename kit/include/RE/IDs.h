#pragma once

// Relocation IDs: every game function, global, virtual table and patch site the plugin or the
// simulated game uses, with one home per class. IDs from 2000000 up are the simulated game's own
// numbers for game functions the plugin reaches by ID but whose real IDs it does not depend on.

#include <array>
#include <cstddef>

#include "REL/Relocation.h"

namespace RE::ID {

namespace MemoryManager {
inline constexpr REL::ID Allocate{2000001};   // void* (std::size_t size, std::size_t alignment)
inline constexpr REL::ID Deallocate{2000002}; // void (void* memory)
} // namespace MemoryManager

namespace BSFixedString {
inline constexpr REL::ID Intern{2000010}; // const char* (const char* text, std::size_t length): pooled copy
// The game's own constructor and release of a pooled string in place:
// void (BSFixedString* out, const char* text, bool flag) and void (BSFixedString* string)
inline constexpr REL::ID Construct{198219};
inline constexpr REL::ID Release{36754};
} // namespace BSFixedString

namespace GameVM {
inline constexpr REL::ID Singleton{878371}; // GameVM**: the script-machine owner
} // namespace GameVM

namespace BSScript::VirtualMachine {
inline constexpr REL::ID Vtable{2000020};
} // namespace BSScript::VirtualMachine

namespace ScriptStartup {
// The game's script start-up; it calls the registration of its script objects at +0x514 (E8 rel32),
// passing the address of the script-machine pointer.
inline constexpr REL::ID Function{169912};
inline constexpr std::ptrdiff_t RegisterCallOffset = 0x514;
// The function called there.
inline constexpr REL::ID RegisterScriptObjects{2000030};
} // namespace ScriptStartup

namespace InputHandler {
// Virtual table whose slot 1 the game calls with the list of collected input events.
inline constexpr REL::ID Vtable{407525};
inline constexpr std::size_t HandleSlot = 1;
} // namespace InputHandler

namespace PlotRoute {
inline constexpr REL::ID TargetFunc{146829};
inline constexpr std::ptrdiff_t TargetFuncCallOffset = 0x1DD;
inline constexpr REL::ID TargetFunc2And3{144717};
inline constexpr std::ptrdiff_t TargetFunc2CallOffset = 0x4CB;
inline constexpr std::ptrdiff_t TargetFunc3CallOffset = 0xCF4;
// The functions called at those sites.
inline constexpr REL::ID TargetFuncCallee{2000101};
inline constexpr REL::ID TargetFunc2Callee{2000102};
inline constexpr REL::ID TargetFunc3Callee{2000103};
// Numbers the game gives for a route's destination reference. The first is a script function:
// float (void* vm, std::uint32_t stackID, TESObjectREFR* const* ref); the others float (TESObjectREFR*).
inline constexpr REL::ID DestinationValueA{168041};
inline constexpr REL::ID DestinationValueB{106688};
inline constexpr REL::ID DestinationValueC{173848};
} // namespace PlotRoute

} // namespace RE::ID

// The game world: forms, references, quest aliases, plugin files and their run-time type information.
namespace RE::ID {

namespace TESForm {
inline constexpr REL::ID LookupByID{86125};     // TESForm* (std::uint32_t formID): null when no form has it
inline constexpr REL::ID FormTypeNames{761416}; // TESForm::FormTypeEntry[]: entry i names form type code i
// const char* (const TESForm*): the game's own name query, or null
inline constexpr REL::ID GetFullName{86218};
} // namespace TESForm

namespace TESPackedFile {
// TESPackedFile* (const std::uint16_t* fileIndex, bool source): the file the form comes from (true) or the
// one that last overrides it (false); null when the game knows none.
inline constexpr REL::ID LookupByFileIndex{1077899};
} // namespace TESPackedFile

namespace TESObjectREFR {
// void (const std::uint32_t& handle, NiPointer<TESObjectREFR>& out): fills out and adds a count, or
// leaves it empty when the handle names no reference.
inline constexpr REL::ID LookupByHandle{72986};
// float (const TESObjectREFR*, const TESObjectREFR*, std::uint64_t 0)
inline constexpr REL::ID GetDistance{106562};
// The game's script function: std::uint8_t (void* vm, std::uint32_t stackID, const TESObjectREFR* const* ref)
inline constexpr REL::ID Is3DLoaded{172492};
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

namespace TESObjectCELL {
// Virtual tables of the game's cell classes.
inline constexpr std::array<REL::ID, 3> KindVtables{REL::ID{387896}, REL::ID{387898}, REL::ID{387900}};
} // namespace TESObjectCELL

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
// Every alias class (reference, location, reference collection), by virtual table.
inline constexpr std::array<REL::ID, 3> KindVtables{BGSRefAlias::Vtable, BGSLocAlias::Vtable,
                                                    BGSRefCollectionAlias::Vtable};
} // namespace BGSBaseAlias

namespace NiPointer {
inline constexpr REL::ID Release{35164}; // void (void* object): gives back one count a counted pointer holds
} // namespace NiPointer

namespace BSReadWriteLock {
inline constexpr REL::ID LockRead{178605};   // void (BSReadWriteLock*)
inline constexpr REL::ID UnlockRead{178609}; // void (BSReadWriteLock*)
} // namespace BSReadWriteLock

namespace ExtraDataList {
// BSExtraData* (const ExtraDataList::Entries* entries, ExtraDataType type): the first entry of the type
inline constexpr REL::ID GetByType{83208};
inline constexpr REL::ID IsQuestItem{83336}; // bool (const ExtraDataList* list): a stack of a quest item
} // namespace ExtraDataList

namespace ProcessLists {
inline constexpr REL::ID Singleton{878338}; // ProcessLists**: null until the game has made them
} // namespace ProcessLists

namespace RTTI {
// void* (void* object, std::int32_t vfDelta, void* fromType, void* toType, std::int32_t isReference)
inline constexpr REL::ID DynamicCast{211916};
// Type descriptors of the classes the kit casts between; the form's and the keyword component's are at the
// game's own IDs.
inline constexpr REL::ID TESForm{786265};
inline constexpr REL::ID TESFullName{2001001};
inline constexpr REL::ID BGSKeywordForm{786246};
inline constexpr REL::ID BGSKeyword{2001003};
inline constexpr REL::ID TESObjectREFR{2001004};
inline constexpr REL::ID Actor{2001005};
inline constexpr REL::ID TESObjectCELL{2001006};
inline constexpr REL::ID BSExtraData{2001007};
inline constexpr REL::ID ExtraTextDisplayData{2001008};
inline constexpr REL::ID TESNPC{2001009};
inline constexpr REL::ID TESActorBaseData{2001010};
inline constexpr REL::ID TESWorldSpace{2001011};
inline constexpr REL::ID TESObjectARMO{2001012};
} // namespace RTTI

} // namespace RE::ID

// Game events: the sources' sink registration. The source getters of the event types are in
// RE/EventSourceIDs.h.
namespace RE::ID {

namespace BSTEventSource {
// void (BSTEventSource<E>* source, BSTEventSink<E>* sink): adds the sink to the source's sinks
inline constexpr REL::ID RegisterSink{34452};
} // namespace BSTEventSource

} // namespace RE::ID

// Input: the events the input handler receives, the input devices and the control map.
namespace RE::ID {

namespace ButtonEvent {
// Virtual tables of the event kinds that carry a button's id code, value and held time, in the order the
// button-event test tries them.
inline constexpr std::array<REL::ID, 3> KindVtables{REL::ID{438499}, REL::ID{438501}, REL::ID{438497}};
} // namespace ButtonEvent

namespace BSInputDeviceManager {
inline constexpr REL::ID Singleton{878418}; // BSInputDeviceManager**: null until the game has made it
} // namespace BSInputDeviceManager

namespace ControlMap {
inline constexpr REL::ID Singleton{878742}; // ControlMap**: null until the game has made it
} // namespace ControlMap

} // namespace RE::ID

// The interface: the UI object with its open menus.
namespace RE::ID {

namespace UI {
inline constexpr REL::ID Singleton{878339};   // UI**: null until the game has made it
inline constexpr REL::ID IsMenuOpen{1870208}; // bool (const UI*, const BSFixedString& menuName)
} // namespace UI

namespace UIMessageQueue {
inline constexpr REL::ID Singleton{878637}; // UIMessageQueue**: null until the game has made it
// void (UIMessageQueue*, const BSFixedString& menuName, std::uint32_t message)
inline constexpr REL::ID AddMessage{187268};
} // namespace UIMessageQueue

namespace ConsoleLog {
inline constexpr REL::ID Singleton{879277}; // ConsoleLog**: null until the game has made it
// void (ConsoleLog*, const char* format, std::va_list arguments): appends the formatted line
inline constexpr REL::ID Print{166358};
} // namespace ConsoleLog

namespace MenuSounds {
// void (std::uint32_t* handle, const char* soundName, const void* soundData, double volume)
inline constexpr REL::ID Play{167344};
inline constexpr REL::ID SoundData{295589}; // the game data the interface's sounds play with
} // namespace MenuSounds

namespace PhotoMode {
// The photo-mode actor list: std::int32_t count at 0x0, at 0x8 the 64-byte entries
inline constexpr REL::ID Actors{1616252};
} // namespace PhotoMode

namespace HUDNotifications {
// The five 5-byte instructions of the game's notification code that show a notification: each a
// function and the offset of the instruction in it, in patching order.
struct Site
{
    REL::ID function;
    std::ptrdiff_t offset;
};
inline constexpr std::array<Site, 5> Sites{{
    {REL::ID{138723}, 0x32},
    {REL::ID{172668}, 0x522},
    {REL::ID{135431}, 0x45A},
    {REL::ID{135431}, 0x3E2},
    {REL::ID{133494}, 0x1A9},
}};
} // namespace HUDNotifications

} // namespace RE::ID

// Settings: the game settings, the INI and INI preference settings, and the interface language.
namespace RE::ID {

namespace GameSettingCollection {
inline constexpr REL::ID Singleton{879099}; // GameSettingCollection**: null until the game has made it
inline constexpr REL::ID GetSetting{88638}; // Setting* (const GameSettingCollection*, const char* name)
} // namespace GameSettingCollection

namespace INISettingCollection {
inline constexpr REL::ID Singleton{885862};     // INISettingCollection**: the INI settings
inline constexpr REL::ID PrefSingleton{885866}; // INISettingCollection**: the INI preference settings
} // namespace INISettingCollection

namespace Language {
// std::int32_t (const char* language): the game's index of an interface language named in its INI
inline constexpr REL::ID GetIndex{211747};
} // namespace Language

} // namespace RE::ID

// Inventories: the items a reference carries, equipping them and moving them between containers.
namespace RE::ID {

namespace BGSObjectInstance {
// void (BGSObjectInstance* out, TESForm* object, TBO_InstanceData* instanceData): fills out and adds a
// count to the instance data
inline constexpr REL::ID Construct{101725};
} // namespace BGSObjectInstance

namespace ActorEquipManager {
inline constexpr REL::ID Singleton{879425}; // ActorEquipManager**: null until the game has made it
// bool (ActorEquipManager*, Actor*, const BGSObjectInstance*, const BGSEquipSlot*, std::uint8_t x5)
inline constexpr REL::ID EquipObject{151991};
// bool (ActorEquipManager*, Actor*, const BGSObjectInstance*, const BGSEquipSlot*, std::uint8_t x4, void*)
inline constexpr REL::ID UnequipObject{152007};
} // namespace ActorEquipManager

namespace InventoryChanges {
// void (std::uint32_t* out, const std::uint32_t& ownerHandle, const TESForm* object): the value a remove
// record carries at 0x18 for that object in the owner's inventory
inline constexpr REL::ID LookupRemoveIndex{87503};
// void (TESObjectREFR* ref, std::uint32_t* droppedHandle, const RemoveItemData* data): removes the items
// the record names; droppedHandle receives the handle of the reference made for them, or stays 0
inline constexpr REL::ID RemoveItem{151198};
} // namespace InventoryChanges

} // namespace RE::ID

// Game switches: god mode and distant level of detail (global AI detection lives in the process lists).
namespace RE::ID {

namespace GodMode {
inline constexpr REL::ID Switch{2242333}; // std::uint8_t: non-zero while god mode is on
} // namespace GodMode

namespace DistantLOD {
inline constexpr REL::ID Singleton{878391}; // DistantLOD**
} // namespace DistantLOD

} // namespace RE::ID

// Objects many areas share: the data handler, the player's cell and worldspace, the player camera.
namespace RE::ID {

namespace TESDataHandler {
inline constexpr REL::ID Singleton{825890}; // TESDataHandler**: null until the game has built it
} // namespace TESDataHandler

namespace TESObjectREFR {
// TESWorldSpace* (const TESObjectREFR*): the worldspace the reference is in, or null
inline constexpr REL::ID GetWorldSpace{106696};
} // namespace TESObjectREFR

namespace PlayerCamera {
inline constexpr REL::ID Singleton{878523}; // PlayerCamera**: null until the game has made it
// bool (const PlayerCamera*, std::uint32_t state): true when the camera is in that state
inline constexpr REL::ID QCameraState{166081};
} // namespace PlayerCamera

} // namespace RE::ID
