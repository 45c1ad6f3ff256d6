#pragma once

// An object mod: a change an item can carry (a weapon's scope, an armor's lining), or a collection of
// them.

#include <cstdint>

#include "RE/IDs/World.h"
#include "RE/T/TESForm.h"

namespace RE {
class TESObjectMISC;
}

namespace RE::BGSMod::Attachment {

class Mod : public TESForm
{
public:
    static constexpr const char* kScriptClass = "ObjectMod";

    // The game's loose-mod item of the mod, or null.
    TESObjectMISC* GetLooseMod() const { return ID::BGSMod::GetLooseMod(this); }

    static constexpr bool MatchesFormType(std::uint8_t a_code) noexcept
    {
        return a_code == static_cast<std::uint8_t>(FormType::kOMOD);
    }
};
static_assert(sizeof(Mod) == 0x38);

} // namespace RE::BGSMod::Attachment
