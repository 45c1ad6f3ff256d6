#pragma once

// A counted scene-graph object: its count at +0x8; the holder that takes the count to zero calls the
// object's virtual slot 1, which destroys it.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "RE/Layout.h"
#include "REL/Function.h"

namespace RE {

class NiRefObject
{
public:
    // Gives one count back; at zero the object's own slot 1 destroys it.
    void DecRefCount()
    {
        if (std::atomic_ref<std::uint32_t>(refCount).fetch_sub(1, std::memory_order_acq_rel) == 1) {
            kSlot_DeleteThis(this);
        }
    }

    static constexpr REL::VirtualSlot<void(NiRefObject*)> kSlot_DeleteThis{0x1};

    // members
    void* vtable;           // 00
    std::uint32_t refCount; // 08
    std::uint32_t pad0C;    // 0C
};
RE_ASSERT_OFFSET(NiRefObject, refCount, 0x08);
static_assert(sizeof(NiRefObject) == 0x10);

// A scene-graph node.
class NiNode : public NiRefObject
{
};

// A counted pointer to a scene-graph object that the game fills (adding a count); it gives the count
// back through the object's own count when it is reset or destroyed.
template <class T> class NiRefPointer
{
public:
    NiRefPointer() noexcept = default;
    NiRefPointer(const NiRefPointer&) = delete;
    NiRefPointer& operator=(const NiRefPointer&) = delete;
    ~NiRefPointer() { reset(); }

    T* get() const noexcept { return ptr; }
    explicit operator bool() const noexcept { return ptr != nullptr; }

    void reset()
    {
        if (T* object = std::exchange(ptr, nullptr)) {
            object->DecRefCount();
        }
    }

    // members
    T* ptr{nullptr}; // 00
};
static_assert(sizeof(NiRefPointer<NiNode>) == 0x8);

} // namespace RE
