// Persistence: the promoter classes' virtual tables.

#include "sim/Persistence.h"

#include <cstring>
#include <vector>

#include <fmt/format.h>

#include "Areas.h"
#include "ModuleImage.h"
#include "ProcessLayout.h"
#include "RE/IDs.h"
#include "RE/T/TESForm.h"

namespace sim {
namespace world {

namespace {
constexpr std::size_t kPromoterSlots = 16;
} // namespace

void PlacePersistence(ModuleImage& a_image)
{
    // every slot stops the game: the plugin only compares these tables' addresses
    const std::vector<std::uintptr_t> slots(kPromoterSlots, a_image.AddressOf(ID::World::UnexpectedSlots));
    for (const REL::ID& vtable : RE::ID::Persistence::PromoterVtables) {
        a_image.PlaceVtable(vtable, slots);
    }
}

void ResetPersistence() {}

} // namespace world

void* persistence::AddObjectWithVtable(REL::ID a_vtable, std::uint32_t a_formID)
{
    const std::uintptr_t table = ModuleImage::Get().AddressOf(a_vtable);
    if (table == 0) {
        detail::Fail(fmt::format("no virtual table is placed at ID {}", a_vtable.id()));
    }
    auto* object = static_cast<RE::TESForm*>(world::Allocate(sizeof(RE::TESForm), 16, "a promoter object"));
    std::memcpy(static_cast<void*>(object), &table, sizeof(table));
    object->formID = a_formID;
    return object;
}

} // namespace sim
