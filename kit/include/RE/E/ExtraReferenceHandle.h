#pragma once

// The extra data of an inventory stack that names the item's own reference (extra-data type 26).

#include <cstddef>
#include <cstdint>

#include "RE/B/BSExtraData.h"
#include "RE/Layout.h"

namespace RE {

class ExtraReferenceHandle : public BSExtraData
{
public:
    static constexpr ExtraDataType kType = ExtraDataType::kReferenceHandle;

    // members
    std::uint32_t handle; // 18: 0 for none
    std::uint32_t pad1C;  // 1C
};
RE_ASSERT_OFFSET(ExtraReferenceHandle, handle, 0x18);
static_assert(sizeof(ExtraReferenceHandle) == 0x20);

} // namespace RE
