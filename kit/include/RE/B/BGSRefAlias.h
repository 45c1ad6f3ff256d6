#pragma once

// A quest alias that holds a reference; scripts see it as a ReferenceAlias.

#include "RE/B/BGSBaseAlias.h"
#include "RE/IDs/World.h"
#include "RE/RTTI.h"

namespace RE {

class BGSRefAlias : public BGSBaseAlias
{
public:
    static constexpr const char* kScriptClass = "ReferenceAlias";
    static constexpr const auto& kKindVtables = ID::BGSRefAlias::KindVtables;

    static bool IsKindOf(const void* a_object) { return a_object && HasVtableIn<kKindVtables>(a_object); }
};

} // namespace RE
