#pragma once

// The display-name extra data of a reference (extra-data type 150).

#include <cstddef>

#include "RE/B/BSExtraData.h"
#include "RE/B/BSFixedString.h"
#include "RE/IDs.h"

namespace RE {

class ExtraTextDisplayData : public BSExtraData
{
public:
    static constexpr ExtraDataType kType = ExtraDataType::kTextDisplayData;
    static constexpr REL::ID kRTTI = ID::RTTI::ExtraTextDisplayData;

    // members
    BSFixedString displayName; // 18
};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(ExtraTextDisplayData, displayName) == 0x18);
#pragma GCC diagnostic pop
static_assert(sizeof(ExtraTextDisplayData) == 0x20);

} // namespace RE
