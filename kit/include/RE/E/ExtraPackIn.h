#pragma once

// A reference's extra data naming the pack-in it was placed from.

#include <cstddef>

#include "RE/B/BSExtraData.h"
#include "RE/Layout.h"

namespace RE {

class BGSPackIn;

class ExtraPackIn : public BSExtraData
{
public:
    static constexpr ExtraDataType kType = ExtraDataType::kPackIn;

    // members
    BGSPackIn* packIn; // 18: may be null
};
RE_ASSERT_OFFSET(ExtraPackIn, packIn, 0x18);
static_assert(sizeof(ExtraPackIn) == 0x20);

} // namespace RE
