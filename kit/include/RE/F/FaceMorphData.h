#pragma once

// An actor's face-morph block: the weights of the face's morph slots and its animation archetype name.

#include <array>
#include <cstddef>
#include <cstdint>

#include "RE/B/BSFixedString.h"
#include "RE/Layout.h"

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
RE_ASSERT_OFFSET(FaceMorphData, weights, 0x18);
RE_ASSERT_OFFSET(FaceMorphData, archetypeName, 0x3B0);

} // namespace RE
