/*
 * Gives scripts the loaded cells, and the references of one cell or of all loaded cells, gathered
 * by one helper that appends to a shared vector.
 */
#include "Papyrus/CellNatives.h"

#include <algorithm>

#include "Helpers/Cells.h"
#include "RE/T/TESObjectCELL.h"

namespace Velmirante {

std::vector<RE::TESObjectREFR*> GetReferencesInCell(VM&, std::uint32_t, StaticTag, RE::TESObjectCELL* a_cell)
{
    std::vector<RE::TESObjectREFR*> refs;
    if (a_cell) {
        AppendCellReferences(*a_cell, refs);
    }
    return refs;
}

bool GetCellLoaded(VM&, std::uint32_t, StaticTag, RE::TESObjectCELL* a_cell)
{
    return a_cell && a_cell->IsLoaded();
}

std::vector<RE::TESObjectCELL*> GetLoadedCells(VM&, std::uint32_t, StaticTag)
{
    // The leading :: is needed because this native has the same name and hides the global helper.
    return ::GetLoadedCells();
}

std::vector<RE::TESObjectREFR*> GetLoadedReferences(VM&, std::uint32_t, StaticTag)
{
    std::vector<RE::TESObjectREFR*> refs;
    for (const RE::TESObjectCELL* cell : ::GetLoadedCells()) {
        AppendCellReferences(*cell, refs);
    }
    // one sort and one pass for repeats over everything gathered
    std::ranges::sort(refs);
    // std::unique drops only equal neighbours, so the sort has to come first: [B, A, B] becomes
    // [A, B, B] and then [A, B].
    refs.erase(std::unique(refs.begin(), refs.end()), refs.end());
    return refs;
}

} // namespace Velmirante
