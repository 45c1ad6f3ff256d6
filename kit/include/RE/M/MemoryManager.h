#pragma once

// The game's heap, reached through its allocation functions.

#include <cstddef>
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
