#pragma once

// The game's object of the loaded world around the player: the grid of loaded exterior cells and the
// interior cell.

#include <cstddef>
#include <cstdint>

#include "RE/IDs/Cache.h"
#include "RE/IDs/World.h"
#include "RE/Layout.h"
#include "REL/Relocation.h"

namespace RE {

class TESObjectCELL;

class TES
{
public:
    static constexpr std::size_t kGridSlots = 50;

    // One slot of the grid points to such a record.
    struct GridRecord
    {
        std::uint8_t pad00[0x30]; // 00
        TESObjectCELL* cell;      // 30
    };
    RE_ASSERT_OFFSET(GridRecord, cell, 0x30);

    // The object, or null while the game has none.
    static TES* GetSingleton() { return *ID::Global<ID::TES::Singleton>(); }

    // members
    std::uint8_t pad00[0x30];    // 00
    GridRecord** gridSlots;      // 30: kGridSlots slots; may be null
    std::uint8_t pad38[0xB0];    // 38
    TESObjectCELL* interiorCell; // E8: may be null
};
RE_ASSERT_OFFSET(TES, gridSlots, 0x30);
RE_ASSERT_OFFSET(TES, interiorCell, 0xE8);

// What the game's nearby-cell query on the player gives: the form IDs of cells.
struct NearbyCellIDs
{
    std::uint8_t pad000[0x170]; // 000
    std::uint32_t count;        // 170
    std::uint32_t pad174;       // 174
    std::uint32_t* formIDs;     // 178: may be null
};
RE_ASSERT_OFFSET(NearbyCellIDs, count, 0x170);
RE_ASSERT_OFFSET(NearbyCellIDs, formIDs, 0x178);

} // namespace RE
