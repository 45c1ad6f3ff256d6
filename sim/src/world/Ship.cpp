// The player's ship: the ship HUD's labels, the ship of a reference and the player's home ship.

#include <array>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "Areas.h"
#include "ModuleImage.h"
#include "ProcessLayout.h"
#include "RE/IDs.h"
#include "sim/Ship.h"

namespace sim::world {
namespace {

// What the area keeps for one game; a new game replaces it whole.
struct ShipGame
{
    // The key is compared by address and never dereferenced here. A reference set with a null ship
    // reads the same as one never set.
    std::unordered_map<const RE::TESObjectREFR*, RE::TESObjectREFR*> shipOf;
    RE::TESObjectREFR* home{nullptr};
    // Empty until the first GetShipOfReference call, which tells "not asked yet" from a flag of
    // false.
    std::optional<bool> lastFlag;
};

// The lock stands outside ShipGame because a mutex cannot be assigned: ResetShip overwrites the
// base part and leaves the lock in place while holding it.
struct ShipArea : ShipGame
{
    std::mutex lock;
};
ShipArea g_ships;

RE::TESObjectREFR* GetShipOfReference(const RE::TESObjectREFR* a_ref, bool a_flag)
{
    std::lock_guard guard(g_ships.lock);
    // Recorded before the lookup, so a call for an unknown reference leaves its flag too.
    g_ships.lastFlag = a_flag;
    const auto it = g_ships.shipOf.find(a_ref);
    return it != g_ships.shipOf.end() ? it->second : nullptr;
}

void GetPlayerHomeShip(RE::TESObjectREFR** a_out)
{
    if (!a_out) {
        detail::Fail("the game's home-ship call writes into an out value");
    }
    std::lock_guard guard(g_ships.lock);
    // Without a home ship the out value keeps whatever the caller put there; null is not written.
    if (g_ships.home) {
        *a_out = g_ships.home;
    }
}

} // namespace

void PlaceShip(ModuleImage& a_image)
{
    a_image.PlaceFunction(RE::ID::Spaceship::GetShipOfReference, &GetShipOfReference);
    a_image.PlaceFunction(RE::ID::Spaceship::GetPlayerHomeShip, &GetPlayerHomeShip);
}

void ResetShip()
{
    std::lock_guard guard(g_ships.lock);
    static_cast<ShipGame&>(g_ships) = ShipGame{};
}

} // namespace sim::world

namespace sim {

std::string Ship::WeaponPath(std::size_t a_group)
{
    static constexpr std::array<std::string_view, 3> kClips{"WeaponLeft1Name_mc", "WeaponTop1Name_mc",
                                                            "WeaponRight1Name_mc"};
    // Groups count from 1: group 2 reads index 1, "WeaponTop1Name_mc". Group 0 wraps round to a
    // huge index, so at() throws for it as it does for 4.
    return std::string("root1.Menu_mc.Reticle_mc.ShipReticle_mc.") + std::string(kClips.at(a_group - 1)) +
           ".Button_mc.Label_mc.LabelInstance_mc.Label_tf.text";
}

RE::IMenu* Ship::OpenHud(const ShipHud& a_hud)
{
    auto& menus = Menus::Get();
    RE::IMenu* menu = menus.Open(kHudMenu);
    if (!menu) {
        return nullptr;
    }
    // A label without a value is skipped, so this call leaves that variable of the menu alone.
    if (a_hud.speed) {
        menus.SetVariable(menu, kSpeedPath, InterfaceValue::ManagedString(*a_hud.speed));
    }
    for (std::size_t group = 1; group <= a_hud.weapons.size(); ++group) {
        if (const auto& label = a_hud.weapons[group - 1]) {
            menus.SetVariable(menu, WeaponPath(group), InterfaceValue::ManagedString(*label));
        }
    }
    if (a_hud.reverse) {
        menus.SetVariable(menu, kReversePath, *a_hud.reverse);
    }
    return menu;
}

void Ship::SetShipOf(const RE::TESObjectREFR* a_ref, RE::TESObjectREFR* a_ship)
{
    std::lock_guard guard(world::g_ships.lock);
    world::g_ships.shipOf[a_ref] = a_ship;
}

void Ship::SetHomeShip(RE::TESObjectREFR* a_ship)
{
    std::lock_guard guard(world::g_ships.lock);
    world::g_ships.home = a_ship;
}

std::optional<bool> Ship::LastShipOfFlag()
{
    std::lock_guard guard(world::g_ships.lock);
    return world::g_ships.lastFlag;
}

} // namespace sim
