#pragma once

// A spell (form type 0x1C): a magic item that scripts know as Spell.

#include "RE/M/MagicItem.h"

namespace RE {

class SpellItem : public MagicItem
{
public:
    static constexpr const char* kScriptClass = "Spell";

    static constexpr bool MatchesFormType(std::uint8_t a_code) noexcept
    {
        return a_code == static_cast<std::uint8_t>(FormType::kSPEL);
    }
};
static_assert(sizeof(SpellItem) == sizeof(MagicItem));

} // namespace RE
