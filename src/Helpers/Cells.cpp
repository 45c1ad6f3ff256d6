/*
 * Collects the cells around the player and the references in a cell. GetLoadedCells joins several
 * sources that can name the same cell, so it sorts the list and removes duplicates at the end.
 */
#include "Helpers/Cells.h"

#include <algorithm>
#include <cstdint>

#include "Helpers/Globals.h"
#include "Helpers/Lookups.h"
#include "RE/IDs.h"
#include "RE/P/PlayerCharacter.h"
#include "RE/T/TES.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESObjectCELL.h"
#include "RE/T/TESWorldSpace.h"

namespace {

constexpr auto kCellType = static_cast<std::uint8_t>(RE::FormType::kCELL);

template <class T> void SortUnique(std::vector<T*>& a_list)
{
    // std::unique drops only equal neighbours, so the sort has to come first. The order is that of
    // the addresses and says nothing about distance.
    std::ranges::sort(a_list);
    a_list.erase(std::unique(a_list.begin(), a_list.end()), a_list.end());
}

void AppendGridCells(const RE::TES& a_world, std::vector<RE::TESObjectCELL*>& a_cells)
{
    RE::TES::GridRecord** slots = a_world.gridSlots;
    if (!slots) {
        return;
    }
    for (std::size_t i = 0; i < RE::TES::kGridSlots; ++i) {
        const RE::TES::GridRecord* record = slots[i];
        // Each pointer is tested before it is followed: the record first, then its cell, then the
        // cell's first word, which must lie above the game module's start.
        if (!IsPlausibleGamePointer(record)) {
            continue;
        }
        RE::TESObjectCELL* cell = record->cell;
        if (!IsPlausibleGamePointer(cell)) {
            continue;
        }
        const auto vtable = *reinterpret_cast<const std::uintptr_t*>(cell);
        if (vtable > GameModuleHandle && IsCellKindObject(cell)) {
            a_cells.push_back(cell);
        }
    }
}

} // namespace

void AppendCellReferences(const RE::TESObjectCELL& a_cell, std::vector<RE::TESObjectREFR*>& a_out)
{
    if (!a_cell.references) {
        return;
    }
    // Empty slots are skipped and a_out is not cleared, so calls for several cells can add to one
    // list.
    for (std::uint32_t i = 0; i < a_cell.refCount; ++i) {
        if (RE::TESObjectREFR* ref = a_cell.references[i]) {
            a_out.push_back(ref);
        }
    }
}

std::vector<RE::TESObjectCELL*> GetLoadedCells()
{
    std::vector<RE::TESObjectCELL*> cells;
    const RE::TES* world = RE::TES::GetSingleton();
    const RE::PlayerCharacter* player = RE::PlayerCharacter::GetSingleton();
    // Without a player the list is empty, even if the world has cells.
    if (!player) {
        return cells;
    }
    if (player->parentCell) {
        cells.push_back(player->parentCell);
    }
    if (const RE::TESWorldSpace* space = player->GetWorldSpace()) {
        // The persistent cell and the nearby cells count only when loaded; the parent, interior
        // and grid cells are taken without that test.
        if (RE::TESObjectCELL* cell = space->persistentCell; cell && cell->IsLoaded()) {
            cells.push_back(cell);
        }
    }
    if (const RE::NearbyCellIDs* nearby = RE::ID::PlayerCharacter::GetNearbyCellIDs(player);
        nearby && nearby->formIDs) {
        for (std::uint32_t i = 0; i < nearby->count; ++i) {
            RE::TESForm* form = RE::ID::TESForm::LookupByID(nearby->formIDs[i]);
            // The lookup can give a form of another type, so the type is tested before the cast.
            if (form && form->GetFormTypeCode() == kCellType) {
                auto* cell = static_cast<RE::TESObjectCELL*>(form);
                if (cell->IsLoaded()) {
                    cells.push_back(cell);
                }
            }
        }
    }
    if (world) {
        if (world->interiorCell) {
            cells.push_back(world->interiorCell);
        }
        AppendGridCells(*world, cells);
    }
    SortUnique(cells);
    return cells;
}
