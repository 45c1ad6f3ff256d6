#pragma once

// Cells and worldspaces, and where the player is. Cells themselves are made with World::AddCell.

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
};

} // namespace sim
