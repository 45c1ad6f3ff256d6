#pragma once

// One entry of a reference's extra-data list.

#include <cstddef>
#include <cstdint>

#include "RE/IDs/Core.h"
#include "RE/Layout.h"
#include "REL/Relocation.h"

namespace RE {

enum class ExtraDataType : std::uint8_t
{
    kPersistentCell = 11,   // at 0x18 the cell a persistent reference belongs to
    kReferenceHandle = 26,  // the handle of an inventory item's own reference
    kMapMarker = 42,        // at 0x18 the marker's data record
    kLeveledActor = 43,     // a leveled actor; at 0x18 the template in use
    kObjectInstance = 51,   // the object mods attached to an item reference
    kLinkedChildren = 77,   // the references linked to this one, by handle and keyword
    kAliasInstances = 128,  // the quest aliases that hold the reference; at 0x18 their count
    kPromoters = 132,       // the forms that hold the reference persistent; at 0x18 their storage
    kTextDisplayData = 150, // the name a placed reference shows
    kInstanceData = 182,    // the instance data of an inventory stack
    kWorkshop = 188,        // a workshop; at 0x70 its name
    kPackIn = 212,          // at 0x18 the pack-in the reference was placed from
    kGroupedPackIn = 218,   // at 0x40 the grouped pack-in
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
RE_ASSERT_OFFSET(BSExtraData, next, 0x08);
RE_ASSERT_OFFSET(BSExtraData, type, 0x12);
static_assert(sizeof(BSExtraData) == 0x18);

} // namespace RE
