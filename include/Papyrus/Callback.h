#pragma once

// The leading parameters every native's callback shares: the script machine, the calling stack's ID and
// the tag of a global native (no object it is called on), before the native's own arguments.

#include <variant>

#include "RE/B/BSScript/IVirtualMachine.h"

namespace Velmirante {

using VM = RE::BSScript::IVirtualMachine;
using StaticTag = std::monostate;

} // namespace Velmirante
