#pragma once

// The cells the game has loaded around the player, and the references they hold.

#include <vector>

namespace RE {
class TESObjectCELL;
class TESObjectREFR;
} // namespace RE

// Appends the non-null entries of the cell's reference array in array order (a null array holds none).
void AppendCellReferences(const RE::TESObjectCELL& a_cell, std::vector<RE::TESObjectREFR*>& a_out);

// The loaded cells, sorted by address without repeats: the player's cell, the persistent cell of the
// player's worldspace and the nearby cells by form ID when the game reports them loaded, and the loaded
// world's interior cell and grid cells. Grid slots whose pointers are not plausible game objects are
// skipped without being read through. Empty without a player.
std::vector<RE::TESObjectCELL*> GetLoadedCells();
