#pragma once

// Game functions, virtual slots and globals with their types. Each is declared once, in the kit's ID
// home, with its signature; the kit's call, the simulator's entry and tests all take the type from
// that declaration, so a caller or an entry of another signature does not compile.
//
//     inline constexpr REL::FunctionID<TESForm*(std::uint32_t)> LookupByID{86125};
//     inline constexpr REL::FunctionID<void(const char*, ...)> Notify{2000500};        // variadic
//     inline constexpr REL::VirtualSlot<const char*(const TESForm*)> GetFormEditorID{0x4D};
//     inline constexpr REL::DataID<GameVM*> Singleton{878371};

#include <cstddef>
#include <cstdint>

#include "REL/Relocation.h"

namespace REL {

template <class Signature> class FunctionID;

// A game function at a relocation ID. The call resolves the ID each time; hot paths call through the
// ID home's cache of fixed addresses instead (RE::ID::Call).
template <class R, class... Args> class FunctionID<R(Args...)> : public ID
{
public:
    using Signature = R(Args...);
    using Pointer = R (*)(Args...);
    static constexpr bool kVariadic = false;

    using ID::ID;

    Pointer get() const { return reinterpret_cast<Pointer>(address()); }
    R operator()(Args... a_args) const { return get()(static_cast<Args&&>(a_args)...); }
};

// A game function taking a variable argument list after its fixed parameters.
template <class R, class... Args> class FunctionID<R(Args..., ...)> : public ID
{
public:
    using Signature = R(Args..., ...);
    using Pointer = R (*)(Args..., ...);
    static constexpr bool kVariadic = true;

    using ID::ID;

    Pointer get() const { return reinterpret_cast<Pointer>(address()); }
    template <class... Rest> R operator()(Args... a_args, Rest... a_rest) const
    {
        return get()(static_cast<Args&&>(a_args)..., a_rest...);
    }
};

template <class Signature> class VirtualSlot;

// Slot N of a game object's virtual table (the game's own numbering), called through the object's first
// word; the first parameter is the object.
template <class R, class Self, class... Args> class VirtualSlot<R(Self*, Args...)>
{
public:
    using Signature = R(Self*, Args...);
    using Pointer = R (*)(Self*, Args...);

    explicit constexpr VirtualSlot(std::size_t a_index) noexcept : index_(a_index) {}
    constexpr std::size_t index() const noexcept { return index_; }

    // The entry in the object's table.
    Pointer entry(const void* a_object) const noexcept
    {
        const auto* vtable = *static_cast<const std::uintptr_t* const*>(a_object);
        return reinterpret_cast<Pointer>(vtable[index_]);
    }

    R operator()(Self* a_object, Args... a_args) const
    {
        return entry(a_object)(a_object, static_cast<Args&&>(a_args)...);
    }

    // Writes a_hook into this slot of the table at a_vtable and returns the entry it replaced; a_written
    // tells whether the page could be made writable (the previous entry is returned either way).
    Pointer write(std::uintptr_t a_vtable, Pointer a_hook, bool* a_written = nullptr) const
    {
        return reinterpret_cast<Pointer>(
            write_vfunc(a_vtable, index_, reinterpret_cast<std::uintptr_t>(a_hook), a_written));
    }

private:
    std::size_t index_;
};

// A global of type T the game keeps at a relocation ID.
template <class T> class DataID : public ID
{
public:
    using Type = T;

    using ID::ID;

    T* get() const { return reinterpret_cast<T*>(address()); }
};

} // namespace REL
