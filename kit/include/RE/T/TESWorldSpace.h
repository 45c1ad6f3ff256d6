#pragma once

// A worldspace: the exterior space that a reference outside any interior cell is in.

#include "RE/IDs.h"
#include "RE/T/TESForm.h"

namespace RE {

class TESWorldSpace : public TESForm
{
public:
    static constexpr const char* kScriptClass = "WorldSpace";
    static constexpr REL::ID kRTTI = ID::RTTI::TESWorldSpace;
};

} // namespace RE
