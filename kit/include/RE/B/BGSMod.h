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

    // The low byte of the form flags that marks a mod collection.
    static constexpr std::uint8_t kCollectionFlags = 0x89;

    // True for a mod collection (a mod that bundles others) rather than a single mod.
    bool IsCollection() const noexcept { return GetFormFlagsByte() == kCollectionFlags; }

    // The game's loose-mod item of the mod, or null.
    TESObjectMISC* GetLooseMod() const { return ID::BGSMod::GetLooseMod(this); }

    static constexpr bool MatchesFormType(std::uint8_t a_code) noexcept
    {
        return a_code == static_cast<std::uint8_t>(FormType::kOMOD);
    }
};
static_assert(sizeof(Mod) == 0x38);

} // namespace RE::BGSMod::Attachment
