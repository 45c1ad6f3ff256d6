#pragma once

// An item reference's extra data: the object mods attached to the item.

#include <cstddef>
#include <cstdint>

#include "RE/B/BSExtraData.h"
#include "RE/Layout.h"

namespace RE {

namespace BGSMod::Attachment {
class Mod;
}

class ExtraObjectInstance : public BSExtraData
{
public:
    static constexpr ExtraDataType kType = ExtraDataType::kObjectInstance;

    struct ModEntry
    {
        BGSMod::Attachment::Mod* mod; // 00: may be null
        std::uint8_t pad08[8];        // 08
    };
    static_assert(sizeof(ModEntry) == 0x10);

    // members
    std::uint32_t modCount; // 18
    std::uint32_t pad1C;    // 1C
    ModEntry* mods;         // 20: modCount entries
};
RE_ASSERT_OFFSET(ExtraObjectInstance, modCount, 0x18);
RE_ASSERT_OFFSET(ExtraObjectInstance, mods, 0x20);
static_assert(sizeof(ExtraObjectInstance) == 0x28);

} // namespace RE
