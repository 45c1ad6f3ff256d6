#pragma once

// A form that carries magic effects (a spell and its kin): its effect items.

#include <cstddef>
#include <cstdint>
#include <span>

#include "RE/Layout.h"
#include "RE/T/TESForm.h"

namespace RE {

class EffectSetting;

class MagicItem : public TESForm
{
public:
    // One effect of a magic item.
    struct EffectItem
    {
        // members
        std::uint8_t pad00[0x10];  // 00
        EffectSetting* baseEffect; // 10: the effect's magic effect, or null
    };

    // The effect items in order; any of them may be null. Empty for a null pointer.
    std::span<EffectItem* const> EffectItems() const noexcept
    {
        return effects ? std::span<EffectItem* const>(effects, numEffects) : std::span<EffectItem* const>();
    }

    // members
    std::uint8_t pad38[0xF0]; // 38
    std::uint32_t numEffects; // 128
    std::uint32_t pad12C;     // 12C
    EffectItem** effects;     // 130: numEffects entries
};
RE_ASSERT_OFFSET(MagicItem::EffectItem, baseEffect, 0x10);
RE_ASSERT_OFFSET(MagicItem, numEffects, 0x128);
RE_ASSERT_OFFSET(MagicItem, effects, 0x130);
static_assert(sizeof(MagicItem) == 0x138);

} // namespace RE
