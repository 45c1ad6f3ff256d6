/*
 * Turns references into names, handles and IDs, and finds references from a handle, from what the
 * player points at or selected, or from their links. Forward declarations are enough because the
 * signatures use only pointers; a source file that reads members must include the definitions
 * itself.
 */
#pragma once

// Natives on references: names, handles and the references the player points at or selected, map
// markers and workshops, and the references linked to a reference.

#include <cstdint>
#include <string>
#include <vector>

#include "Papyrus/Callback.h"

namespace RE {
class BGSKeyword;
class TESForm;
class TESObjectREFR;
} // namespace RE

namespace Velmirante {

std::string GetReferenceName(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref);
std::string GetOverrideName(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref);
bool SetDisplayName(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref, std::string a_name);
RE::TESObjectREFR* GetCrosshairRef(VM&, std::uint32_t a_stackID, StaticTag);
RE::TESObjectREFR* GetConsoleRef(VM&, std::uint32_t a_stackID, StaticTag);
std::int32_t GetReferenceHandle(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref);
// Takes the signed type GetReferenceHandle returns, so a handle can be passed back unchanged, even
// one that reads as negative.
RE::TESObjectREFR* GetReferenceByHandle(VM&, std::uint32_t a_stackID, StaticTag, std::int32_t a_handle);
// Passing a TESObjectREFR* needs that class's full definition, since the forward declarations do
// not show that it derives from TESForm.
std::string GetHexFormID(VM&, std::uint32_t a_stackID, StaticTag, RE::TESForm* a_form);
bool IsMapMarkerVisibleOnStarMap(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_marker);
std::string GetMapMarkerName(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_marker);
std::string GetWorkshopName(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref);
std::vector<RE::TESObjectREFR*> GetAllRefsLinkedToMe(VM&, std::uint32_t a_stackID, StaticTag,
                                                     RE::TESObjectREFR* a_ref, RE::BGSKeyword* a_keyword);

} // namespace Velmirante
