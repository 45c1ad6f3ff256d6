#pragma once

// The game's run-time cast between a form and its component classes (a full-name or keyword component
// sits at some offset inside the form and is found only this way). Every class the kit casts between
// names its type descriptor, game data at a relocation ID, as kRTTI.

#include <cstdint>
#include <type_traits>

#include "RE/IDs/Cache.h"
#include "RE/IDs/Core.h"

namespace RE {

// The game's RTDynamicCast: the object seen as toType, or null when it has no such base. isReference
// non-zero makes a failed cast the game's error instead of null; the kit never asks for it.
inline void* RTDynamicCast(void* a_object, std::int32_t a_vfDelta, void* a_fromType, void* a_toType,
                           std::int32_t a_isReference)
{
    return ID::RTTI::DynamicCast(a_object, a_vfDelta, a_fromType, a_toType, a_isReference);
}

// True when the object's first word is the address of a virtual table of any of the constant lists (the
// exact class of a game object whose classes the kit lists by table), in constant time: the lists are
// resolved once into one set. The object must be readable.
template <const auto&... kLists> bool HasVtableIn(const void* a_object)
{
    return ID::InAddressSet<kLists...>(*static_cast<const std::uintptr_t*>(a_object));
}

// starfield_cast<const TESFullName*>(form): the object as the target class, or null for a null object
// or one that does not have the class.
template <class To, class From>
requires std::is_pointer_v<To> To starfield_cast(From* a_from)
{
    using Source = std::remove_cv_t<From>;
    using Target = std::remove_cv_t<std::remove_pointer_t<To>>;
    if (!a_from) {
        return nullptr;
    }
    void* object = const_cast<void*>(static_cast<const volatile void*>(a_from));
    auto* fromType = reinterpret_cast<void*>(ID::Address<Source::kRTTI>());
    auto* toType = reinterpret_cast<void*>(ID::Address<Target::kRTTI>());
    return static_cast<To>(RTDynamicCast(object, 0, fromType, toType, 0));
}

} // namespace RE
