#pragma once

// Natives on the player's ship.

#include <cstdint>
#include <string>

#include "Papyrus/Callback.h"
#include "RE/T/TESObjectREFR.h"

namespace Velmirante {

// The ship HUD's speed, as the digits of its label; -1 with the HUD closed or a label without a number.
std::int32_t GetPlayerSpaceshipCurrentSpeed(VM&, std::uint32_t a_stackID, StaticTag);
// The capacity of weapon group 1, 2 or 3, as the digits of its HUD label; -1 for another group, the HUD
// closed or a label without a number.
std::int32_t GetPlayerSpaceshipWeaponCapacity(VM&, std::uint32_t a_stackID, StaticTag, std::int32_t a_group);
// The type of weapon group 1, 2 or 3, as the letters of its HUD label; "" for another group or the HUD
// closed.
std::string GetPlayerSpaceshipWeaponType(VM&, std::uint32_t a_stackID, StaticTag, std::int32_t a_group);
// The star map's fuel range and consumption; -1.0 with the star map closed or a text without a number.
float GetPlayerSpaceshipMaxFuelRange(VM&, std::uint32_t a_stackID, StaticTag);
float GetPlayerSpaceshipFuelConsumption(VM&, std::uint32_t a_stackID, StaticTag);
// True while the ship HUD shows its reverse-flight indicator.
bool IsPlayerSpaceshipFlyingBackward(VM&, std::uint32_t a_stackID, StaticTag);
// The number of the player camera's current state (0 to 255); 0 without a camera or a current state.
std::int32_t GetVehicleCameraState(VM&, std::uint32_t a_stackID, StaticTag);
// True when the reference is on the player's home ship.
bool IsOnPlayerHomeSpaceship(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref);
// The reference in the home ship's pilot seat, through the player-ship quest's pilot-seat alias; none
// without the quest, the alias or a seat.
RE::TESObjectREFR* GetPlayerHomeSpaceshipPilotSeatRef(VM&, std::uint32_t a_stackID, StaticTag);

} // namespace Velmirante
