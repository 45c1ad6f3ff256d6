#pragma once

// Natives that place new references at coordinates and mark references temporary.

#include <cstdint>
#include <vector>

#include "Papyrus/Callback.h"

namespace RE {
class TESForm;
class TESObjectCELL;
class TESObjectREFR;
class TESWorldSpace;
} // namespace RE

namespace Velmirante {

// Where the references go is the player's worldspace, else the player's cell; the cell and worldspace
// arguments are part of the script's signature and never read.
std::vector<RE::TESObjectREFR*> CreateReferencesAtCoordinates_Velmirante(
    VM&, std::uint32_t a_stackID, StaticTag, RE::TESForm* a_form, std::int32_t a_count, float a_posX,
    float a_posY, float a_posZ, float a_angleX, float a_angleY, float a_angleZ, RE::TESObjectCELL* a_cell,
    RE::TESWorldSpace* a_worldSpace, bool a_forcePersist, bool a_requestFlag, bool a_deleteWhenAble);
void SetTemporaryReference(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref,
                           bool a_temporary);
bool IsTemporaryReference(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref);

} // namespace Velmirante
