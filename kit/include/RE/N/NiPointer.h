#pragma once

// A counted pointer to a game object. The game adds the count when it fills one (a handle lookup);
// the pointer gives it back through the game's release when it is reset or destroyed.

#include <utility>

#include "RE/IDs/Cache.h"
#include "RE/IDs/Core.h"

namespace RE {

template <class T> class NiPointer
{
public:
    NiPointer() noexcept = default;
    NiPointer(const NiPointer&) = delete;
    NiPointer& operator=(const NiPointer&) = delete;
    NiPointer(NiPointer&& a_other) noexcept : ptr(std::exchange(a_other.ptr, nullptr)) {}
    NiPointer& operator=(NiPointer&& a_other) noexcept
    {
        if (this != &a_other) {
            reset();
            ptr = std::exchange(a_other.ptr, nullptr);
        }
        return *this;
    }
    ~NiPointer() { reset(); }

    T* get() const noexcept { return ptr; }
    T* operator->() const noexcept { return ptr; }
    T& operator*() const noexcept { return *ptr; }
    explicit operator bool() const noexcept { return ptr != nullptr; }

    // Gives the count back through the game and empties the pointer.
    void reset()
    {
        if (ptr) {
            ID::Call<ID::NiPointer::Release>(static_cast<void*>(ptr));
            ptr = nullptr;
        }
    }

    // members
    T* ptr{nullptr}; // 00
};

} // namespace RE
