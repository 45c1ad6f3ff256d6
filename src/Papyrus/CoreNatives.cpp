/*
 * Reports the versions of SFSE, the game and this plugin to scripts, and lets them switch logging.
 * Each integer form is derived from the matching version text.
 */
#include "Papyrus/CoreNatives.h"

#include "Helpers/AddressConversion.h"
#include "Helpers/Globals.h"
#include "Helpers/Logging.h"
#include "Helpers/Versions.h"

namespace Velmirante {

std::string GetSFSEVersionAsString(VM&, std::uint32_t, StaticTag)
{
    return GetVersionText(SFSEVersion);
}

std::int32_t GetSFSEVersionAsInt(VM&, std::uint32_t, StaticTag)
{
    return GetVersionDigitsAsInt(GetVersionText(SFSEVersion));
}

std::string GetStarfieldVersionAsString(VM&, std::uint32_t, StaticTag)
{
    return GetVersionText(StarfieldVersion);
}

std::int32_t GetStarfieldVersionAsInt(VM&, std::uint32_t, StaticTag)
{
    return GetVersionDigitsAsInt(GetVersionText(StarfieldVersion));
}

std::int32_t GetVelmirantePapyrusExtenderVersion(VM&, std::uint32_t, StaticTag)
{
    return GetVersionDigitsAsInt(kPluginVersionText);
}

void EnableLogging_Velmirante(VM&, std::uint32_t, StaticTag, bool a_on)
{
    // A request that matches the current state takes neither branch, so it changes nothing and
    // logs nothing.
    if (bLogging != 0 && !a_on) {
        // Logged before the flag is cleared, while the other branch logs after setting it, so both
        // messages are issued with logging on.
        VPE_INFO("logging was requested to be turned off");
        bLogging = 0;
    } else if (bLogging == 0 && a_on) {
        bLogging = 1;
        VPE_INFO("logging was requested to be turned on");
    }
}

bool ConvertAddressFromFileToRelocationID(VM&, std::uint32_t, StaticTag, std::string a_path)
{
    return ::ConvertAddressFromFileToRelocationID(std::move(a_path));
}

} // namespace Velmirante
