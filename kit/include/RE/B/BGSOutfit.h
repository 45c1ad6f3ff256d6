#pragma once

// An outfit: the items an actor wears when it is given the outfit.

#include <cstddef>
#include <cstdint>

#include "RE/B/BSTArray.h"
#include "RE/Layout.h"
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
RE_ASSERT_OFFSET(BGSOutfit, items, 0x38);
static_assert(sizeof(BGSOutfit) == 0x48);

} // namespace RE
