#pragma once

// Natives on the player camera's state and on photo mode.

#include <cstdint>
#include <variant>
#include <vector>

#include "RE/A/Actor.h"
#include "RE/B/BSScript/IVirtualMachine.h"

namespace Velmirante {

using VM = RE::BSScript::IVirtualMachine;
using StaticTag = std::monostate;

// The actors photo mode shows, in its list's order, while the photo-mode menu is open.
std::vector<RE::Actor*> GetPhotoModeActors(VM&, std::uint32_t a_stackID, StaticTag);

} // namespace Velmirante
