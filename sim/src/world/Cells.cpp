// Cells and worldspaces: cells of the game's cell classes, the worldspace a cell lies in, and the game's
// query of the worldspace a reference is in.

#include <algorithm>
#include <array>
#include <new>

#include <fmt/format.h>

#include "Areas.h"
#include "ModuleImage.h"
#include "ProcessLayout.h"
#include "RE/A/Actor.h"
#include "RE/IDs.h"
#include "RE/P/PlayerCharacter.h"
#include "RE/T/TES.h"
#include "RE/T/TESObjectCELL.h"
#include "RE/T/TESObjectREFR.h"
#include "RE/T/TESWorldSpace.h"
#include "sim/Cells.h"
#include "sim/World.h"

namespace sim::world {
namespace {

constexpr auto kCellType = static_cast<std::uint8_t>(RE::FormType::kCELL);

struct CellState
{
    RE::TESWorldSpace* worldSpace{nullptr};
    // A cell nobody has marked counts as not loaded, the same answer as for a cell without an
    // entry.
    bool loaded{false};
};
State<CellState> g_cells;

// The loaded world around the player; a new game replaces the value whole.
struct LoadedWorld
{
    RE::TES** variable{nullptr};
    RE::TES* object{nullptr};
    // Second pointer to the slot block, so that SetGridPresent can restore it after clearing the
    // one in the loaded-world object.
    RE::TES::GridRecord** slots{nullptr};
    // Filled by GridRecordAt on first use of a slot and reused after that. A record here is not
    // necessarily in the game's slot.
    std::array<RE::TES::GridRecord*, RE::TES::kGridSlots> records{};
    RE::NearbyCellIDs* nearby{nullptr};
};
LoadedWorld g_loaded;

bool IsCellLoaded(const RE::TESObjectCELL* a_cell, bool)
{
    // Find rather than Of, so a mere query never creates an entry for the cell.
    const CellState* state = a_cell ? g_cells.Find(a_cell) : nullptr;
    return state && state->loaded;
}

// The player argument is ignored; the answer is null until SetNearbyCellIDs gives a list.
RE::NearbyCellIDs* GetNearbyCellIDs(const RE::PlayerCharacter*)
{
    return g_loaded.nearby;
}

// Goes by the kept object and not the game's variable, so the setters below also work while
// SetLoadedWorldPresent hides the loaded world.
RE::TES& TheLoadedWorld()
{
    if (!g_loaded.object) {
        detail::Fail("the world has no loaded-world object (an exhausted game heap)");
    }
    return *g_loaded.object;
}

// Makes the slot's record if needed but does not put it into the grid; the callers write the slot
// themselves. The range check here also covers their own indexing of the slots, so they call this
// first.
RE::TES::GridRecord& GridRecordAt(std::size_t a_slot)
{
    if (a_slot >= RE::TES::kGridSlots) {
        detail::Fail(fmt::format("grid slot {} is not one of the {}", a_slot, RE::TES::kGridSlots));
    }
    // Called for its check alone: ResetCells allocates the slot block together with the object, so
    // once the object exists the slots do too.
    TheLoadedWorld();
    auto& record = g_loaded.records[a_slot];
    if (!record) {
        record = ::new (Allocate(sizeof(RE::TES::GridRecord), alignof(RE::TES::GridRecord), "a grid record"))
            RE::TES::GridRecord{};
    }
    return *record;
}

// The worldspace is found through the parent cell's state, so moving a reference to another cell
// changes the answer at once. No reference, no parent cell or a cell without state gives null.
RE::TESWorldSpace* GetReferenceWorldSpace(const RE::TESObjectREFR* a_ref)
{
    if (!a_ref || !a_ref->parentCell) {
        return nullptr;
    }
    const CellState* state = g_cells.Find(a_ref->parentCell);
    return state ? state->worldSpace : nullptr;
}

} // namespace

void PlaceCells(ModuleImage& a_image)
{
    a_image.PlaceFunction(RE::ID::TESObjectREFR::GetWorldSpace, &GetReferenceWorldSpace);
    a_image.PlaceFunction(RE::ID::TESObjectCELL::IsLoaded, &IsCellLoaded);
    a_image.PlaceFunction(RE::ID::PlayerCharacter::GetNearbyCellIDs, &GetNearbyCellIDs);
    g_loaded.variable = static_cast<RE::TES**>(
        a_image.PlaceGlobal(RE::ID::TES::Singleton, sizeof(RE::TES*), alignof(RE::TES*)));
}

void ResetCells()
{
    // Drops every record and slot pointer of the previous game, whose blocks do not outlast its
    // world; only the variable's address carries over.
    g_loaded = LoadedWorld{.variable = g_loaded.variable};
    *g_loaded.variable = nullptr;
    if (!HeapAvailable()) {
        return;
    }
    g_loaded.object = ::new (Allocate(sizeof(RE::TES), alignof(RE::TES), "the loaded world")) RE::TES{};
    // The block comes zeroed, so every grid slot starts out null.
    g_loaded.slots = static_cast<RE::TES::GridRecord**>(Allocate(
        RE::TES::kGridSlots * sizeof(RE::TES::GridRecord*), alignof(RE::TES::GridRecord*), "grid slots"));
    g_loaded.object->gridSlots = g_loaded.slots;
    *g_loaded.variable = g_loaded.object;
}

} // namespace sim::world

