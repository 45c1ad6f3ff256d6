#pragma once

// One entry of a reference's extra-data list.

#include <cstddef>
#include <cstdint>

#include "RE/IDs.h"
#include "REL/Relocation.h"

namespace RE {

enum class ExtraDataType : std::uint8_t
{
    kReferenceHandle = 26,  // the handle of an inventory item's own reference
    kLeveledActor = 43,     // a leveled actor; at 0x18 the template in use
    kTextDisplayData = 150, // the name a placed reference shows
    kInstanceData = 182,    // the instance data of an inventory stack
};

class BSExtraData
{
public:
    static constexpr REL::ID kRTTI = ID::RTTI::BSExtraData;

    ExtraDataType GetType() const noexcept { return type; }

    // members
    void* vtable;          // 00
    BSExtraData* next;     // 08
    std::uint16_t pad10;   // 10
    ExtraDataType type;    // 12
    std::uint8_t pad13[5]; // 13
};
static_assert(offsetof(BSExtraData, next) == 0x08);
static_assert(offsetof(BSExtraData, type) == 0x12);
static_assert(sizeof(BSExtraData) == 0x18);

} // namespace RE
