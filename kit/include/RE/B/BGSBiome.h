#pragma once

// A biome of a planet's surface.

#include <cstdint>

#include "RE/IDs/SpaceTime.h"
#include "RE/T/TESForm.h"
#include "REL/Relocation.h"

namespace RE {

class TESObjectREFR;

class BGSBiome : public TESForm
{
public:
    static constexpr const char* kScriptClass = "Biome";

    static constexpr bool MatchesFormType(std::uint8_t a_code) noexcept
    {
        return a_code == static_cast<std::uint8_t>(FormType::kBIOM);
    }

    // The game's biome query at the reference: true with the biome's form ID in a_biomeFormID (0 for
    // none); a_unused receives a value the kit does not read.
    static bool QueryAt(TESObjectREFR* a_ref, std::uint32_t* a_unused, std::uint32_t* a_biomeFormID)
    {
        return ID::BGSBiome::GetBiomeAt(a_ref, a_unused, a_biomeFormID);
    }
};
static_assert(sizeof(BGSBiome) == 0x38);

} // namespace RE
