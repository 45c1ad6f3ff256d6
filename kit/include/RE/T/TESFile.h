#pragma once

// A plugin file's record.

#include <cstddef>
#include <cstdint>

#include "RE/Layout.h"

namespace RE {

class TESFile
{
public:
    const char* GetFilename() const noexcept { return fileName; }

    // members
    std::uint8_t pad00[0x38];  // 00
    char fileName[260];        // 38: zero-terminated
    std::uint8_t pad13C[0xE0]; // 13C
    char author[256];          // 21C: zero-terminated when shorter than the field
    std::uint8_t pad31C[4];    // 31C
};
RE_ASSERT_OFFSET(TESFile, fileName, 0x38);
RE_ASSERT_OFFSET(TESFile, author, 0x21C);
static_assert(sizeof(TESFile) == 0x320);

} // namespace RE
