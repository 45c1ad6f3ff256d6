#pragma once

// Natives on the player camera's state and on photo mode.

#include <cstdint>
#include <vector>

#include "Papyrus/Callback.h"
#include "RE/A/Actor.h"

namespace Velmirante {

// Whether the player camera is in the state; false without a camera.
bool IsInFirstPerson(VM&, std::uint32_t a_stackID, StaticTag);
bool IsInAutoVanityMode(VM&, std::uint32_t a_stackID, StaticTag);
bool IsInIronSightsCam(VM&, std::uint32_t a_stackID, StaticTag);
bool IsInFlightCam(VM&, std::uint32_t a_stackID, StaticTag);
bool IsInShipFarTravelCam(VM&, std::uint32_t a_stackID, StaticTag);
bool IsInShipActionCam(VM&, std::uint32_t a_stackID, StaticTag);
bool IsInShipTargetingCam(VM&, std::uint32_t a_stackID, StaticTag);
bool IsInShipCombatOrbitCam(VM&, std::uint32_t a_stackID, StaticTag);
bool IsInPhotoMode(VM&, std::uint32_t a_stackID, StaticTag);
bool IsInThirdPerson(VM&, std::uint32_t a_stackID, StaticTag);

// The actors photo mode shows, in its list's order, while the photo-mode menu is open.
std::vector<RE::Actor*> GetPhotoModeActors(VM&, std::uint32_t a_stackID, StaticTag);

} // namespace Velmirante
