#pragma once

// Natives on the player's ship.

#include <cstdint>
#include <variant>

#include "RE/B/BSScript/IVirtualMachine.h"

namespace Velmirante {

using VM = RE::BSScript::IVirtualMachine;
using StaticTag = std::monostate;

// The number of the player camera's current state (0 to 255); 0 without a camera or a current state.
std::int32_t GetVehicleCameraState(VM&, std::uint32_t a_stackID, StaticTag);

} // namespace Velmirante
