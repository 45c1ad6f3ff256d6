#pragma once

// A leveled actor's extra data: the template the actor is made from while one is in use.

#include <cstddef>

#include "RE/B/BSExtraData.h"
#include "RE/Layout.h"

namespace RE {

class ExtraLeveledActor : public BSExtraData
{
public:
    static constexpr ExtraDataType kType = ExtraDataType::kLeveledActor;

    // members
    void* templateInUse; // 18: set while the leveled actor has a template in use
};
RE_ASSERT_OFFSET(ExtraLeveledActor, templateInUse, 0x18);
static_assert(sizeof(ExtraLeveledActor) == 0x20);

} // namespace RE
