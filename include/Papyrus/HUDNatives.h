#pragma once

// The native that switches the game's HUD notifications off and on by patching its code.

#include <cstdint>

#include "Papyrus/Callback.h"

namespace Velmirante {

// true: the five notification sites hold no-operation bytes; false: the bytes found there at the first
// call. False when a write fails (the sites before it are written, those after it untouched).
bool SuppressHUDNotifications_Velmirante(VM&, std::uint32_t a_stackID, StaticTag, bool a_suppress);

} // namespace Velmirante
