#pragma once

// A default-object form: a named slot that points at the form the game uses for one purpose.

#include <cstddef>
#include <cstdint>

#include "RE/Layout.h"
#include "RE/T/TESForm.h"

namespace RE {

class BGSDefaultObject : public TESForm
{
public:
    static constexpr bool MatchesFormType(std::uint8_t a_code) noexcept
    {
        return a_code == static_cast<std::uint8_t>(FormType::kDFOB);
    }

    // members
    std::uint8_t pad38[0x10]; // 38
    TESForm* form;            // 48: may be null
};
RE_ASSERT_OFFSET(BGSDefaultObject, form, 0x48);
static_assert(sizeof(BGSDefaultObject) == 0x50);

} // namespace RE
