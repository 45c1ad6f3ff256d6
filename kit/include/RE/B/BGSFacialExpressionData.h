#pragma once

// A facial-expression data form (form type 0xD7): a stored set of facial morph weights, in the slots
// of an actor's face-morph block. Recognised by its form type; nothing casts to it.

#include <array>
#include <cstddef>
#include <cstdint>

#include "RE/F/FaceMorphData.h"
#include "RE/Layout.h"
#include "RE/T/TESForm.h"

namespace RE {

class BGSFacialExpressionData : public TESForm
{
public:
    static constexpr bool MatchesFormType(std::uint8_t a_code) noexcept
    {
        return a_code == static_cast<std::uint8_t>(FormType::kFXPD);
    }

    // members
    std::uint8_t pad38[0x20];                              // 38
    std::array<float, FaceMorphData::kMorphCount> weights; // 58: slot k at 0x58 + 4 * k
};
RE_ASSERT_OFFSET(BGSFacialExpressionData, weights, 0x58);
static_assert(sizeof(BGSFacialExpressionData) == 0x1F0);

} // namespace RE
