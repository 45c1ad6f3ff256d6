#pragma once

// The game's record that describes one reference to be made: built for one creation and freed after it.
// Only its virtual table, the zeroed span the initialiser expects and one flag byte are the caller's; the
// initialiser fills in the rest.

#include <cstddef>
#include <cstdint>

#include "RE/IDs/Placement.h"
#include "RE/Layout.h"

namespace RE {

class NewReferenceRequest
{
public:
    static constexpr REL::ID kVtable = ID::Placement::RequestVtable;
    // The span the caller zeroes before the initialiser runs.
    static constexpr std::size_t kClearedBegin = 0x10;
    static constexpr std::size_t kClearedEnd = 0xA8;

    // members
    void* vtable;             // 00
    std::uint8_t pad08[0x86]; // 08
    std::uint8_t requestFlag; // 8E: set to 1 after initialisation when the caller asks for it
    std::uint8_t pad8F[0x21]; // 8F
};
RE_ASSERT_OFFSET(NewReferenceRequest, requestFlag, 0x8E);
static_assert(sizeof(NewReferenceRequest) == 0xB0);

} // namespace RE
