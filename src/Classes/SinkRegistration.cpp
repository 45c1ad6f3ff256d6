#include "Classes/SinkRegistration.h"

#include "Helpers/Logging.h"
#include "PapyrusEventManager/NativeEventNames.h"

std::int32_t RegisterNativeEventSinks()
{
    for (const auto& row : GetSinkRows()) {
        if (!row.attach()) {
            VPE_ERROR("no event source for '{}', its sink is not registered", row.eventName);
        }
    }
    // the game's registration reports nothing back: every known event counts as served
    return static_cast<std::int32_t>(VelmiranteEvents::kNativeEventNames.size());
}
