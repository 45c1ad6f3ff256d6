#pragma once

// Natives on cells: the references of one cell, whether a cell is loaded, the loaded cells and all
// references in them.

#include <cstdint>
#include <vector>

#include "Papyrus/Callback.h"

namespace RE {
class TESObjectCELL;
class TESObjectREFR;
} // namespace RE

namespace Velmirante {

std::vector<RE::TESObjectREFR*> GetReferencesInCell(VM&, std::uint32_t a_stackID, StaticTag,
                                                    RE::TESObjectCELL* a_cell);
bool GetCellLoaded(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectCELL* a_cell);
std::vector<RE::TESObjectCELL*> GetLoadedCells(VM&, std::uint32_t a_stackID, StaticTag);
std::vector<RE::TESObjectREFR*> GetLoadedReferences(VM&, std::uint32_t a_stackID, StaticTag);

} // namespace Velmirante
