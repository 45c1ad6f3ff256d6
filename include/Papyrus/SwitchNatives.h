#pragma once

// Natives on game switches: god mode, global AI detection and distant level of detail.

#include <cstdint>

#include "Papyrus/Callback.h"

namespace Velmirante {

bool IsInGodMode(VM&, std::uint32_t a_stackID, StaticTag);
bool IsGlobalAIDetectionOn_Velmirante(VM&, std::uint32_t a_stackID, StaticTag);
bool EnableDistantLOD(VM&, std::uint32_t a_stackID, StaticTag, bool a_enable);

} // namespace Velmirante
