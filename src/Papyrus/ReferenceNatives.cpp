/*
 * Gives scripts the names, handles, form IDs, map marker and workshop data of references, and
 * finds the references linked to one. Much of this is read from the extra data attached to a
 * reference, and missing data gives an empty, false or none result. Handles are resolved back to
 * references through one shared helper, also for the console selection and for linked children.
 */
#include "Papyrus/ReferenceNatives.h"

#include <algorithm>
#include <map>

#include "Helpers/Console.h"
#include "Helpers/FormText.h"
#include "Helpers/Lookups.h"
#include "Helpers/Names.h"
#include "Helpers/References.h"
#include "RE/C/ConsoleLog.h"
#include "RE/E/ExtraDataList.h"
#include "RE/E/ExtraLinkedChildren.h"
#include "RE/E/ExtraMapMarker.h"
#include "RE/E/ExtraWorkshop.h"
#include "RE/IDs.h"
#include "RE/P/PlayerCharacter.h"
#include "RE/RTTI.h"
#include "RE/T/TESFullName.h"
#include "RE/T/TESObjectREFR.h"

namespace Velmirante {

std::string GetReferenceName(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref)
{
    return ::GetReferenceName(a_ref);
}

std::string GetOverrideName(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref)
{
    return ::GetOverrideName(a_ref);
}

bool SetDisplayName(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref, std::string a_name)
{
    // The display name is stored in the extra list, so a reference without one cannot be renamed.
    if (!a_ref || !a_ref->extraList) {
        return false;
    }
    if (!a_name.empty()) {
        RE::ID::ExtraDataList::SetDisplayName(a_ref->extraList, a_name.c_str());
        return true;
    }
    // an empty name puts the base object's name back
    const RE::TESForm* base = a_ref->GetBaseObject();
    if (!base) {
        return false;
    }
    // The name part is only one of several bases a form may have, so the cast goes through
    // run-time type information and gives null for a form without a name.
    const auto* fullName = RE::starfield_cast<const RE::TESFullName*>(base);
    if (!fullName) {
        return false;
    }
    // A null base name leaves the display name as it was, and the call still returns true.
    if (const char* name = fullName->GetFullName()) {
        RE::ID::ExtraDataList::SetDisplayName(a_ref->extraList, name);
    }
    return true;
}

RE::TESObjectREFR* GetCrosshairRef(VM&, std::uint32_t, StaticTag)
{
    const RE::PlayerCharacter* player = RE::PlayerCharacter::GetSingleton();
    return player ? player->crosshairRef : nullptr;
}

RE::TESObjectREFR* GetConsoleRef(VM&, std::uint32_t, StaticTag)
{
    const RE::ConsoleLog* console = GetConsoleLog();
    // The selection is stored as a handle, so it can fail to resolve and give none.
    return console ? GetReferenceFromHandle(console->selectedHandle) : nullptr;
}

std::int32_t GetReferenceHandle(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref)
{
    // Scripts see the handle as a signed number, so one with the top bit set is negative. The cast
    // in GetReferenceByHandle restores the same bits: 0xFFFFFFFE goes out as -2 and comes back as
    // 0xFFFFFFFE. A none reference gives 0.
    return a_ref ? static_cast<std::int32_t>(a_ref->GetHandleValue()) : 0;
}

RE::TESObjectREFR* GetReferenceByHandle(VM&, std::uint32_t, StaticTag, std::int32_t a_handle)
{
    return GetReferenceFromHandle(static_cast<std::uint32_t>(a_handle));
}

std::string GetHexFormID(VM&, std::uint32_t, StaticTag, RE::TESForm* a_form)
{
    // none reads as form ID 0, unlike the helper's ""
    return a_form ? GetFormIDAsHex(a_form) : std::string("00000000");
}

bool IsMapMarkerVisibleOnStarMap(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_marker)
{
    const auto* marker = FindExtraData<RE::ExtraMapMarker>(a_marker);
    // The marker extra and its map data can each be missing; either case reads as not visible.
    return marker && marker->mapData && (marker->mapData->flags & RE::MapMarkerData::kVisibleOnStarMap) != 0;
}

std::string GetMapMarkerName(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_marker)
{
    if (!a_marker) {
        return {};
    }
    const char* name = RE::ID::TESObjectREFR::GetMapMarkerName(a_marker);
    // A string must not be built from a null pointer, so a marker without a name gives empty text.
    return name ? std::string(name) : std::string();
}

std::string GetWorkshopName(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref)
{
    const auto* workshop = FindExtraData<RE::ExtraWorkshop>(a_ref);
    return workshop ? std::string(workshop->name.c_str()) : std::string();
}

std::vector<RE::TESObjectREFR*> GetAllRefsLinkedToMe(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref,
                                                     RE::BGSKeyword* a_keyword)
{
    std::vector<RE::TESObjectREFR*> refs;
    const auto* children = FindExtraData<RE::ExtraLinkedChildren>(a_ref);
    if (!children || children->entriesSet == 0 || !children->entries) {
        return refs;
    }
    // one entry per handle, the keyword of its first link; walked in handle order
    std::map<std::uint32_t, const RE::BGSKeyword*> links;
    // The smaller of the two numbers bounds the walk, so it stays within the capacity even if the
    // count is larger.
    const std::uint32_t count = std::min(children->capacity, children->count);
    for (std::uint32_t i = 0; i < count; ++i) {
        // try_emplace leaves an existing entry alone. A child linked first with keyword A and then
        // with B is found for A but not for B.
        links.try_emplace(children->entries[i].handle, children->entries[i].keyword);
    }
    for (const auto& [handle, keyword] : links) {
        // Without a keyword every linked child passes.
        if (a_keyword && keyword != a_keyword) {
            continue;
        }
        // A handle that no longer resolves is skipped, so no none entries reach the script.
        if (RE::TESObjectREFR* child = GetReferenceFromHandle(handle)) {
            refs.push_back(child);
        }
    }
    return refs;
}

} // namespace Velmirante
