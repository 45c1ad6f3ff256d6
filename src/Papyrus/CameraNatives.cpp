/*
 * Answers script queries about the player camera and about photo mode. The ten state queries go
 * through one helper that fetches the camera singleton on each call, so no camera pointer or state
 * is kept between calls. The actor query takes another path: it needs the photo mode menu to be
 * open and then filters the game's photo mode list down to actors.
 */
#include "Papyrus/CameraNatives.h"

#include "Helpers/Lookups.h"
#include "Helpers/Menus.h"
#include "RE/A/Actor.h"
#include "RE/P/PhotoModeActorList.h"
#include "RE/P/PlayerCamera.h"

namespace Velmirante {
namespace {

constexpr const char* kPhotoModeMenu = "PhotoModeMenu";

// The camera states the natives test, by the game's numbers.
enum class CameraState : std::uint32_t
{
    // Values are written out because they are passed to the game as they stand and the sequence
    // has gaps: counting on from kAutoVanity would give kIronSights 2 instead of 3.
    kFirstPerson = 0,
    kAutoVanity = 1,
    kIronSights = 3,
    kFlight = 7,
    kShipFarTravel = 8,
    kShipAction = 9,
    kShipTargeting = 10,
    kShipCombatOrbit = 11,
    kPhotoMode = 18,
    kThirdPerson = 19,
};

bool IsCameraInState(CameraState a_state)
{
    const RE::PlayerCamera* camera = RE::PlayerCamera::GetSingleton();
    // With no camera the short circuit gives false, so a script sees "not in that state".
    return camera && camera->QCameraState(static_cast<std::uint32_t>(a_state));
}

} // namespace

bool IsInFirstPerson(VM&, std::uint32_t, StaticTag)
{
    return IsCameraInState(CameraState::kFirstPerson);
}

bool IsInAutoVanityMode(VM&, std::uint32_t, StaticTag)
{
    return IsCameraInState(CameraState::kAutoVanity);
}

bool IsInIronSightsCam(VM&, std::uint32_t, StaticTag)
{
    return IsCameraInState(CameraState::kIronSights);
}

bool IsInFlightCam(VM&, std::uint32_t, StaticTag)
{
    return IsCameraInState(CameraState::kFlight);
}

bool IsInShipFarTravelCam(VM&, std::uint32_t, StaticTag)
{
    return IsCameraInState(CameraState::kShipFarTravel);
}

bool IsInShipActionCam(VM&, std::uint32_t, StaticTag)
{
    return IsCameraInState(CameraState::kShipAction);
}

bool IsInShipTargetingCam(VM&, std::uint32_t, StaticTag)
{
    return IsCameraInState(CameraState::kShipTargeting);
}

bool IsInShipCombatOrbitCam(VM&, std::uint32_t, StaticTag)
{
    return IsCameraInState(CameraState::kShipCombatOrbit);
}

bool IsInPhotoMode(VM&, std::uint32_t, StaticTag)
{
    return IsCameraInState(CameraState::kPhotoMode);
}

bool IsInThirdPerson(VM&, std::uint32_t, StaticTag)
{
    return IsCameraInState(CameraState::kThirdPerson);
}

std::vector<RE::Actor*> GetPhotoModeActors(VM&, std::uint32_t, StaticTag)
{
    std::vector<RE::Actor*> actors;
    // The list is read only while the menu is open; a closed menu gives an empty array.
    if (!IsMenuOpen(kPhotoModeMenu)) {
        return actors;
    }
    for (const auto& entry : RE::PhotoModeActorList::Get()->GetEntries()) {
        RE::TESObjectREFR* object = entry.object;
        // references that are no actors are left out, as a wrong class of an array's type
        if (object && IsReferenceKindObject(object) &&
            RE::Actor::MatchesFormType(object->GetFormTypeCode())) {
            // The static_cast checks nothing itself and relies on the form type test just before
            // it.
            actors.push_back(static_cast<RE::Actor*>(object));
        }
    }
    return actors;
}

} // namespace Velmirante
