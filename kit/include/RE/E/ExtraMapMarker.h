#pragma once

// A map marker's extra data: the marker's data record with its flags.

#include <cstddef>
#include <cstdint>

#include "RE/B/BSExtraData.h"
#include "RE/Layout.h"

namespace RE {

struct MapMarkerData
{
    enum Flag : std::uint8_t
    {
        kVisibleOnStarMap = 0x10,
    };

    std::uint8_t pad00[0x18]; // 00
    std::uint8_t flags;       // 18
    std::uint8_t pad19[7];    // 19
};
RE_ASSERT_OFFSET(MapMarkerData, flags, 0x18);

class ExtraMapMarker : public BSExtraData
{
public:
    static constexpr ExtraDataType kType = ExtraDataType::kMapMarker;

    // members
    MapMarkerData* mapData; // 18: may be null
};
RE_ASSERT_OFFSET(ExtraMapMarker, mapData, 0x18);
static_assert(sizeof(ExtraMapMarker) == 0x20);

} // namespace RE
