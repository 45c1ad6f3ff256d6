#pragma once

// A plugin file's record.

#include <cstddef>
#include <cstdint>

namespace RE {

class TESFile
{
public:
    const char* GetFilename() const noexcept { return fileName; }

    // members
    std::uint8_t pad00[0x38]; // 00
    char fileName[260];       // 38: zero-terminated
    std::uint8_t pad13C[4];   // 13C
};
static_assert(offsetof(TESFile, fileName) == 0x38);
static_assert(sizeof(TESFile) == 0x140);

} // namespace RE
