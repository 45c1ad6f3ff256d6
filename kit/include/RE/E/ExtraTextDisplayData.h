#pragma once

// The display-name extra data of a reference (extra-data type 150).

#include <cstddef>

#include "RE/B/BSExtraData.h"
#include "RE/B/BSFixedString.h"
#include "RE/IDs/Core.h"
#include "RE/Layout.h"

namespace RE {

class ExtraTextDisplayData : public BSExtraData
{
public:
    static constexpr ExtraDataType kType = ExtraDataType::kTextDisplayData;
    static constexpr REL::ID kRTTI = ID::RTTI::ExtraTextDisplayData;

    // members
    BSFixedString displayName; // 18
};
RE_ASSERT_OFFSET(ExtraTextDisplayData, displayName, 0x18);
static_assert(sizeof(ExtraTextDisplayData) == 0x20);

} // namespace RE
