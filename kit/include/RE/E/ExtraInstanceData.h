#pragma once

// The extra data of an inventory stack that carries the stack's own instance data (extra-data type 182).

#include <cstddef>
#include <cstdint>

#include "RE/B/BSExtraData.h"
#include "RE/Layout.h"

namespace RE {

class TBO_InstanceData;

class ExtraInstanceData : public BSExtraData
{
public:
    static constexpr ExtraDataType kType = ExtraDataType::kInstanceData;

    // members
    std::uint8_t pad18[8];          // 18
    TBO_InstanceData* instanceData; // 20: may be null
};
RE_ASSERT_OFFSET(ExtraInstanceData, instanceData, 0x20);
static_assert(sizeof(ExtraInstanceData) == 0x28);

} // namespace RE
