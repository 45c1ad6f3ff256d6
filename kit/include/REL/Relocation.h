#pragma once

// Addresses in the game module named by relocation ID or by raw offset.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "REL/Version.h"

namespace REL {

// The game's executable module.
class Module
{
public:
    static Module& get();

    // Base address (0 when the game module handle cannot be acquired).
    std::uintptr_t base() const noexcept;
    // The running game version: the loader's runtime word once SFSE::Init ran, else 1.14.70.
    Version version() const noexcept;

    // Called by SFSE::Init with the runtime word of the load interface.
    void set_runtime_version(std::uint32_t a_packed) noexcept;

private:
    Module() = default;
    std::uint32_t runtime_{0};
};

class Offset
{
public:
    constexpr Offset() noexcept = default;
    explicit constexpr Offset(std::size_t a_offset) noexcept : offset_(a_offset) {}

    std::uintptr_t address() const { return Module::get().base() + offset_; }
    constexpr std::size_t offset() const noexcept { return offset_; }

private:
    std::size_t offset_{0};
};

class ID
{
public:
    constexpr ID() noexcept = default;
    explicit constexpr ID(std::uint64_t a_id) noexcept : id_(a_id) {}

    // Resolves through the address-library database; an unknown ID is fatal.
    std::uintptr_t address() const;
    std::size_t offset() const;
    constexpr std::uint64_t id() const noexcept { return id_; }

private:
    std::uint64_t id_{0};
};

// Writes bytes into game memory, making the span writable for the write and restoring it after.
// Returns false (nothing written) when the protection cannot be changed.
bool safe_write(std::uintptr_t a_dst, const void* a_src, std::size_t a_count);

template <class T> bool safe_write(std::uintptr_t a_dst, const T& a_data)
{
    static_assert(std::is_trivially_copyable_v<T>);
    return safe_write(a_dst, &a_data, sizeof(T));
}

// Writes a_value into slot a_index of the virtual table at a_vtable and returns the previous entry.
// When the page cannot be made writable the entry is read and returned but left as it is.
std::uintptr_t write_vfunc(std::uintptr_t a_vtable, std::size_t a_index, std::uintptr_t a_value,
                           bool* a_written = nullptr);

template <class T = std::uintptr_t> class Relocation
{
public:
    using value_type = T;

    constexpr Relocation() noexcept = default;
    explicit Relocation(std::uintptr_t a_address) noexcept : address_(a_address) {}
    explicit Relocation(ID a_id) : address_(a_id.address()) {}
    Relocation(ID a_id, std::ptrdiff_t a_offset) : address_(a_id.address() + a_offset) {}
    explicit Relocation(Offset a_offset) : address_(a_offset.address()) {}

    std::uintptr_t address() const noexcept { return address_; }
    std::size_t offset() const noexcept { return address_ - Module::get().base(); }

    // The value at the address, for function pointers the address itself as T.
    T get() const noexcept
    {
        if constexpr (std::is_pointer_v<T> || std::is_member_pointer_v<T>) {
            return reinterpret_cast<T>(address_);
        } else {
            return *reinterpret_cast<const T*>(address_);
        }
    }

    template <class... Args>
    decltype(auto) operator()(Args&&... a_args) const
        requires(std::is_pointer_v<T>&& std::is_function_v<std::remove_pointer_t<T>>)
    {
        return get()(static_cast<Args&&>(a_args)...);
    }

    std::uintptr_t write_vfunc(std::size_t a_index, std::uintptr_t a_value, bool* a_written = nullptr) const
    {
        return REL::write_vfunc(address_, a_index, a_value, a_written);
    }

private:
    std::uintptr_t address_{0};
};

// Calls virtual slot a_slot of a game object through its first word (the game's own slot
// numbering; never C++ virtual dispatch).
template <class R, class... Args> R CallVirtual(const void* a_object, std::size_t a_slot, Args... a_args)
{
    using Fn = R (*)(const void*, Args...);
    const auto vtable = *static_cast<const std::uintptr_t* const*>(a_object);
    return reinterpret_cast<Fn>(vtable[a_slot])(a_object, a_args...);
}

} // namespace REL
