#pragma once

// The game's all-forms map (the pointer at RE::ID::TESForm::AllForms) and its lock (the object at
// RE::ID::TESForm::AllFormsLock). A new game has an empty map; every form the world lists for the ID
// lookup goes into it. Slots sit where the form ID hashes to, so a walk meets them in slot order.

#include <cstddef>
#include <cstdint>

namespace RE {
class TESForm;
}

namespace sim {

struct AllForms
{
    // false: the game's variable holds null, as before the game has built the map.
    static void SetPresent(bool a_present);
    // An extra slot as the game may hold one: any key (0 included) and any form (null included).
    static void AddSlot(std::uint32_t a_key, RE::TESForm* a_form);
    // Readers holding the map's lock now; 0 once every reader has let go.
    static std::uint32_t ReadersHolding();
    // Editor-ID queries answered so far, and how many of them came while the map's lock was held.
    struct EditorIDQueries
    {
        std::size_t total{0};
        std::size_t underLock{0};
    };
    static EditorIDQueries EditorIDQueryCount();
};

} // namespace sim
