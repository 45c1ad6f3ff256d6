#pragma once

// The game's array: a count, a capacity and a pointer to the entries.

#include <cstddef>
#include <cstdint>
#include <span>

#include "RE/Layout.h"

namespace RE {

template <class T> struct BSTArray
{
    // The entries; empty when the count is 0 or the pointer is null.
    std::span<T> span() const noexcept { return size && data ? std::span<T>(data, size) : std::span<T>(); }

    // members
    std::uint32_t size;     // 00
    std::uint32_t capacity; // 04
    T* data;                // 08: may be null
};
RE_ASSERT_OFFSET(BSTArray<void*>, size, 0x00);
RE_ASSERT_OFFSET(BSTArray<void*>, data, 0x08);
static_assert(sizeof(BSTArray<void*>) == 0x10);

} // namespace RE
