#pragma once

// A reference's extra data naming the grouped pack-in it belongs to.

#include <cstddef>
#include <cstdint>

#include "RE/B/BSExtraData.h"

namespace RE {

class BGSPackIn;

class ExtraGroupedPackIn : public BSExtraData
{
public:
    static constexpr ExtraDataType kType = ExtraDataType::kGroupedPackIn;

    // members
    std::uint8_t pad18[0x28]; // 18
    BGSPackIn* groupedPackIn; // 40: may be null
};
static_assert(offsetof(ExtraGroupedPackIn, groupedPackIn) == 0x40);
static_assert(sizeof(ExtraGroupedPackIn) == 0x48);

} // namespace RE
