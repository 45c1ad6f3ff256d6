#pragma once

// Quests and the aliases that hold references.

namespace RE {
class BGSRefAlias;
class TESObjectREFR;
} // namespace RE

// The reference the alias holds, as the game's alias-reference call gives it; null for a null alias or
// an alias that holds nothing.
RE::TESObjectREFR* GetAliasReference(const RE::BGSRefAlias* a_alias);
