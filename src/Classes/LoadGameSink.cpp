// The sink of the game's load: scripts hear of the load first, then every registration is dropped, so
// that none outlives the game that was left.

#include "Classes/EventSinks.h"
#include "Helpers/Logging.h"
#include "PapyrusEventManager/VelmiranteEventManager.h"

RE::BSEventNotifyControl
VelmiranteEvent_TESLoadGameEvent::ProcessEvent(const Events::TESLoadGameEvent&,
                                               RE::BSTEventSource<Events::TESLoadGameEvent>*)
{
    auto& manager = VelmiranteEvents::NativeEventManager;
    manager.Dispatch("TESLoadGameEvent", nullptr);
    if (manager.GetEventCount() == 0) {
        return RE::BSEventNotifyControl::kContinue;
    }
    VPE_INFO("dropping all event registrations on TESLoadGameEvent");
    manager.ClearRegistrations();
    return RE::BSEventNotifyControl::kContinue;
}
