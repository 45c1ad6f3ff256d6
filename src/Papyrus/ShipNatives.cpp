#include "Papyrus/ShipNatives.h"

#include "RE/P/PlayerCamera.h"
#include "RE/T/TESCameraState.h"

namespace Velmirante {

std::int32_t GetVehicleCameraState(VM&, std::uint32_t, StaticTag)
{
    const RE::PlayerCamera* camera = RE::PlayerCamera::GetSingleton();
    if (!camera || !camera->currentState) {
        return 0;
    }
    return camera->currentState->id;
}

} // namespace Velmirante
