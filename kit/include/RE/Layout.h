#pragma once

// Layout checks for game classes: a field's offset asserted where the class is declared, and an offset
// taken as a constant where code steps from a field back to its object.
//
// Most game classes have a virtual table or bases with fields, so they are not standard-layout, and
// `offsetof` on them is only conditionally supported: GCC warns (-Winvalid-offsetof) on every use. GCC
// and clang both lay such single-inheritance classes out as the game's compiler does and compute the
// offset exactly, so the warning is quieted here, in these two macros, and nowhere else.

#include <cstddef>

#define RE_LAYOUT_PRAGMA(a_text) _Pragma(#a_text)

// RE_ASSERT_OFFSET(TESObjectREFR, parentCell, 0xB0);
#define RE_ASSERT_OFFSET(a_type, a_member, a_offset)                                                         \
    RE_LAYOUT_PRAGMA(GCC diagnostic push)                                                                    \
    RE_LAYOUT_PRAGMA(GCC diagnostic ignored "-Winvalid-offsetof")                                            \
    static_assert(offsetof(a_type, a_member) == (a_offset));                                                 \
    RE_LAYOUT_PRAGMA(GCC diagnostic pop)                                                                     \
    static_assert(true)

// RE_OFFSET_CONSTANT(kMagicTargetOffset, RE::Actor, magicTarget); declares a constexpr std::size_t.
#define RE_OFFSET_CONSTANT(a_name, a_type, a_member)                                                         \
    RE_LAYOUT_PRAGMA(GCC diagnostic push)                                                                    \
    RE_LAYOUT_PRAGMA(GCC diagnostic ignored "-Winvalid-offsetof")                                            \
    constexpr std::size_t a_name = offsetof(a_type, a_member);                                               \
    RE_LAYOUT_PRAGMA(GCC diagnostic pop)                                                                     \
    static_assert(true)
