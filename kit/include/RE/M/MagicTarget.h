#pragma once

// What magic acts on: an actor's sub-object at 0xD8, whose virtual table gives the effects active on it.

#include <cstddef>
#include <cstdint>
#include <span>

#include "RE/Layout.h"
#include "REL/Function.h"

namespace RE {

class ActiveEffect;

class MagicTarget
{
public:
    // The game's list of the effects active on a target.
    struct EffectList
    {
        // The entries in list order; any of them may be null. Empty for a null entry pointer.
        std::span<ActiveEffect* const> Entries() const noexcept
        {
            return entries ? std::span<ActiveEffect* const>(entries, count)
                           : std::span<ActiveEffect* const>();
        }

        // members
        std::uint8_t pad00[8];  // 00
        std::uint32_t count;    // 08
        std::uint32_t pad0C;    // 0C
        ActiveEffect** entries; // 10: count entries
    };

    // The game's virtual query of the active effects: the list, or any value the game holds in its place
    // (callers test it before reading).
    EffectList* GetActiveEffectList() const { return kSlot_GetActiveEffectList(this); }

    static constexpr REL::VirtualSlot<EffectList*(const MagicTarget*)> kSlot_GetActiveEffectList{0x7};

    // members
    void* vtable; // 00
};
RE_ASSERT_OFFSET(MagicTarget::EffectList, count, 0x08);
RE_ASSERT_OFFSET(MagicTarget::EffectList, entries, 0x10);
static_assert(sizeof(MagicTarget) == 0x8);

} // namespace RE
