/*
 * Reads the god mode and AI detection switches and sets the distant detail switch.
 */
#include "Helpers/Switches.h"

#include <cstdint>

#include "RE/D/DistantLOD.h"
#include "RE/IDs.h"
#include "RE/P/ProcessLists.h"
#include "REL/Relocation.h"

bool IsGodModeOn()
{
    return *RE::ID::GodMode::Switch.get() != 0;
}

bool IsGlobalAIDetectionOn()
{
    const auto* lists = RE::ProcessLists::GetSingleton();
    return lists && lists->runDetection != 0;
}

bool SetDistantLOD(bool a_enable)
{
    auto* lod = RE::DistantLOD::GetSingleton();
    if (!lod) {
        return false;
    }
    // The field means disabled, so enabling stores 0. The result is false also when the field
    // already had the wanted value.
    const std::uint8_t wanted = a_enable ? 0 : 1;
    if (lod->disabled == wanted) {
        return false;
    }
    lod->disabled = wanted;
    return true;
}
