#pragma once

// The full-name component of a form. It sits at some offset inside the forms that have one, with a
// virtual table of its own, and is reached through the run-time cast.

#include <cstddef>
#include <cstdint>

#include "RE/B/BSFixedString.h"
#include "RE/IDs/Core.h"
#include "RE/Layout.h"
#include "REL/Function.h"

namespace RE {

class TESFullName
{
public:
    static constexpr REL::ID kRTTI = ID::RTTI::TESFullName;
    static constexpr REL::VirtualSlot<const char*(const TESFullName*)> kSlot_GetFullName{0xC};

    // The component's virtual full-name query: a zero-terminated text, or null.
    const char* GetFullName() const { return kSlot_GetFullName(this); }

    // members
    void* vtable;           // 00: the component's own virtual table
    BSFixedString fullName; // 08
};
RE_ASSERT_OFFSET(TESFullName, fullName, 0x08);
static_assert(sizeof(TESFullName) == 0x10);

} // namespace RE
