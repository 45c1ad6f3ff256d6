#pragma once

// A quest: its aliases, and the game's call that clears them.

#include <cstddef>
#include <cstdint>
#include <span>

#include "RE/B/BSTArray.h"
#include "RE/IDs/Cache.h"
#include "RE/IDs/Quests.h"
#include "RE/Layout.h"
#include "RE/T/TESForm.h"

namespace RE {

class BGSBaseAlias;

class TESQuest : public TESForm
{
public:
    static constexpr const char* kScriptClass = "Quest";
    static constexpr bool MatchesFormType(std::uint8_t a_code) noexcept
    {
        return a_code == static_cast<std::uint8_t>(FormType::kQUST);
    }

    // The quest's aliases in array order; entries may be null.
    std::span<BGSBaseAlias*> GetAliases() const noexcept { return aliases.span(); }

    // The game's clear-all-aliases call, after storing 1 in the game value it reads.
    std::uint64_t ClearAllAliases()
    {
        *ID::Global<ID::TESQuest::ClearAllAliasesValue>() = 1;
        return ID::TESQuest::ClearAllAliases(this);
    }

    // members
    std::uint8_t pad38[0x50];        // 38
    BSTArray<BGSBaseAlias*> aliases; // 88: count at 0x88, entries at 0x90
};
RE_ASSERT_OFFSET(TESQuest, aliases, 0x88);
static_assert(sizeof(TESQuest) == 0x98);

} // namespace RE
