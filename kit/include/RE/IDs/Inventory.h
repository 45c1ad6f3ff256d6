#pragma once

// Inventories: the items a reference carries, equipping them and moving them between containers.

#include <cstdint>

#include "REL/Function.h"

namespace RE {
class Actor;
class ActorEquipManager;
class BGSEquipSlot;
class BGSObjectInstance;
class TBO_InstanceData;
class TESForm;
class TESObjectREFR;
struct RemoveItemData;
} // namespace RE

namespace RE::ID {

namespace BGSObjectInstance {
// Fills out and adds a count to the instance data.
inline constexpr REL::FunctionID<void(RE::BGSObjectInstance* out, RE::TESForm* object,
                                      RE::TBO_InstanceData* instanceData)>
    Construct{101725};
} // namespace BGSObjectInstance

namespace ActorEquipManager {
// Null until the game has made it.
inline constexpr REL::DataID<RE::ActorEquipManager*> Singleton{879425};
inline constexpr REL::FunctionID<bool(RE::ActorEquipManager* manager, RE::Actor* actor,
                                      const RE::BGSObjectInstance* instance, const RE::BGSEquipSlot* slot,
                                      std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t)>
    EquipObject{151991};
inline constexpr REL::FunctionID<bool(RE::ActorEquipManager* manager, RE::Actor* actor,
                                      const RE::BGSObjectInstance* instance, const RE::BGSEquipSlot* slot,
                                      std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, void*)>
    UnequipObject{152007};
} // namespace ActorEquipManager

namespace InventoryChanges {
// The value a remove record carries at 0x18 for that object in the owner's inventory.
inline constexpr REL::FunctionID<void(std::uint32_t* out, const std::uint32_t& ownerHandle,
                                      const RE::TESForm* object)>
    LookupRemoveIndex{87503};
// Removes the items the record names; droppedHandle receives the handle of the reference made for them,
// or stays 0.
inline constexpr REL::FunctionID<void(RE::TESObjectREFR* ref, std::uint32_t* droppedHandle,
                                      const RE::RemoveItemData* data)>
    RemoveItem{151198};
} // namespace InventoryChanges

} // namespace RE::ID
