#pragma once

// A reference's extra data naming the grouped pack-in it belongs to.

#include <cstddef>
#include <cstdint>

#include "RE/B/BSExtraData.h"
#include "RE/Layout.h"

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
RE_ASSERT_OFFSET(ExtraGroupedPackIn, groupedPackIn, 0x40);
static_assert(sizeof(ExtraGroupedPackIn) == 0x48);

} // namespace RE