namespace sim {

RE::TESObjectCELL* World::AddCell(const FormData& a_data, std::size_t a_kind)
{
    using namespace world;
    if (a_kind >= KindCount(Class::kCell)) {
        detail::Fail(fmt::format("cell kind {} is not one of the game's cell classes", a_kind));
    }
    // cells carry no full-name component: fullName only feeds the game's name query
    return NewForm<RE::TESObjectCELL>(Class::kCell, {}, a_kind, CoreOf(*this, a_data, kCellType), "a cell")
        .second;
}

RE::TESWorldSpace* Cells::AddWorldSpace(const FormData& a_data)
{
    using namespace world;
    const auto components = ComponentsOf(a_data);
    // The layout is built from the same component list the data asks for, and the components are
    // filled only once the form exists in its block.
    auto [record, space] = NewForm<RE::TESWorldSpace>(
        Class::kWorldSpace, components, 0, CoreOf(World::Get(), a_data, a_data.type), "a worldspace");
    FillComponents(*record, space, a_data);
    return space;
}

void Cells::SetWorldSpace(RE::TESObjectCELL* a_cell, RE::TESWorldSpace* a_worldSpace)
{
    // Of makes the entry on first use, and the cell's loaded flag stays as it was. A null
    // worldspace takes the cell out of the one it had.
    world::g_cells.Of(a_cell).worldSpace = a_worldSpace;
}

// Changes the reference's parent cell only; the cells' own reference arrays stay as SetReferences
// left them.
void Cells::MoveTo(RE::TESObjectREFR* a_ref, RE::TESObjectCELL* a_cell)
{
    if (!world::RecordOf(a_ref)) {
        detail::Fail("only a reference of the world moves between cells");
    }
    a_ref->parentCell = a_cell;
}

void Cells::MovePlayerTo(RE::TESObjectCELL* a_cell)
{
    MoveTo(World::Get().Player(), a_cell);
}

void Cells::SetReferences(RE::TESObjectCELL* a_cell, const std::vector<RE::TESObjectREFR*>& a_refs)
{
    world::Record* record = world::RecordOf(a_cell);
    if (!record) {
        detail::Fail("only a cell of the world holds references");
    }
    // At least one element is allocated, so an empty list still gives a non-null array with a
    // count of 0. The block belongs to the cell's record; an array set earlier is not freed here.
    auto* entries = static_cast<RE::TESObjectREFR**>(
        world::AllocateFor(*record, std::max<std::size_t>(a_refs.size(), 1) * sizeof(RE::TESObjectREFR*),
                           alignof(RE::TESObjectREFR*), "a cell's references"));
    std::ranges::copy(a_refs, entries);
    a_cell->references = entries;
    a_cell->refCount = static_cast<std::uint32_t>(a_refs.size());
}

// Gives the cell a count with no array behind it, a combination SetReferences never produces.
void Cells::SetNullReferenceArray(RE::TESObjectCELL* a_cell, std::uint32_t a_count)
{
    a_cell->references = nullptr;
    a_cell->refCount = a_count;
}

void Cells::SetLoaded(RE::TESObjectCELL* a_cell, bool a_loaded)
{
    world::g_cells.Of(a_cell).loaded = a_loaded;
}

void Cells::SetPersistentCell(RE::TESWorldSpace* a_worldSpace, RE::TESObjectCELL* a_cell)
{
    a_worldSpace->persistentCell = a_cell;
}

void Cells::SetNearbyCellIDs(std::optional<std::vector<std::uint32_t>> a_ids)
{
    using namespace world;
    // No value means no list object at all, while an empty vector gives an object with a count of
    // 0 and a non-null ID array.
    if (!a_ids) {
        g_loaded.nearby = nullptr;
        return;
    }
    auto* nearby = ::new (Allocate(sizeof(RE::NearbyCellIDs), alignof(RE::NearbyCellIDs), "nearby cell IDs"))
        RE::NearbyCellIDs{};
    nearby->formIDs =
        static_cast<std::uint32_t*>(Allocate(std::max<std::size_t>(a_ids->size(), 1) * sizeof(std::uint32_t),
                                             alignof(std::uint32_t), "nearby cell IDs"));
    std::ranges::copy(*a_ids, nearby->formIDs);
    nearby->count = static_cast<std::uint32_t>(a_ids->size());
    // Set last, once the IDs and the count are in place, so the game's query never returns a
    // half-filled list from this call.
    g_loaded.nearby = nearby;
}

// Hiding works even when no object exists; showing stops through TheLoadedWorld in that case.
void Cells::SetLoadedWorldPresent(bool a_present)
{
    *world::g_loaded.variable = a_present ? &world::TheLoadedWorld() : nullptr;
}

void Cells::SetInteriorCell(RE::TESObjectCELL* a_cell)
{
    world::TheLoadedWorld().interiorCell = a_cell;
}

void Cells::SetGridPresent(bool a_present)
{
    // The slots and their records are kept while the grid is absent, so its contents return
    // unchanged with it.
    world::TheLoadedWorld().gridSlots = a_present ? world::g_loaded.slots : nullptr;
}

void Cells::SetGridCell(std::size_t a_slot, RE::TESObjectCELL* a_cell)
{
    RE::TES::GridRecord& record = world::GridRecordAt(a_slot);
    record.cell = a_cell;
    // A null cell empties the slot itself instead of leaving a record without a cell in it. The
    // record stays in g_loaded.records for the next use.
    world::g_loaded.slots[a_slot] = a_cell ? &record : nullptr;
}

// Puts any value into the slot as a record pointer without reading through it. GridRecordAt is
// called only for its checks on the slot and the loaded world.
void Cells::SetGridSlotRaw(std::size_t a_slot, std::uintptr_t a_value)
{
    world::GridRecordAt(a_slot);
    world::g_loaded.slots[a_slot] = reinterpret_cast<RE::TES::GridRecord*>(a_value);
}

// Here the record is a real one and only its cell pointer is arbitrary, whereas SetGridSlotRaw
// replaces the record pointer. A value of 0 leaves a record with a null cell in the slot, which
// SetGridCell does not do.
void Cells::SetGridRecordRaw(std::size_t a_slot, std::uintptr_t a_cell)
{
    RE::TES::GridRecord& record = world::GridRecordAt(a_slot);
    record.cell = reinterpret_cast<RE::TESObjectCELL*>(a_cell);
    world::g_loaded.slots[a_slot] = &record;
}

} // namespace sim
