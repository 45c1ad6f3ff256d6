#pragma once

// Quests and the aliases that hold references.

#include <cstdint>
#include <string>
#include <vector>

namespace RE {
class BGSBaseAlias;
class BGSRefAlias;
class TESObjectREFR;
class TESQuest;
} // namespace RE

// One alias that holds a reference, with its quest; the caller's array owns it for one native's call.
struct AliasRecord
{
    std::string name; // the alias name's text; "{unnamed}" when it is empty
    RE::BGSBaseAlias* alias;
    RE::TESQuest* quest;
};

// The aliases holding the reference, from its alias-instance extra data (looked up under its list's
// read lock), in entry order; entries without a quest or an alias are left out. Empty for a null
// reference, one without an extra-data list, or one without such data.
std::vector<AliasRecord> GetAliasRecords(const RE::TESObjectREFR* a_ref);

// The reference the alias holds, as the game's alias-reference call gives it; null for a null alias or
// an alias that holds nothing.
RE::TESObjectREFR* GetAliasReference(const RE::BGSRefAlias* a_alias);

// Stores 1 in the game value the game's clear-all-aliases call reads, then makes the call on the quest;
// true for any quest (the game's result is only traced), false for null.
bool ClearAllAliases(RE::TESQuest* a_quest);
