#pragma once

// Persistence in the simulated game: the virtual tables of the classes whose forms can hold a
// reference persistent, bare objects of such classes for walks over promoter storage, the game's
// promotion object with its promote, demote and membership calls, and the game's force-persistence
// function.
//
// Promoting a reference on behalf of a form appends the form to the reference's promoter storage (making
// the promoter extra data when the list has none) and sets the persistent bit (0x400); demoting takes it
// out, and the last one out removes the entry and clears the bit. A reference without an extra-data list
// is left as it is. The storage is written as the game keeps it: 16-byte entries, the form at 0x00,
// ending in a zero entry; every change writes new storage, so a walk that is reading the old one reads
// on safely.
//
// The force-persistence function (RE::ID::Persistence::ForcePersistent) is real code in the module
// image. It toggles the reference's own promotion: a reference that is its own promoter is demoted by
// itself, any other one promoted by itself. The 5-byte call at the patch site (+0x8F) asks the game
// whether the change is refused, which it is for every reference whose persistent bit is set; with that
// call replaced by no-operation bytes nothing is refused. So without the patch a reference can only be
// forced persistent while its bit is clear, and never withdrawn.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "REL/Relocation.h"

namespace RE {
class TESForm;
class TESObjectREFR;
} // namespace RE

namespace sim::persistence {

// A zeroed object on the game heap (the world owns it until reset) whose first word is the address of
// the ID's virtual table and whose form ID (0x28) is the given one.
void* AddObjectWithVtable(REL::ID a_vtable, std::uint32_t a_formID = 0);

// The reference promoted on behalf of the form, as the game's promote call does it (no call counted).
void Promote(RE::TESObjectREFR* a_ref, RE::TESForm* a_promoter);
// The promoters recorded for the reference, read from its storage as the game would; empty without one.
std::vector<const void*> PromotersOf(const RE::TESObjectREFR* a_ref);

// What the game's persistence calls did since the game started.
struct Calls
{
    std::size_t promotes{0};        // promote calls, on references with or without a list
    std::size_t demotes{0};         // demote calls
    std::size_t membershipTests{0}; // promoter-membership tests
    std::size_t forceRefused{0};    // force-persistence calls the check at the patch site refused
    std::size_t forced{0};          // force-persistence calls that promoted the reference by itself
    std::size_t withdrawn{0};       // force-persistence calls that demoted the reference by itself
};
Calls CallCounts();

// false: the game's variable holds no promotion object (as before the game has made it).
void SetPromotionObjectPresent(bool a_present);

inline constexpr std::size_t kSiteSize = 5;
using SiteBytes = std::array<std::uint8_t, kSiteSize>;
// Address of the patch site, the bytes it holds now, and the call the game shipped there.
std::uintptr_t SiteAddress();
SiteBytes SiteBytesNow();
SiteBytes ShippedSiteBytes();
// false: the function's code page becomes execute-only, so its bytes cannot be read (it still runs).
// A new game makes it readable again and puts the shipped call back at the site.
void SetCodeReadable(bool a_readable);

} // namespace sim::persistence
