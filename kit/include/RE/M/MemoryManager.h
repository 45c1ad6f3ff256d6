#pragma once

// The game's heap, reached through its allocation functions.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "RE/IDs/Core.h"

namespace RE {

class MemoryManager
{
public:
    // Null when the game heap is exhausted.
    static void* Allocate(std::size_t a_size, std::size_t a_alignment = alignof(std::max_align_t))
    {
        return ID::MemoryManager::Allocate(a_size, a_alignment);
    }

    static void Deallocate(void* a_memory) { ID::MemoryManager::Deallocate(a_memory); }
};

// Makes a game array's storage hold at least a_needed entries: a new game-heap block of at least double
// the old capacity, the a_size entries copied into it. The old block is never given back, since game
// threads read these arrays without a lock. False, with nothing changed, when the heap is exhausted.
template <class T>
bool GrowGameArray(T*& a_data, std::uint32_t a_size, std::uint32_t& a_capacity, std::uint32_t a_needed)
{
    if (a_needed <= a_capacity && a_data) {
        return true;
    }
    const std::uint64_t doubled = static_cast<std::uint64_t>(a_capacity) * 2;
    const auto capacity = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(std::max<std::uint64_t>({doubled, a_needed, 1}), UINT32_MAX));
    auto* block = static_cast<T*>(MemoryManager::Allocate(sizeof(T) * capacity, alignof(T)));
    if (!block) {
        return false;
    }
    if (a_data) {
        std::copy_n(a_data, std::min(a_size, a_capacity), block);
    }
    a_data = block;
    a_capacity = capacity;
    return true;
}

// Constructs a T on the game heap; stops the process with "out of memory" when it is exhausted.
template <class T, class... Args> T* make_game_object(Args&&... a_args);

namespace detail {
[[noreturn]] void game_heap_exhausted();
}

template <class T, class... Args> T* make_game_object(Args&&... a_args)
{
    void* memory = MemoryManager::Allocate(sizeof(T), alignof(T));
    if (!memory) {
        detail::game_heap_exhausted();
    }
    return ::new (memory) T(std::forward<Args>(a_args)...);
}

} // namespace RE
