#pragma once

// The instance data of an inventory item (a weapon's or an armor's own mods and keywords). Counted:
// every holder of the pointer owns one count; the last release destroys it.

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "RE/Layout.h"
#include "REL/Function.h"

namespace RE {

class BGSKeywordForm;

class TBO_InstanceData
{
public:
    static constexpr REL::VirtualSlot<void(TBO_InstanceData*)> kSlot_Destroy{0x0};
    static constexpr REL::VirtualSlot<const BGSKeywordForm*(const TBO_InstanceData*)> kSlot_GetKeywordData{
        0x1};

    // The game's virtual query of the instance's keyword list: null when it has none.
    const BGSKeywordForm* GetKeywordData() const { return kSlot_GetKeywordData(this); }

    void IncRef() noexcept
    {
        std::atomic_ref<std::uint32_t>(refCount).fetch_add(1, std::memory_order_relaxed);
    }

    // Gives one count back; the last one destroys the object through its virtual destructor.
    void DecRef()
    {
        if (std::atomic_ref<std::uint32_t>(refCount).fetch_sub(1, std::memory_order_acq_rel) == 1) {
            kSlot_Destroy(this);
        }
    }

    // members
    void* vtable;           // 00
    std::uint32_t refCount; // 08
    std::uint32_t pad0C;    // 0C
};
RE_ASSERT_OFFSET(TBO_InstanceData, refCount, 0x08);
static_assert(sizeof(TBO_InstanceData) == 0x10);

} // namespace RE
