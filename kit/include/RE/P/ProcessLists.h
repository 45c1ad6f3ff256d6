#pragma once

// The game's process lists: the actors the game processes, by level of detail.

#include <cstddef>
#include <cstdint>

#include "RE/IDs/Cache.h"
#include "RE/IDs/World.h"
#include "RE/Layout.h"

namespace RE {

class ProcessLists
{
public:
    // Null while the game has none.
    static ProcessLists* GetSingleton() { return *ID::Global<ID::ProcessLists::Singleton>(); }

    // members
    std::uint8_t pad00[0x44];        // 00
    std::uint8_t runDetection;       // 44: non-zero while global AI detection is on
    std::uint8_t pad45[0x13];        // 45
    std::uint32_t numberHighActors;  // 58
    std::uint32_t pad5C;             // 5C
    std::uint32_t* highActorHandles; // 60: numberHighActors reference handles
};
RE_ASSERT_OFFSET(ProcessLists, runDetection, 0x44);
RE_ASSERT_OFFSET(ProcessLists, numberHighActors, 0x58);
RE_ASSERT_OFFSET(ProcessLists, highActorHandles, 0x60);
static_assert(sizeof(ProcessLists) == 0x68);

} // namespace RE
