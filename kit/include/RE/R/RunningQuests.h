#pragma once

// The game's list of the quests running now (the object stored at its singleton's ID).

#include <cstddef>
#include <cstdint>
#include <span>

#include "RE/B/BSTArray.h"
#include "RE/IDs/Cache.h"
#include "RE/IDs/Quests.h"
#include "RE/Layout.h"
#include "REL/Relocation.h"

namespace RE {

class TESQuest;

class RunningQuests
{
public:
    // Null while the game has none.
    static RunningQuests* GetSingleton() { return *ID::Global<ID::RunningQuests::Singleton>(); }

    // The quests in array order, as stored (entries may be null).
    std::span<TESQuest*> GetQuests() const noexcept { return quests.span(); }

    // members
    std::uint8_t pad00[0x48];   // 00
    BSTArray<TESQuest*> quests; // 48: count at 0x48, entries at 0x50
};
RE_ASSERT_OFFSET(RunningQuests, quests, 0x48);
static_assert(sizeof(RunningQuests) == 0x58);

} // namespace RE
