/*
 * Looks up extra data on a reference and, through that lookup, the display name set on it, with
 * empty results when there is none.
 */
#include "Helpers/References.h"

#include "Helpers/Logging.h"
#include "RE/E/ExtraDataList.h"
#include "RE/E/ExtraTextDisplayData.h"
#include "RE/T/TESObjectREFR.h"

const RE::BSExtraData* FindExtraData(const RE::TESObjectREFR* a_ref, RE::ExtraDataType a_type)
{
    if (!a_ref || !a_ref->extraList) {
        return nullptr;
    }
    RE::ExtraDataList& list = *a_ref->extraList;
    // Held while GetByType searches the list and released on return.
    RE::BSAutoReadLock guard(list.extraRWLock);
    return list.GetByType(a_type);
}

std::string GetOverrideName(const RE::TESObjectREFR* a_ref)
{
    if (!a_ref) {
        VPE_ERROR("theRef is nullptr");
        return {};
    }
    const auto* display = FindExtraData<RE::ExtraTextDisplayData>(a_ref);
    if (!display || display->displayName.empty()) {
        return {};
    }
    return display->displayName.c_str();
}
