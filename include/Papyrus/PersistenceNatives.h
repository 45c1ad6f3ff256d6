#pragma once

// Natives on the persistence of references: forcing it through the game, promoting and demoting on
// behalf of a form, and reading the persistent state.

#include <cstdint>
#include <string>

#include "Papyrus/Callback.h"

namespace RE {
class TESForm;
class TESObjectREFR;
} // namespace RE

namespace Velmirante {

bool ForcePersistent(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref, bool a_persistent,
                     bool a_patchGameFunction);
std::int32_t IsPersistent(VM&, std::uint32_t a_stackID, StaticTag, std::string a_hexFormID);
bool IsPromotedPersistent(VM&, std::uint32_t a_stackID, StaticTag, std::string a_hexFormID);
bool PromoteReference(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref,
                      RE::TESForm* a_promoter);
bool DemoteReference(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref,
                     RE::TESForm* a_promoter);
bool IsPersistencePromotedBy(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref,
                             RE::TESForm* a_promoter);

} // namespace Velmirante
