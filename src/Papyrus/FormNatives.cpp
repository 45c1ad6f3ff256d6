/*
 * Exposes form flags, types, names, keywords and lookups to scripts. The flag functions work on
 * the form's fields directly after the shared mask check, while names, descriptions, searches and
 * keyword edits are passed to global helpers. Several of those helpers have the same name as the
 * script function, and the leading :: is what selects them: inside this namespace the plain name
 * finds the script function, whose parameters don't fit, and the call wouldn't compile.
 */
#include "Papyrus/FormNatives.h"

#include <fmt/format.h>

#include "Helpers/Faces.h"
#include "Helpers/Forms.h"
#include "Helpers/Names.h"

namespace Velmirante {
namespace {

constexpr std::int32_t kNoType = -1;
// Ids whose top byte is 0xFF, from 0xFF000000 to 0xFFFFFFFF, count as created.
constexpr std::uint32_t kCreatedIDs = 0xFF000000;

// A mask of 1 to 0x7FFFFFFE: 0, 0x7FFFFFFF and every mask with bit 31 are refused.
bool IsValidMask(std::int32_t a_mask)
{
    return a_mask > 0 && a_mask < 0x7FFFFFFF;
}

// Lower-case digits without padding: 1025 becomes 0x401 and 0 becomes 0x0.
std::string AsHex(std::uint32_t a_value)
{
    return fmt::format("0x{:x}", a_value);
}

} // namespace

bool GetIsFormFlagSet(VM&, std::uint32_t, StaticTag, RE::TESForm* a_form, std::int32_t a_mask)
{
    if (!a_form || !IsValidMask(a_mask)) {
        return false;
    }
    const auto mask = static_cast<std::uint32_t>(a_mask);
    // Every bit of the mask has to be set. Flags 2 with mask 6 leave 2, which isn't 6, so the
    // answer is false.
    return (a_form->formFlags & mask) == mask;
}

std::int32_t GetFormFlagsAsInt(VM&, std::uint32_t, StaticTag, RE::TESForm* a_form)
{
    // A form with bit 31 set gives a negative number. Zero stands both for a null form and for one
    // without flags; the hex variant tells them apart, with an empty string for null and 0x0 for
    // no flags.
    return a_form ? static_cast<std::int32_t>(a_form->formFlags) : 0;
}

std::string GetFormFlagsAsHex(VM&, std::uint32_t, StaticTag, RE::TESForm* a_form)
{
    return a_form ? AsHex(a_form->formFlags) : std::string();
}

bool SetFormFlag(VM&, std::uint32_t, StaticTag, RE::TESForm* a_form, bool a_set, std::int32_t a_mask)
{
    if (!a_form || !IsValidMask(a_mask)) {
        return false;
    }
    const auto mask = static_cast<std::uint32_t>(a_mask);
    // Bits outside the mask keep their state. With flags 5 and mask 6, setting gives 7 and
    // clearing gives 1. True means the mask was applied, even if no bit changed.
    a_form->formFlags = a_set ? (a_form->formFlags | mask) : (a_form->formFlags & ~mask);
    return true;
}

bool GetIsChangeFlagSet(VM&, std::uint32_t, StaticTag, RE::TESForm* a_form, std::int32_t a_mask)
{
    if (!a_form || !IsValidMask(a_mask)) {
        return false;
    }
    const auto mask = static_cast<std::uint32_t>(a_mask);
    // The change flags are one byte, widened here for the comparison, so a mask with a bit above
    // 0xFF can't match: 0x100 gives false for every form.
    return (std::uint32_t{a_form->changeFlags} & mask) == mask;
}

std::int32_t GetChangeFlagsAsInt(VM&, std::uint32_t, StaticTag, RE::TESForm* a_form)
{
    return a_form ? a_form->changeFlags : 0;
}

std::string GetChangeFlagsAsHex(VM&, std::uint32_t, StaticTag, RE::TESForm* a_form)
{
    return a_form ? AsHex(a_form->changeFlags) : std::string();
}

bool SetChangeFlag(VM&, std::uint32_t, StaticTag, RE::TESForm* a_form, bool a_set, std::int32_t a_mask)
{
    if (!a_form || !IsValidMask(a_mask)) {
        return false;
    }
    // only the mask's low byte acts on the byte
    const auto bits = static_cast<std::uint8_t>(a_mask & 0xFF);
    if (a_set) {
        a_form->changeFlags = static_cast<std::uint8_t>(a_form->changeFlags | bits);
        // A mask without low bits, such as 0x100, has nothing to set and gives false, while
        // clearing with the same mask gives true. Mask 0x101 acts as 0x01, although
        // GetIsChangeFlagSet would answer false for it.
        return (a_form->changeFlags & bits) != 0;
    }
    a_form->changeFlags = static_cast<std::uint8_t>(a_form->changeFlags & ~bits);
    return true;
}

std::string GetFormTypeAsString(VM&, std::uint32_t, StaticTag, RE::TESForm* a_form)
{
    return a_form ? GetFormTypeName(a_form->formTypeCode) : std::string();
}

std::int32_t GetFormTypeAsInt(VM&, std::uint32_t, StaticTag, RE::TESForm* a_form)
{
    return a_form ? a_form->formTypeCode : kNoType;
}

bool IsCreated(VM&, std::uint32_t, StaticTag, RE::TESForm* a_form)
{
    // The whole top byte must match: 0xFF000D62 masks to 0xFF000000 and passes, 0xFE000D62 masks
    // to 0xFE000000 and doesn't.
    return a_form && (a_form->formID & kCreatedIDs) == kCreatedIDs;
}

std::string GetTESFullName(VM&, std::uint32_t, StaticTag, RE::TESForm* a_form)
{
    return ::GetTESFullName(a_form);
}

bool SetTESFullName(VM&, std::uint32_t, StaticTag, RE::TESForm* a_form, std::string a_name)
{
    return ::SetTESFullName(a_form, a_name);
}

std::string GetFormEditorID(VM&, std::uint32_t, StaticTag, RE::TESForm* a_form)
{
    return GetEditorID(a_form);
}

std::string GetFormDescription(VM&, std::uint32_t, StaticTag, RE::TESForm* a_form)
{
    return ::GetFormDescription(a_form);
}

std::vector<RE::TESForm*> GetFormsByTESFullName(VM&, std::uint32_t, StaticTag, std::string a_name,
                                                std::int32_t a_formType)
{
    return ::GetFormsByTESFullName(std::move(a_name), a_formType);
}

std::vector<RE::TESForm*> GetFormsByEditorID(VM&, std::uint32_t, StaticTag, std::string a_editorID,
                                             bool a_useAllFormsMap)
{
    return ::GetFormsByEditorID(std::move(a_editorID), a_useAllFormsMap);
}

std::vector<RE::TESForm*> GetAllFormsByFormType(VM&, std::uint32_t, StaticTag, std::int32_t a_formType,
                                                std::string a_pluginName)
{
    return GetFormsOfType(a_formType, std::move(a_pluginName));
}

std::vector<RE::BGSKeyword*> GetKeywords(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref)
{
    std::vector<RE::BGSKeyword*> keywords;
    if (!a_ref) {
        return keywords;
    }
    // Each keyword from GetAllKeywords is tested against the reference, so the cost grows with the
    // number of keywords in that list and not with those the reference has.
    for (RE::BGSKeyword* keyword : GetAllKeywords({})) {
        if (keyword && a_ref->HasKeyword(keyword)) {
            keywords.push_back(keyword);
        }
    }
    return keywords;
}

bool AddKeywordToForm(VM&, std::uint32_t, StaticTag, RE::TESForm* a_form, RE::BGSKeyword* a_keyword)
{
    return ::AddKeywordToForm(a_form, a_keyword);
}

bool RemoveKeywordFromForm(VM&, std::uint32_t, StaticTag, RE::TESForm* a_form, RE::BGSKeyword* a_keyword)
{
    return ::RemoveKeywordFromForm(a_form, a_keyword);
}

RE::BGSKeyword* GetWorkshopItemKeyword(VM&, std::uint32_t, StaticTag)
{
    return RE::BGSKeyword::GetWorkshopItemKeyword();
}

RE::BGSKeyword* GetWorkshopKeyword(VM&, std::uint32_t, StaticTag)
{
    return RE::BGSKeyword::GetWorkshopKeyword();
}

bool IsWorkshopItem(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref)
{
    const RE::BGSKeyword* itemKeyword = RE::BGSKeyword::GetWorkshopItemKeyword();
    const RE::BGSKeyword* workshopKeyword = RE::BGSKeyword::GetWorkshopKeyword();
    if (!a_ref || !itemKeyword || !workshopKeyword) {
        return false;
    }
    // The link stored under the item keyword leads to the candidate workshop. The target must also
    // carry the workshop keyword, or a link to some other kind of reference would be enough.
    const RE::TESObjectREFR* workshop = a_ref->GetLinkedRef(itemKeyword);
    return workshop && workshop->HasKeyword(workshopKeyword);
}

std::string GetAllFormsMapSize(VM&, std::uint32_t, StaticTag)
{
    return ::GetAllFormsMapSize();
}

void PrintAllFormsMapToFile(VM&, std::uint32_t, StaticTag)
{
    ::PrintAllFormsMapToFile();
}

} // namespace Velmirante
