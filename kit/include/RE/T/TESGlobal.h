#pragma once

// A game global variable: a form holding one number.

#include <cstddef>
#include <cstdint>

#include "RE/Layout.h"
#include "RE/T/TESForm.h"

namespace RE {

class TESGlobal : public TESForm
{
public:
    static constexpr const char* kScriptClass = "GlobalVariable";

    float GetValue() const noexcept { return value; }

    // members
    std::uint8_t pad38[0x10]; // 38
    float value;              // 48
    std::uint32_t pad4C;      // 4C
};
RE_ASSERT_OFFSET(TESGlobal, value, 0x48);
static_assert(sizeof(TESGlobal) == 0x50);

} // namespace RE
