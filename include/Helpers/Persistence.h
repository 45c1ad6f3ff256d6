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

// The game's force-persistence call on the reference: the game forces it persistent, or withdraws that
// when the reference is its own promoter. With a_patch the 5-byte instruction at the call's patch site
// is replaced by no-operation bytes for the call and put back right after it; SavedCodeBytesMutex is
// held from the read of the site to the end of the restore, so overlapping calls never take each
// other's no-operation bytes for the original. A site that cannot be read or written is logged and the
// game is called all the same. False only for null; the middle flag is never read.
bool ForcePersistent(RE::TESObjectREFR* a_ref, bool a_unused, bool a_patch);

// The game's promotion of the reference on behalf of the form, then whether the form is among its
// promoters; false for null, without a promotion object or without an extra-data list (the call is
// made all the same then).
bool PromoteReference(RE::TESObjectREFR* a_ref, RE::TESForm* a_promoter);
// The game's withdrawal of the form's promotion, then whether the form is no longer among the
// promoters; false for null or without a promotion object, true without an extra-data list.
bool DemoteReference(RE::TESObjectREFR* a_ref, RE::TESForm* a_promoter);
// The game's test of whether the form is among the promoters its extra-data list records; false for
// null or without a list.
bool IsPersistencePromotedBy(RE::TESObjectREFR* a_ref, RE::TESForm* a_promoter);
