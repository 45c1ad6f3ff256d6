#pragma once

// Finding game objects from the values scripts pass (hexadecimal form IDs, reference handles), the
// actors the game processes at full detail, distances, and small tests on forms and references. Every
// object is borrowed from the game; nothing is kept.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Helpers/Globals.h"
#include "RE/IDs/Core.h"

namespace RE {
class Actor;
class BGSKeyword;
class TESForm;
class TESObjectREFR;
template <class T> class NiPointer;

// Fills a_refrOut with the reference the handle names (adding a count), through the game's lookup; it
// stays empty for a handle that names none. Handle 0 or an already filled pointer is refused with the
// error line "function parameter error" and leaves a_refrOut as it is.
void LookupREFRByHandle(const std::uint32_t& a_handle, NiPointer<TESObjectREFR>& a_refrOut);
} // namespace RE

// The text read as std::stoul(text, nullptr, 16) reads it where unsigned long has 32 bits; "" gives 0.
// A text without digits or beyond 32 bits gives 0 and the error line
// "std::stoul exception thrown for input String: <text>. Returning 0.".
std::uint32_t GetHexFormIDAsUInt(std::string a_text);

// The form of the hexadecimal form ID, or null; with a non-empty list only a form whose virtual type
// code is in it.
RE::TESForm* GetFormFromHexFormID(std::string a_text, const std::vector<std::int32_t>& a_formTypes);

// The reference the handle names, or null (handle 0 is null without a game call). The count the lookup
// adds is given back at once: the pointer is borrowed and meant for immediate use.
RE::TESObjectREFR* GetReferenceFromHandle(std::uint32_t a_handle);

// The actors of the game's high-process list in its order: handles 0 and 1, unresolved handles, the
// player and references that are not actors are left out; repeats stay.
std::vector<RE::Actor*> GetHighProcessActors();

// The game's distance between the references; 0.0 when either is null.
float GetDistance(const RE::TESObjectREFR* a_first, const RE::TESObjectREFR* a_second);

// True when the form's keyword component holds a keyword with the keyword's form ID.
bool HasKeyword(const RE::TESForm* a_form, const RE::BGSKeyword* a_keyword);

// The game's test of whether the reference's 3D is loaded; false for null.
bool Is3DLoaded(const RE::TESObjectREFR* a_ref);

// The pointer at 0x08 of the record the reference's guarded member points to, read under the member's
// lock; null for a null reference, an empty member or a record pointer that is not a game object's.
void* GetGuardedRefData(RE::TESObjectREFR* a_ref);

// True when the object's virtual table is one of the game's reference or actor classes' tables.
bool IsReferenceKindObject(const void* a_object);
// True when the object's virtual table is one of the game's cell classes' tables.
bool IsCellKindObject(const void* a_object);

// True when the pointer may point at a game object: not null, aligned to a_alignment, above
// 10,000,000,000 and below the game module. Used in place of catching faults while reading game memory.
// Inline, so that a walk's constant alignment becomes a mask test.
inline bool IsPlausibleGamePointer(const void* a_pointer, std::size_t a_alignment = alignof(void*))
{
    const auto address = reinterpret_cast<std::uintptr_t>(a_pointer);
    const bool aligned =
        a_alignment == 0 || ((a_alignment & (a_alignment - 1)) == 0 ? (address & (a_alignment - 1)) == 0
                                                                    : address % a_alignment == 0);
    return address != 0 && aligned && address > RE::ID::MemoryManager::kHeapFloor &&
           address < GameModuleHandle;
}
