#pragma once

// Persistence of references: the forms that hold a reference persistent, read from the game's raw
// promoter storage, and the game's force-persistence call with its temporary code patch.

#include <cstdint>
#include <vector>

namespace RE {
class TESForm;
class TESObjectREFR;
} // namespace RE

// The reference's promoter forms in storage order, walked from its promoter extra data; every address
// is tested for plausibility before it is read, and the walk ends at the first implausible address,
// unsupported object or after 500 entries, keeping what it gathered. A repeat of the last accepted form
// is left out. Empty for null, no extra-data list, no promoter entry or an implausible storage.
std::vector<RE::TESForm*> GetPersistencePromoters(RE::TESObjectREFR* a_ref);

// True when the object's first word is the virtual table of a class whose forms can be promoters.
// The flag is never read.
bool CanBePersistentPromoter(std::uintptr_t a_object, bool a_unused);
