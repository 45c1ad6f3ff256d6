#pragma once

#include "RE/T/TESForm.h"

namespace RE {

// A location of the game world (a planet's settlement, a ship's interior, ...). The kit only passes
// locations on; it reads nothing of them and does not know the game's form-type code of locations, so
// a script argument of any form class unpacks as a location.
class BGSLocation : public TESForm
{
public:
    static constexpr const char* kScriptClass = "Location";
};
static_assert(sizeof(BGSLocation) == 0x38);

} // namespace RE
