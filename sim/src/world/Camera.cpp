// The player camera: its current state and the game's state query.

#include <new>

#include "Areas.h"
#include "ModuleImage.h"
#include "ProcessLayout.h"
#include "RE/IDs.h"
#include "RE/P/PlayerCamera.h"
#include "RE/T/TESCameraState.h"
#include "sim/Camera.h"

namespace sim::world {
namespace {

// The player camera; a new game replaces the value whole.
struct CameraArea
{
    RE::PlayerCamera** variable{nullptr};
    RE::PlayerCamera* camera{nullptr};
    RE::TESCameraState* state{nullptr}; // the state object the camera points at when it has one
};
CameraArea g_area;

// A null camera or a camera without a current state answers false for any state asked.
bool QueryCameraState(const RE::PlayerCamera* a_camera, std::uint32_t a_state)
{
    return a_camera && a_camera->currentState && a_camera->currentState->id == a_state;
}

} // namespace

// Only the variable's address is kept here; ResetCamera writes through it, so placing has to come
// first.
void PlaceCamera(ModuleImage& a_image)
{
    g_area.variable = static_cast<RE::PlayerCamera**>(a_image.PlaceGlobal(
        RE::ID::PlayerCamera::Singleton, sizeof(RE::PlayerCamera*), alignof(RE::PlayerCamera*)));
    a_image.PlaceFunction(RE::ID::PlayerCamera::QCameraState, &QueryCameraState);
}

void ResetCamera()
{
    // Keeps the address of the game's variable and drops the pointers of the previous game. With
    // an exhausted heap they stay null, and null is what the variable then receives.
    g_area = CameraArea{.variable = g_area.variable};
    if (HeapAvailable()) {
        g_area.camera =
            ::new (Allocate(sizeof(RE::PlayerCamera), alignof(RE::PlayerCamera), "the player camera"))
                RE::PlayerCamera{};
        g_area.state =
            ::new (Allocate(sizeof(RE::TESCameraState), alignof(RE::TESCameraState), "a camera state"))
                RE::TESCameraState{};
        g_area.state->id = static_cast<std::uint8_t>(RE::PlayerCamera::kFirstPerson);
        g_area.camera->currentState = g_area.state;
    }
    *g_area.variable = g_area.camera;
}

} // namespace sim::world

namespace sim {

RE::PlayerCamera* Camera::Get()
{
    return *world::g_area.variable;
}

// The camera object outlives being hidden: passing true afterwards puts the same one back, its
// state unchanged.
void Camera::SetPresent(bool a_present)
{
    *world::g_area.variable = a_present ? world::g_area.camera : nullptr;
}

void Camera::SetState(std::optional<std::uint8_t> a_state)
{
    auto& area = world::g_area;
    if (!area.camera) {
        detail::Fail("the world has no player camera (an exhausted game heap)");
    }
    // Without a value the camera is left with no current state, so QueryCameraState answers false
    // throughout. The state object itself is kept, and a later call with a value attaches it
    // again.
    if (a_state) {
        area.state->id = *a_state;
    }
    area.camera->currentState = a_state ? area.state : nullptr;
}

} // namespace sim
