#pragma once

// What the game answers about one reference and what it does to its 3D and physics: the crime and
// vehicle tests, the width, length and height functions and the animation-graph query answer from the
// reference's data (ReferenceData); the carryable test answers by the base object's form type; 3D
// rebuilds, physics set-ups and the model's hidden state are kept per reference for tests. A new
// sim::Game resets them.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace RE {
class TESObjectREFR;
}

namespace sim {

struct ReferenceProperties
{
    // The form types whose objects the game's carryable test says can be picked up: armor, misc items and
    // weapons.
    static constexpr std::uint8_t kCarryableTypes[] = {0x22, 0x28, 0x30};

    // What the game did to one reference, in call order.
    struct Effects
    {
        std::size_t updates3D{0};
        std::vector<bool> havokFlags{}; // the flag of each physics set-up
        std::vector<bool> hiddenSets{}; // each hidden state set on its model's animation graphs
    };
    static Effects EffectsOn(const RE::TESObjectREFR* a_ref);
    // The form types the carryable test was asked about, in order.
    static std::vector<std::uint8_t> CarryableQueries();
};

} // namespace sim
