#pragma once

// A persistent reference's extra data: the cell it belongs to.

#include <cstddef>

#include "RE/B/BSExtraData.h"
#include "RE/Layout.h"

namespace RE {

class TESObjectCELL;

class ExtraPersistentCell : public BSExtraData
{
public:
    static constexpr ExtraDataType kType = ExtraDataType::kPersistentCell;

    // members
    TESObjectCELL* persistentCell; // 18: may be null
};
RE_ASSERT_OFFSET(ExtraPersistentCell, persistentCell, 0x18);
static_assert(sizeof(ExtraPersistentCell) == 0x20);

} // namespace RE
