#pragma once

// The base-data component of an actor's base object (an NPC holds it at 0xE8).

#include <cstddef>
#include <cstdint>

#include "RE/IDs/Core.h"
#include "RE/Layout.h"
#include "REL/Relocation.h"

namespace RE {

class TESActorBaseData
{
public:
    static constexpr REL::ID kRTTI = ID::RTTI::TESActorBaseData;
    static constexpr std::uint8_t kFlag_Female = 0x01; // the game's sex value: 1 female

    // members
    void* vtable;          // 00: the component's own virtual table
    std::uint8_t flags;    // 08
    std::uint8_t pad09[7]; // 09
};
RE_ASSERT_OFFSET(TESActorBaseData, flags, 0x08);
static_assert(sizeof(TESActorBaseData) == 0x10);

} // namespace RE
