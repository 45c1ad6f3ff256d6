#pragma once

// An outfit: the items an actor wears when it is given the outfit.

#include <cstddef>
#include <cstdint>

#include "RE/B/BSTArray.h"
#include "RE/T/TESForm.h"

namespace RE {

class BGSOutfit : public TESForm
{
public:
    static constexpr const char* kScriptClass = "Outfit";
    static constexpr bool MatchesFormType(std::uint8_t a_code) noexcept
    {
        return a_code == static_cast<std::uint8_t>(FormType::kOTFT);
    }

    // members
    BSTArray<TESForm*> items; // 38
};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(BGSOutfit, items) == 0x38);
#pragma GCC diagnostic pop
static_assert(sizeof(BGSOutfit) == 0x48);

} // namespace RE
