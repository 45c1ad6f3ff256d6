#pragma once

// Natives on game switches: god mode, global AI detection and distant level of detail.

#include <cstdint>
#include <variant>

#include "RE/B/BSScript/IVirtualMachine.h"

namespace Velmirante {

using VM = RE::BSScript::IVirtualMachine;
using StaticTag = std::monostate;

bool IsInGodMode(VM&, std::uint32_t a_stackID, StaticTag);
bool IsGlobalAIDetectionOn_Velmirante(VM&, std::uint32_t a_stackID, StaticTag);
bool EnableDistantLOD(VM&, std::uint32_t a_stackID, StaticTag, bool a_enable);

} // namespace Velmirante
