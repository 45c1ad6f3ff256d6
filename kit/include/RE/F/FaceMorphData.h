#pragma once

// An actor's face-morph block: the weights of the face's morph slots and its animation archetype name.

#include <array>
#include <cstddef>
#include <cstdint>

#include "RE/B/BSFixedString.h"

namespace RE {

class FaceMorphData
{
public:
    static constexpr std::size_t kMorphCount = 101;

    // members
    std::uint8_t pad00[0x18];               // 00
    std::array<float, kMorphCount> weights; // 18: slot k at 0x18 + 4 * k
    std::uint8_t pad1AC[0x204];             // 1AC
    BSFixedString archetypeName;            // 3B0: the face-animation archetype
};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(FaceMorphData, weights) == 0x18);
static_assert(offsetof(FaceMorphData, archetypeName) == 0x3B0);
#pragma GCC diagnostic pop

} // namespace RE
