#pragma once

// One of the game's settings: a named value of one of five kinds (float, int, bool, unsigned int,
// text). The value field is read and written as the kind the caller names; the setting itself does
// not record its kind.

#include <cstddef>
#include <cstdint>

#include "RE/Layout.h"

namespace RE {

class Setting
{
public:
    union Value {
        float f;         // float settings
        std::int32_t i;  // int settings
        std::uint8_t b;  // bool settings: one byte
        std::uint32_t u; // unsigned int settings
        char* s;         // text settings: a zero-terminated text, or null
    };
    static_assert(sizeof(Value) == 0x8);

    // The name, or "" when it has none.
    const char* GetName() const noexcept { return name ? name : ""; }

    // members
    void* vtable;        // 00
    Value value;         // 08
    const char* altText; // 10: the text of a text setting whose value holds null
    const char* name;    // 18: zero-terminated, may be null
};
RE_ASSERT_OFFSET(Setting, value, 0x08);
RE_ASSERT_OFFSET(Setting, altText, 0x10);
RE_ASSERT_OFFSET(Setting, name, 0x18);
static_assert(sizeof(Setting) == 0x20);

} // namespace RE
