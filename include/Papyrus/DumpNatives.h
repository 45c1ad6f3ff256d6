#pragma once

// The debug dumps that write only to the plugin log: the input devices with the control map, and the
// flag bits of an open menu.

#include <cstdint>
#include <string>

#include "Papyrus/Callback.h"

namespace Velmirante {

void DumpControlMapInfo(VM&, std::uint32_t a_stackID, StaticTag, bool a_logAddresses);
// Logs the bits 0 to 35 of the open menu's flags word between a header and a footer; bits from 32 up
// read 0.
void DumpMenuFlags_Velmirante(VM&, std::uint32_t a_stackID, StaticTag, std::string sMenuName);

} // namespace Velmirante
