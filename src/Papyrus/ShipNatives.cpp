/*
 * Reports the state of the player's ship to scripts, along with the camera state and the home
 * ship's pilot seat. Speed, weapon and reverse readings come from text shown on the ship HUD: a
 * path picks the element, a helper reads its text and another parses it. They therefore depend on
 * what the HUD can supply at that moment.
 */
#include "Papyrus/ShipNatives.h"

#include "Helpers/Menus.h"
#include "Helpers/Ship.h"
#include "RE/FormIDs.h"
#include "RE/IDs.h"
#include "RE/P/PlayerCamera.h"
#include "RE/T/TESCameraState.h"
#include "RE/T/TESQuest.h"

namespace Velmirante {
namespace {

constexpr std::int32_t kNoNumber = -1;

} // namespace

std::int32_t GetPlayerSpaceshipCurrentSpeed(VM&, std::uint32_t, StaticTag)
{
    const std::string text = ReadShipHudText(kShipSpeedPath);
    // Empty text is caught before parsing, so a missing display gives -1 and is not treated as a
    // number.
    return text.empty() ? kNoNumber : ParseShipHudNumber(text);
}

std::int32_t GetPlayerSpaceshipWeaponCapacity(VM&, std::uint32_t, StaticTag, std::int32_t a_group)
{
    const auto path = GetShipWeaponLabelPath(a_group);
    // A weapon group without a label path is answered without touching the HUD.
    if (!path) {
        return kNoNumber;
    }
    const std::string text = ReadShipHudText(*path);
    return text.empty() ? kNoNumber : ParseShipHudNumber(text);
}

std::string GetPlayerSpaceshipWeaponType(VM&, std::uint32_t, StaticTag, std::int32_t a_group)
{
    const auto path = GetShipWeaponLabelPath(a_group);
    if (!path) {
        return {};
    }
    // Here empty HUD text goes to the parser as it is; only an unknown group returns early.
    return ParseShipHudWord(ReadShipHudText(*path));
}

float GetPlayerSpaceshipMaxFuelRange(VM&, std::uint32_t, StaticTag)
{
    return ReadStarMapFuelData();
}

float GetPlayerSpaceshipFuelConsumption(VM&, std::uint32_t, StaticTag)
{
    return ReadStarMapFuelAmount();
}

bool IsPlayerSpaceshipFlyingBackward(VM&, std::uint32_t, StaticTag)
{
    return ParseShipHudFlag(ReadShipHudText(kShipReversePath));
}

std::int32_t GetVehicleCameraState(VM&, std::uint32_t, StaticTag)
{
    const RE::PlayerCamera* camera = RE::PlayerCamera::GetSingleton();
    // No camera and no current state both give 0.
    if (!camera || !camera->currentState) {
        return 0;
    }
    return camera->currentState->id;
}

bool IsOnPlayerHomeSpaceship(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref)
{
    return ::IsOnPlayerHomeSpaceship(a_ref);
}

RE::TESObjectREFR* GetPlayerHomeSpaceshipPilotSeatRef(VM&, std::uint32_t, StaticTag)
{
    // the quest is taken as the game gives it, without a form-type test
    const auto* quest =
        static_cast<const RE::TESQuest*>(RE::TESForm::LookupByID(RE::FormID::kPlayerShipQuest));
    // The lookup result is passed on untested, so the helper may receive a null quest.
    return GetPlayerHomeshipPilotSeatRef(quest);
}

} // namespace Velmirante
