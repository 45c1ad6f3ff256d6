#pragma once

// The native that plays an interface sound.

#include <cstdint>
#include <string>

#include "Papyrus/Callback.h"

namespace Velmirante {

void PlayMenuSound(VM&, std::uint32_t a_stackID, StaticTag, std::string a_soundName);

} // namespace Velmirante
