#pragma once

// The native that plays an interface sound.

#include <cstdint>
#include <string>
#include <variant>

#include "RE/B/BSScript/IVirtualMachine.h"

namespace Velmirante {

using VM = RE::BSScript::IVirtualMachine;
using StaticTag = std::monostate;

void PlayMenuSound(VM&, std::uint32_t a_stackID, StaticTag, std::string a_soundName);

} // namespace Velmirante
