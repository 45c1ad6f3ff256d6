#pragma once

// The player's camera and its state query.

#include <cstddef>
#include <cstdint>

#include "RE/IDs/Cache.h"
#include "RE/IDs/World.h"
#include "RE/Layout.h"
#include "REL/Relocation.h"

namespace RE {

class TESCameraState;

class PlayerCamera
{
public:
    static constexpr std::uint32_t kFirstPerson = 0;

    // Null until the game has made it.
    static PlayerCamera* GetSingleton() { return *ID::Global<ID::PlayerCamera::Singleton>(); }

    // The game's query: true when the camera is in the state.
    bool QCameraState(std::uint32_t a_state) const { return ID::PlayerCamera::QCameraState(this, a_state); }

    // members
    std::uint8_t pad00[0x10];     // 00
    TESCameraState* currentState; // 10: null when the camera has none
};
RE_ASSERT_OFFSET(PlayerCamera, currentState, 0x10);

} // namespace RE
