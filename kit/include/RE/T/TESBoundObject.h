#pragma once

// A bound object: a base object that can be placed in the world, with the bounds of its model.

#include <cstddef>
#include <cstdint>

#include "RE/IDs/Core.h"
#include "RE/IDs/References.h"
#include "RE/Layout.h"
#include "RE/T/TESForm.h"

namespace RE {

class TESBoundObject : public TESForm
{
public:
    static constexpr REL::ID kRTTI = ID::RTTI::TESBoundObject;

    // The game's test of whether objects of the form type can be picked up and carried.
    static bool IsCarryableType(std::uint8_t a_formType)
    {
        return ID::TESBoundObject::IsCarryableType(a_formType);
    }

    // members
    std::uint8_t pad38[0x18]; // 38
    float bounds[6];          // 50: the object bounds, in address order
};
RE_ASSERT_OFFSET(TESBoundObject, bounds, 0x50);
static_assert(sizeof(TESBoundObject) == 0x68);

} // namespace RE
