/*
 * Creates new references of a form at given coordinates and lets scripts set or read the temporary
 * state of a reference. Creation places the copies one by one in the player's current space, then
 * applies persistence and the temporary mark to each before it joins the result. The calls on a
 * single reference pass straight to the global helpers.
 */
#include "Papyrus/PlacementNatives.h"

#include <bit>
#include <cstdint>

#include "Helpers/FormText.h"
#include "Helpers/Logging.h"
#include "Helpers/Persistence.h"
#include "Helpers/Placement.h"
#include "RE/P/PlayerCharacter.h"
#include "RE/T/TESDataHandler.h"
#include "RE/T/TESObjectREFR.h"

namespace Velmirante {
namespace {

// Degrees to radians in single precision, as the game's scripts convert them.
constexpr float kRadiansPerDegree = 0.017453292f;
// Pins the exact bits, so an edit to the literal that changes the rounded value fails to build.
static_assert(std::bit_cast<std::uint32_t>(kRadiansPerDegree) == 0x3C8EFA35);

} // namespace

std::vector<RE::TESObjectREFR*> CreateReferencesAtCoordinates_Velmirante(
    VM&, std::uint32_t, StaticTag, RE::TESForm* a_form, std::int32_t a_count, float a_posX, float a_posY,
    float a_posZ, float a_angleX, float a_angleY, float a_angleZ, RE::TESObjectCELL*, RE::TESWorldSpace*,
    bool a_forcePersist, bool a_requestFlag, bool a_deleteWhenAble)
{
    std::vector<RE::TESObjectREFR*> created;
    // A missing form or a count below 1 gives an empty list and places nothing.
    if (!a_form || a_count < 1) {
        return created;
    }
    RE::PlayerCharacter* player = RE::PlayerCharacter::GetSingleton();
    RE::TESDataHandler* dataHandler = RE::TESDataHandler::GetSingleton();
    // The player's cell is required even when a worldspace is used below.
    RE::TESObjectCELL* playerCell = player ? player->GetParentCell() : nullptr;
    if (!playerCell || !dataHandler) {
        return created;
    }
    const RE::NiPoint3 position{a_posX, a_posY, a_posZ};
    // Scripts pass degrees and placement takes radians: 90 becomes about 1.5708.
    const RE::NiPoint3 rotation{a_angleX * kRadiansPerDegree, a_angleY * kRadiansPerDegree,
                                a_angleZ * kRadiansPerDegree};
    for (std::int32_t i = 0; i < a_count; ++i) {
        RE::TESWorldSpace* worldSpace = player->GetWorldSpace();
        // Exactly one location is passed: the worldspace if the player is in one, else the
        // player's cell.
        RE::TESObjectREFR* ref =
            PlaceNewReference(*dataHandler, a_form, position, rotation, worldSpace ? nullptr : playerCell,
                              worldSpace, a_requestFlag);
        if (!ref) {
            // The first failure ends the loop but keeps what was made, so the list can be shorter
            // than the count asked for.
            break;
        }
        if (a_forcePersist) {
            ::ForcePersistent(ref, true, true);
        }
        if (a_deleteWhenAble) {
            ::SetTemporaryReference(ref, true);
            // The mark is read back only to log a failure; the reference is still returned.
            if (!::IsTemporaryReference(ref)) {
                VPE_ERROR("CreatedRef {} is not Temporary even though bDeleteWhenAble is true",
                          GetReferenceAsString(ref, true, true, true));
            }
        }
        created.push_back(ref);
    }
    return created;
}

void SetTemporaryReference(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref, bool a_temporary)
{
    ::SetTemporaryReference(a_ref, a_temporary);
}

bool IsTemporaryReference(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref)
{
    return ::IsTemporaryReference(a_ref);
}

} // namespace Velmirante
