/*
 * These are global script functions: each takes the script machine, the calling stack's ID and an
 * empty tag ahead of its own arguments. Versions come back either as text or as a signed 32-bit
 * number.
 */
#pragma once

// Natives of the plugin core: versions, the logging switch and address conversion.

#include <cstdint>
#include <string>

#include "Papyrus/Callback.h"

namespace Velmirante {

std::string GetSFSEVersionAsString(VM&, std::uint32_t a_stackID, StaticTag);
std::int32_t GetSFSEVersionAsInt(VM&, std::uint32_t a_stackID, StaticTag);
std::string GetStarfieldVersionAsString(VM&, std::uint32_t a_stackID, StaticTag);
std::int32_t GetStarfieldVersionAsInt(VM&, std::uint32_t a_stackID, StaticTag);
std::int32_t GetVelmirantePapyrusExtenderVersion(VM&, std::uint32_t a_stackID, StaticTag);
// Returns nothing, so the calling script gets no result to test.
void EnableLogging_Velmirante(VM&, std::uint32_t a_stackID, StaticTag, bool a_on);
bool ConvertAddressFromFileToRelocationID(VM&, std::uint32_t a_stackID, StaticTag, std::string a_path);

} // namespace Velmirante
