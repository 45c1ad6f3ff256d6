#pragma once

// The game's core services: its heap, pooled strings, counted pointers, read-write locks and run-time
// type information.

#include <cstddef>
#include <cstdint>

#include "REL/Function.h"

namespace RE {
class BSFixedString;
class BSReadWriteLock;
} // namespace RE

namespace RE::ID {

namespace MemoryManager {
inline constexpr REL::FunctionID<void*(std::size_t size, std::size_t alignment)> Allocate{2000001};
inline constexpr REL::FunctionID<void(void* memory)> Deallocate{2000002};
// Game objects live above this address (and below the game module).
inline constexpr std::uintptr_t kHeapFloor = 10'000'000'000;
} // namespace MemoryManager

namespace BSFixedString {
// The pool's copy of the text, with one reference for the caller.
inline constexpr REL::FunctionID<const char*(const char* text, std::size_t length)> Intern{2000010};
// One more reference to a pooled text.
inline constexpr REL::FunctionID<void(const char* pooled)> Acquire{2000011};
// The game's own constructor and release of a pooled string in place.
inline constexpr REL::FunctionID<void(RE::BSFixedString* out, const char* text, bool flag)> Construct{198219};
inline constexpr REL::FunctionID<void(RE::BSFixedString* string)> Release{36754};
} // namespace BSFixedString

namespace NiPointer {
// Gives back one count a counted pointer holds.
inline constexpr REL::FunctionID<void(void* object)> Release{35164};
} // namespace NiPointer

namespace BSReadWriteLock {
inline constexpr REL::FunctionID<void(RE::BSReadWriteLock* lock)> LockRead{178605};
inline constexpr REL::FunctionID<void(RE::BSReadWriteLock* lock)> UnlockRead{178609};
} // namespace BSReadWriteLock

namespace RTTI {
inline constexpr REL::FunctionID<void*(void* object, std::int32_t vfDelta, void* fromType, void* toType,
                                       std::int32_t isReference)>
    DynamicCast{211916};
// Type descriptors of the classes the kit casts between.
inline constexpr REL::ID TESForm{786265};
inline constexpr REL::ID TESFullName{786269};
inline constexpr REL::ID BGSKeywordForm{786246};
inline constexpr REL::ID BGSKeyword{785069};
inline constexpr REL::ID TESObjectREFR{785005};
inline constexpr REL::ID Actor{785012};
inline constexpr REL::ID TESObjectCELL{785007};
inline constexpr REL::ID BSExtraData{792682};
inline constexpr REL::ID ExtraTextDisplayData{793702};
inline constexpr REL::ID TESNPC{785300};
inline constexpr REL::ID TESActorBaseData{785081};
inline constexpr REL::ID TESWorldSpace{785271};
inline constexpr REL::ID TESObjectARMO{796633};
inline constexpr REL::ID TESBoundObject{786263};
} // namespace RTTI

} // namespace RE::ID
