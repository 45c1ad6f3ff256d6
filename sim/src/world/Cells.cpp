// Cells and worldspaces: cells of the game's cell classes, the worldspace a cell lies in, and the game's
// query of the worldspace a reference is in.

#include <fmt/format.h>

#include "Areas.h"
#include "ModuleImage.h"
#include "ProcessLayout.h"
#include "RE/A/Actor.h"
#include "RE/IDs.h"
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
};
State<CellState> g_cells;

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
    auto [record, space] = NewForm<RE::TESWorldSpace>(
        Class::kWorldSpace, components, 0, CoreOf(World::Get(), a_data, a_data.type), "a worldspace");
    FillComponents(*record, space, a_data);
    return space;
}

void Cells::SetWorldSpace(RE::TESObjectCELL* a_cell, RE::TESWorldSpace* a_worldSpace)
{
    world::g_cells.Of(a_cell).worldSpace = a_worldSpace;
}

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

} // namespace sim
