#pragma once

// A workshop's extra data: the workshop's name.

#include <cstddef>
#include <cstdint>

#include "RE/B/BSExtraData.h"
#include "RE/B/BSFixedString.h"
#include "RE/Layout.h"

namespace RE {

class ExtraWorkshop : public BSExtraData
{
public:
    static constexpr ExtraDataType kType = ExtraDataType::kWorkshop;

    // members
    std::uint8_t pad18[0x58]; // 18
    BSFixedString name;       // 70: may hold nothing
};
RE_ASSERT_OFFSET(ExtraWorkshop, name, 0x70);
static_assert(sizeof(ExtraWorkshop) == 0x78);

} // namespace RE
