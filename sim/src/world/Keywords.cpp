// The workshop keyword variables and references linked through a keyword.

#include <map>
#include <mutex>
#include <utility>

#include "Areas.h"
#include "ModuleImage.h"
#include "RE/B/BGSKeyword.h"
#include "RE/IDs.h"
#include "RE/T/TESObjectREFR.h"
#include "sim/Keywords.h"

namespace sim::world {
namespace {

// Keeps the two workshop keyword variables and a table of linked references for the simulated
// game. PlaceKeywords gives the game's IDs their storage and code, Keywords::Link and
// SetWorkshopKeywords fill them, and GetLinkedRef answers lookups. PlaceKeywords must run first,
// because the reset and the setter write through the pointers it stores.
struct KeywordArea
{
    RE::BGSKeyword** itemKeyword{nullptr};
    RE::BGSKeyword** workshopKeyword{nullptr};
    std::map<std::pair<const void*, const void*>, RE::TESObjectREFR*> links{};
};
std::mutex g_lock; // over g_area
KeywordArea g_area;

RE::TESObjectREFR* GetLinkedRef(const RE::TESObjectREFR* a_ref, const RE::BGSKeyword* a_keyword)
{
    std::lock_guard guard(g_lock);
    // The key is the pair of addresses, so one reference can have a different target under each
    // keyword. A pair that was never linked gives null.
    const auto it = g_area.links.find({a_ref, a_keyword});
    return it != g_area.links.end() ? it->second : nullptr;
}

} // namespace

void PlaceKeywords(ModuleImage& a_image)
{
    g_area.itemKeyword = static_cast<RE::BGSKeyword**>(a_image.PlaceGlobal(
        RE::ID::BGSKeyword::WorkshopItemKeyword, sizeof(RE::BGSKeyword*), alignof(void*)));
    g_area.workshopKeyword = static_cast<RE::BGSKeyword**>(
        a_image.PlaceGlobal(RE::ID::BGSKeyword::WorkshopKeyword, sizeof(RE::BGSKeyword*), alignof(void*)));
    a_image.PlaceFunction(RE::ID::TESObjectREFR::GetLinkedRef, &GetLinkedRef);
}

void ResetKeywords()
{
    std::lock_guard guard(g_lock);
    // Empties the links but carries both variable pointers over, since only PlaceKeywords sets
    // them.
    g_area = KeywordArea{.itemKeyword = g_area.itemKeyword, .workshopKeyword = g_area.workshopKeyword};
    *g_area.itemKeyword = nullptr;
    *g_area.workshopKeyword = nullptr;
}

} // namespace sim::world

namespace sim {

void Keywords::SetWorkshopKeywords(RE::BGSKeyword* a_itemKeyword, RE::BGSKeyword* a_workshopKeyword)
{
    std::lock_guard guard(world::g_lock);
    *world::g_area.itemKeyword = a_itemKeyword;
    *world::g_area.workshopKeyword = a_workshopKeyword;
}

void Keywords::Link(const RE::TESObjectREFR* a_ref, const RE::BGSKeyword* a_keyword,
                    RE::TESObjectREFR* a_target)
{
    std::lock_guard guard(world::g_lock);
    // Linking the same pair again replaces its target.
    world::g_area.links[{a_ref, a_keyword}] = a_target;
}

} // namespace sim
