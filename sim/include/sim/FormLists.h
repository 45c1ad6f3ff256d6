#pragma once

// Forms that hold other forms: form lists (their own entries and the IDs scripts added), outfits,
// default objects, and the loose-mod items of object mods. A form made here is listed like any other;
// its type code defaults to its class's (FLST, OTFT, DFOB).

#include <cstdint>
#include <optional>
#include <vector>

#include "sim/Forms.h"

namespace RE {
class BGSListForm;
class BGSOutfit;
class BGSDefaultObject;
class TESForm;
} // namespace RE

namespace sim {

struct FormLists
{
    // Own entries as given (nulls included); scriptAdded: the added-ID list (nothing: none).
    static RE::BGSListForm*
    AddFormList(const FormData& a_data, const std::vector<RE::TESForm*>& a_forms,
                std::optional<std::vector<std::uint32_t>> a_scriptAdded = std::nullopt);
    // Items as given, in a game-heap array exactly as large.
    static RE::BGSOutfit* AddOutfit(const FormData& a_data, const std::vector<RE::TESForm*>& a_items);
    static RE::BGSDefaultObject* AddDefaultObject(const FormData& a_data, RE::TESForm* a_target);
    // What the game's loose-mod lookup answers for the mod (null until set).
    static void SetLooseMod(const RE::TESForm* a_mod, RE::TESForm* a_misc);
};

} // namespace sim
