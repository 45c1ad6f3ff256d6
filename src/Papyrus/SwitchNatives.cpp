/*
 * Forwards script calls to the helper functions that read or set the game's switches, and returns
 * their results unchanged.
 */
#include "Papyrus/SwitchNatives.h"

#include "Helpers/Switches.h"

namespace Velmirante {

bool IsInGodMode(VM&, std::uint32_t, StaticTag)
{
    return IsGodModeOn();
}

bool IsGlobalAIDetectionOn_Velmirante(VM&, std::uint32_t, StaticTag)
{
    // The leading :: picks the helper from the global namespace.
    return ::IsGlobalAIDetectionOn();
}

bool EnableDistantLOD(VM&, std::uint32_t, StaticTag, bool a_enable)
{
    return SetDistantLOD(a_enable);
}

} // namespace Velmirante
