/*
 * Addresses an inventory by position: a_index picks an entry and, where a function has it, a_stack
 * picks one stack inside that entry. A script reads first to find an index, then hands it to a
 * changing native. An index is a position and not an identity, so it has to be found again once
 * the inventory has changed. The natives concerned with equipping take an Actor, the other
 * inventory natives a TESObjectREFR, which an Actor also is.
 */
#pragma once

// Natives on the items a reference carries, addressed by entry and stack index: reading them, changing
// them (equip, unequip, remove, drop, reset, copy) and dumping an inventory to a text file.

#include <cstdint>
#include <string>
#include <vector>

#include "Papyrus/Callback.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSKeyword.h"
#include "RE/B/BGSMod.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESObjectARMA.h"
#include "RE/T/TESObjectMISC.h"
#include "RE/T/TESObjectREFR.h"

namespace Velmirante {

// Reading.
std::vector<RE::TESForm*> GetInventoryItems(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref,
                                            bool a_keepDuplicates);
// A position in a list of equipped forms is not an entry index: with entries A, B, C and only C
// equipped, C would be at 0 in the list but is entry 2 for UnequipNthItem.
std::vector<RE::TESForm*> GetEquippedInventoryItems(VM&, std::uint32_t a_stackID, StaticTag,
                                                    RE::Actor* a_actor);
std::int32_t GetInventoryItemCount(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref);
std::int32_t GetItemStackCount(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref,
                               std::int32_t a_index);
bool IsNthItemEquipped(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor, std::int32_t a_index);
bool IsNthItemEquipStateLocked(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor,
                               std::int32_t a_index);
std::string GetDisplayNameOfItem(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref,
                                 std::int32_t a_index, std::int32_t a_stack, bool a_useBaseName);
// Takes no stack index despite its name: a_index names the whole entry, and the names come back as
// a list.
std::vector<std::string> GetDisplayNameOfAllItemsInStack(VM&, std::uint32_t a_stackID, StaticTag,
                                                         RE::TESObjectREFR* a_ref, std::int32_t a_index,
                                                         bool a_useBaseName);
std::vector<RE::BGSKeyword*> GetKeywordsOfItem(VM&, std::uint32_t a_stackID, StaticTag,
                                               RE::TESObjectREFR* a_ref, std::int32_t a_index,
                                               std::int32_t a_stack);
std::vector<RE::TESObjectARMA*> GetArmorAddonsOfArmorItem(VM&, std::uint32_t a_stackID, StaticTag,
                                                          RE::TESObjectREFR* a_ref, std::int32_t a_index);
bool IsNthItemQuestItem(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref,
                        std::int32_t a_index, std::int32_t a_stack);
bool DoesInventoryContainQuestItem(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref);
RE::TESObjectREFR* GetNthItemReference(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref,
                                       std::int32_t a_index, std::int32_t a_stack);
// This and IsLooseMod ask about a form itself, with no inventory or index involved, and each takes
// its own form type.
bool IsModCollection(VM&, std::uint32_t a_stackID, StaticTag, RE::BGSMod::Attachment::Mod* a_mod);
bool IsLooseMod(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectMISC* a_misc);

// Changing.
bool EquipNthItem(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor, std::int32_t a_index,
                  bool a_preventRemoval, bool a_silent);
// Has the shape of EquipNthItem, but its first bool concerns equipping, not removal, so a call
// copied from one to the other compiles with a changed meaning.
bool UnequipNthItem(VM&, std::uint32_t a_stackID, StaticTag, RE::Actor* a_actor, std::int32_t a_index,
                    bool a_preventEquip, bool a_silent);
// Neither this nor DropNthItem has a_stack, so the caller picks the entry and the count but not
// which stack gives up the items.
bool RemoveNthItem(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref, std::int32_t a_index,
                   std::int32_t a_count, std::int32_t a_reason, RE::TESObjectREFR* a_destination);
RE::TESObjectREFR* DropNthItem(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref,
                               std::int32_t a_index, std::int32_t a_count);
bool ResetInventory(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref, bool a_first,
                    bool a_second);
// Both references have the same type, so a reversed pair compiles and asks for the copy in the
// other direction.
bool CopyInventoryItems(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_from,
                        RE::TESObjectREFR* a_to, std::vector<std::int32_t> a_formTypes);

// The text dump.
bool PrintInventoryToFile(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref,
                          std::string a_folder, std::string a_fileName);

} // namespace Velmirante
