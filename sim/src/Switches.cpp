/*
 * Gives the simulation control of three game switches: god mode, global AI detection and distant
 * LOD. PlaceSwitches reserves the god-mode byte and the distant-LOD pointer in the module image
 * and makes the object behind that pointer. The detection flag belongs to the process lists, which
 * are looked up by ID on each call. A reset restores the starting values.
 */
#include "sim/Switches.h"

#include <cstring>

#include "ModuleImage.h"
#include "Placers.h"
#include "ProcessLayout.h"
#include "RE/D/DistantLOD.h"
#include "RE/IDs.h"
#include "RE/P/ProcessLists.h"

namespace sim {
namespace {

struct Placed
{
    std::uint8_t* godMode{nullptr};
    RE::DistantLOD** lodVariable{nullptr};
    // Kept apart from the game's variable, so the object can be reached and put back while that
    // variable is null.
    RE::DistantLOD* lod{nullptr};
};
Placed g_placed;

} // namespace

void ResetSwitches(const GameOptions&)
{
    // Makes sure the image exists before the pointers in g_placed are used.
    ModuleImage::Get();
    *g_placed.godMode = 0;
    *g_placed.lodVariable = g_placed.lod;
    g_placed.lod->disabled = 0;
    Switches::SetGlobalAIDetection(true);
}

void Switches::SetGodMode(bool a_on)
{
    *g_placed.godMode = a_on ? 1 : 0;
}

bool Switches::GodMode()
{
    return *g_placed.godMode != 0;
}

std::optional<bool> Switches::GlobalAIDetection()
{
    const auto variable = ModuleImage::Get().AddressOf(RE::ID::ProcessLists::Singleton);
    const auto* lists = variable ? *reinterpret_cast<RE::ProcessLists**>(variable) : nullptr;
    // No value means there are no process lists, which is different from detection being off.
    return lists ? std::optional<bool>(lists->runDetection != 0) : std::nullopt;
}

void Switches::SetGlobalAIDetection(bool a_on)
{
    const auto variable = ModuleImage::Get().AddressOf(RE::ID::ProcessLists::Singleton);
    // Does nothing while the process lists are absent.
    if (auto* lists = variable ? *reinterpret_cast<RE::ProcessLists**>(variable) : nullptr) {
        lists->runDetection = a_on ? 1 : 0;
    }
}

std::uint8_t Switches::DistantLODByte()
{
    return g_placed.lod->disabled;
}

// Takes the raw byte, so values other than 0 and 1 can be stored as well.
void Switches::SetDistantLODByte(std::uint8_t a_value)
{
    g_placed.lod->disabled = a_value;
}

void Switches::SetDistantLODPresent(bool a_present)
{
    *g_placed.lodVariable = a_present ? g_placed.lod : nullptr;
}

void PlaceSwitches(ModuleImage& a_image)
{
    g_placed.godMode = static_cast<std::uint8_t*>(a_image.PlaceGlobal(RE::ID::GodMode::Switch, 1, 1));
    g_placed.lodVariable = static_cast<RE::DistantLOD**>(
        a_image.PlaceGlobal(RE::ID::DistantLOD::Singleton, sizeof(void*), alignof(void*)));
    // the game makes the object before any plugin runs; it lasts as long as the process
    void* block = GameHeap::Allocate(sizeof(RE::DistantLOD), alignof(RE::DistantLOD));
    if (!block) {
        detail::Fail("the game heap has no room for the distant-LOD object");
    }
    std::memset(block, 0, sizeof(RE::DistantLOD));
    g_placed.lod = static_cast<RE::DistantLOD*>(block);
    *g_placed.lodVariable = g_placed.lod;
}

} // namespace sim
