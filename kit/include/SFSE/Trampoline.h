#pragma once

// Branch trampolines: 14-byte absolute-jump slots near the game module, so that 5-byte relative
// calls and jumps written into game code can reach targets anywhere in the process.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace SFSE {

class Trampoline
{
public:
    Trampoline() = default;
    Trampoline(const Trampoline&) = delete;
    Trampoline& operator=(const Trampoline&) = delete;

    // Uses the given memory (it must lie within +-2 GiB of every site patched through it).
    void set_trampoline(void* a_memory, std::size_t a_size);
    // Allocates executable memory of its own near the game module; fails the process if none.
    void create(std::size_t a_size);

    // Returns size bytes of the trampoline; fails the process when it is exhausted.
    void* allocate(std::size_t a_size);

    std::size_t capacity() const noexcept { return capacity_; }
    std::size_t allocated_size() const noexcept { return size_; }
    std::size_t free_size() const noexcept { return capacity_ - size_; }
    bool empty() const noexcept { return capacity_ == 0; }

    // Write "E8 rel32" (call) or "E9 rel32" (jump) at a_src to a slot jumping to a_dst, and return the
    // target the site had before. A slot is reused for the same destination.
    template <std::size_t N> std::uintptr_t write_call(std::uintptr_t a_src, std::uintptr_t a_dst)
    {
        static_assert(N == 5 || N == 6, "a call site is 5 (E8 rel32) or 6 (FF 15 disp32) bytes");
        return N == 5 ? write_5(a_src, a_dst, 0xE8) : write_6(a_src, a_dst, 0x15);
    }

    template <std::size_t N> std::uintptr_t write_branch(std::uintptr_t a_src, std::uintptr_t a_dst)
    {
        static_assert(N == 5 || N == 6, "a branch site is 5 (E9 rel32) or 6 (FF 25 disp32) bytes");
        return N == 5 ? write_5(a_src, a_dst, 0xE9) : write_6(a_src, a_dst, 0x25);
    }

private:
    std::uintptr_t write_5(std::uintptr_t a_src, std::uintptr_t a_dst, std::uint8_t a_opcode);
    std::uintptr_t write_6(std::uintptr_t a_src, std::uintptr_t a_dst, std::uint8_t a_modrm);
    std::uintptr_t slot_14(std::uintptr_t a_dst); // FF 25 00000000 + abs64
    std::uintptr_t slot_8(std::uintptr_t a_dst);  // abs64

    std::mutex lock_;
    std::byte* data_{nullptr};
    std::size_t capacity_{0};
    std::size_t size_{0};
    std::unordered_map<std::uintptr_t, std::uintptr_t> slots14_;
    std::unordered_map<std::uintptr_t, std::uintptr_t> slots8_;
};

// The plugin's shared trampoline.
Trampoline& GetTrampoline();

// Gives the shared trampoline a_size bytes: from the loader's branch pool when it offers one, else
// executable memory of the kit's own near the game module.
void AllocTrampoline(std::size_t a_size);

} // namespace SFSE
