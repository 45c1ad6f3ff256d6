#pragma once

// Cells and worldspaces, and where the player is. Cells themselves are made with World::AddCell.
// The loaded world around the player, as the game keeps it: the player's cell, the persistent cell of
// the player's worldspace, the cells of the game's nearby-cell query on the player (by form ID), and
// the object at its ID with its interior cell and its grid of 50 slots.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "sim/Forms.h"

namespace RE {
class TESObjectCELL;
class TESObjectREFR;
class TESWorldSpace;
} // namespace RE

namespace sim {

struct Cells
{
    // A worldspace form; it carries a full-name component when fullName is given.
    static RE::TESWorldSpace* AddWorldSpace(const FormData& a_data);
    // The worldspace the cell lies in; null: an interior cell (the default).
    static void SetWorldSpace(RE::TESObjectCELL* a_cell, RE::TESWorldSpace* a_worldSpace);
    // Puts the reference into the cell (0xB0; null for none). The game's worldspace query on a reference
    // answers its cell's worldspace.
    static void MoveTo(RE::TESObjectREFR* a_ref, RE::TESObjectCELL* a_cell);
    // The same for the player.
    static void MovePlayerTo(RE::TESObjectCELL* a_cell);

    // The cell's reference array (0x78 count, 0x80 entries), entries as given (nulls and repeats kept).
    static void SetReferences(RE::TESObjectCELL* a_cell, const std::vector<RE::TESObjectREFR*>& a_refs);
    // A count with a null array.
    static void SetNullReferenceArray(RE::TESObjectCELL* a_cell, std::uint32_t a_count);
    // What the game's cell-loaded test answers (false until set).
    static void SetLoaded(RE::TESObjectCELL* a_cell, bool a_loaded);
    // The worldspace's persistent cell (0x1D8).
    static void SetPersistentCell(RE::TESWorldSpace* a_worldSpace, RE::TESObjectCELL* a_cell);
    // The form IDs the nearby-cell query gives; nothing: it gives null (the default).
    static void SetNearbyCellIDs(std::optional<std::vector<std::uint32_t>> a_ids);
    // false: the loaded-world variable holds null.
    static void SetLoadedWorldPresent(bool a_present);
    static void SetInteriorCell(RE::TESObjectCELL* a_cell);
    // false: the object's pointer to its grid slots is null (they are there, and empty, by default).
    static void SetGridPresent(bool a_present);
    // Slot i (0 to 49) points to a record whose 0x30 holds the cell (null: the slot is null).
    static void SetGridCell(std::size_t a_slot, RE::TESObjectCELL* a_cell);
    // Slot i holds a raw value (a damaged slot).
    static void SetGridSlotRaw(std::size_t a_slot, std::uintptr_t a_value);
    // Slot i points to a record whose 0x30 holds a raw value (a damaged record).
    static void SetGridRecordRaw(std::size_t a_slot, std::uintptr_t a_cell);
};

} // namespace sim
