#pragma once

// A worldspace: the exterior space that a reference outside any interior cell is in.

#include <cstddef>
#include <cstdint>

#include "RE/IDs/Core.h"
#include "RE/Layout.h"
#include "RE/T/TESForm.h"

namespace RE {

class TESObjectCELL;

class TESWorldSpace : public TESForm
{
public:
    static constexpr const char* kScriptClass = "WorldSpace";
    static constexpr REL::ID kRTTI = ID::RTTI::TESWorldSpace;

    // members
    std::uint8_t pad38[0x1A0];     // 38
    TESObjectCELL* persistentCell; // 1D8: may be null
};
RE_ASSERT_OFFSET(TESWorldSpace, persistentCell, 0x1D8);

} // namespace RE
