#pragma once

// A pack-in: a group of references placed together as one.

#include <cstdint>

#include "RE/T/TESForm.h"

namespace RE {

class BGSPackIn : public TESForm
{
public:
    static constexpr const char* kScriptClass = "PackIn";
};
static_assert(sizeof(BGSPackIn) == 0x38);

} // namespace RE
