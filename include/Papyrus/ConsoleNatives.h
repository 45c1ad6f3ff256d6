#pragma once

// Natives on the game's console: printing a line and clearing what it shows.

#include <cstdint>
#include <string>

#include "Papyrus/Callback.h"

namespace Velmirante {

bool PrintToConsoleLog(VM&, std::uint32_t a_stackID, StaticTag, std::string a_text);
bool ClearConsoleLog(VM&, std::uint32_t a_stackID, StaticTag);

} // namespace Velmirante
