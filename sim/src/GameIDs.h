#pragma once

// The simulated game's own relocation IDs for game functions the plugin never names.

#include <cstddef>

#include "RE/A/Actor.h"
#include "RE/N/NiRefObject.h"
#include "RE/T/TESObjectREFR.h"
#include "REL/Function.h"

namespace sim::ID {

namespace InputHandler {
// The game's function in slot RE::ID::InputHandler::HandleSlot.
inline constexpr REL::ID HandleEvents{2000110};
// Every other slot of the handler's table: stops the game.
inline constexpr REL::FunctionID<void()> UnexpectedSlot{2000111};
inline constexpr std::size_t kSlotCount = 8;
// The handler object the game calls the slot on (data): its first word is the table.
inline constexpr REL::ID Object{2000112};
} // namespace InputHandler

namespace InputEvent {
// The game's function in slot RE::InputEvent::kSlot_QControlName of every event kind.
inline constexpr REL::ID QControlName{2000113};
// Every other slot of an event's table: stops the game.
inline constexpr REL::FunctionID<void()> UnexpectedSlot{2000114};
inline constexpr std::size_t kSlotCount = 8;
// Virtual tables of the kinds that carry no button (the button kinds are RE::ID::ButtonEvent's).
inline constexpr REL::ID MouseMoveVtable{2000115};
inline constexpr REL::ID ThumbstickVtable{2000116};
inline constexpr REL::ID CharacterVtable{2000117};
inline constexpr REL::ID DeviceConnectVtable{2000118};
} // namespace InputEvent

namespace Inventory {
// Slots of every reference's virtual table: RE::TESObjectREFR::kSlot_AddObjectToContainer and
// kSlot_ResetInventory.
inline constexpr REL::FunctionID<decltype(RE::TESObjectREFR::kSlot_AddObjectToContainer)::Signature>
    AddObjectToContainer{2020001};
inline constexpr REL::FunctionID<decltype(RE::TESObjectREFR::kSlot_ResetInventory)::Signature> ResetInventory{
    2020002};
// The virtual table of the world's instance data: slot 0 destroys, slot 1 answers the keyword list.
inline constexpr REL::ID InstanceDataVtable{2020003};
inline constexpr REL::ID DestroyInstanceData{2020004};
inline constexpr REL::ID InstanceKeywords{2020005};
} // namespace Inventory

namespace ActorMagic {
// Slot RE::Actor::kSlot_IsInFaction of every actor's table.
inline constexpr REL::FunctionID<decltype(RE::Actor::kSlot_IsInFaction)::Signature> IsInFaction{2021202};
} // namespace ActorMagic

namespace EyeTracking {
// The virtual table of the world's scene-graph nodes: slot 0 stops the game, slot 1
// (RE::NiRefObject::kSlot_DeleteThis) counts the node's destruction.
inline constexpr REL::ID NodeVtable{2021300};
inline constexpr REL::VirtualSlot<void(RE::NiRefObject*)> kSlot_Unexpected{0};
inline constexpr REL::FunctionID<void(RE::NiRefObject*)> NodeUnexpected{2021301};
inline constexpr REL::FunctionID<void(RE::NiRefObject*)> NodeDeleteThis{2021302};
} // namespace EyeTracking
namespace Persistence {
// The calls of the game's force-persistence function: the check at its patch site (true: the change is
// refused) and the toggle of the reference's own promotion after it.
inline constexpr REL::FunctionID<bool(void* vm, std::uint32_t stackID, RE::TESObjectREFR* ref)> RefusesChange{
    2030001};
inline constexpr REL::FunctionID<void(void* vm, std::uint32_t stackID, RE::TESObjectREFR* ref)>
    ToggleOwnPromotion{2030002};
} // namespace Persistence

} // namespace sim::ID
