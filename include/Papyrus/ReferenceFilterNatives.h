#pragma once

// Natives that filter arrays of references by their deleted flag, name, keywords, conditions and
// distance from the player. Each gives the references that pass sorted by address, without repeats.

#include <cstdint>
#include <string>
#include <vector>

#include "Papyrus/Callback.h"

namespace RE {
class BGSConditionForm;
class BGSKeyword;
class TESObjectREFR;
} // namespace RE

namespace Velmirante {

using References = std::vector<RE::TESObjectREFR*>;

References SortReferencesByDeleted(VM&, std::uint32_t a_stackID, StaticTag, const References& a_refs,
                                   bool a_notDeleted);
References SortReferencesByName(VM&, std::uint32_t a_stackID, StaticTag, const References& a_refs,
                                std::string a_name, bool a_exact, bool a_invert);
References SortReferencesByKeywords(VM&, std::uint32_t a_stackID, StaticTag, const References& a_refs,
                                    const std::vector<RE::BGSKeyword*>& a_keywords, bool a_all);
References SortReferencesByConditions(VM&, std::uint32_t a_stackID, StaticTag, const References& a_refs,
                                      const References& a_targets,
                                      const std::vector<RE::BGSConditionForm*>& a_conditions, bool a_all);
References SortReferencesByDistance(VM&, std::uint32_t a_stackID, StaticTag, const References& a_refs,
                                    float a_distance, bool a_within);

} // namespace Velmirante
