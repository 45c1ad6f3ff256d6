/*
 * Lets scripts read form lists and read or edit outfits and default objects directly in game
 * memory. Outfit edits share one array: adding may grow its storage, while removing only moves
 * items and lowers the size, leaving the capacity for later additions. A span from Items describes
 * the array as it was when taken, so it has to be taken again after the size or storage changes.
 */
#include "Papyrus/FormListNatives.h"

#include <algorithm>
#include <span>

#include "RE/B/BGSDefaultObject.h"
#include "RE/M/MemoryManager.h"

namespace Velmirante {
namespace {

std::span<RE::TESForm*> Items(RE::BGSOutfit& a_outfit)
{
    return a_outfit.items.span();
}

// Removes the item at the index, moving the later items down; the storage keeps its size.
void RemoveItemAt(RE::BGSOutfit& a_outfit, std::size_t a_index)
{
    // The index must be below the size, which both callers establish first; the size is then at
    // least 1 and the decrement can't wrap.
    const auto items = Items(a_outfit);
    // A forward copy suits this overlap because the target starts before the source. With items A,
    // B, C and index 1, C is copied over B and the size goes from 3 to 2; the third slot still
    // holds C but lies past the end.
    std::copy(items.begin() + static_cast<std::ptrdiff_t>(a_index) + 1, items.end(),
              items.begin() + static_cast<std::ptrdiff_t>(a_index));
    --a_outfit.items.size;
}

// The type code is tested before the cast because static_cast checks nothing at run time.
RE::BGSDefaultObject* AsDefaultObject(RE::TESForm* a_form)
{
    return a_form && RE::BGSDefaultObject::MatchesFormType(a_form->formTypeCode)
               ? static_cast<RE::BGSDefaultObject*>(a_form)
               : nullptr;
}

} // namespace

std::vector<RE::TESForm*> GetFormListAllForms(VM&, std::uint32_t, StaticTag, RE::BGSListForm* a_list)
{
    std::vector<RE::TESForm*> forms;
    if (!a_list) {
        return forms;
    }
    // Forms added by script are kept as ids and have to be looked up. Zero ids and ids that find
    // no form are left out, so the result can be shorter than the list. These come before the
    // forms held as pointers, and a form present in both places appears twice.
    if (const auto* added = a_list->scriptAddedIDs; added && added->ids) {
        for (const std::uint32_t id : std::span(added->ids, added->count)) {
            if (RE::TESForm* form = id ? RE::TESForm::LookupByID(id) : nullptr) {
                forms.push_back(form);
            }
        }
    }
    if (a_list->forms) {
        for (RE::TESForm* form : std::span(a_list->forms, a_list->numForms)) {
            if (form) {
                forms.push_back(form);
            }
        }
    }
    return forms;
}

std::vector<RE::TESForm*> GetOutfitForms(VM&, std::uint32_t, StaticTag, RE::BGSOutfit* a_outfit)
{
    if (!a_outfit) {
        return {};
    }
    const auto items = Items(*a_outfit);
    // Copies the pointers, so later edits to the outfit don't alter a list already returned.
    return {items.begin(), items.end()};
}

bool AddToOutfitForms(VM&, std::uint32_t, StaticTag, RE::BGSOutfit* a_outfit, RE::TESForm* a_form)
{
    // A form already in the outfit is refused, so this function never adds a duplicate.
    if (!a_outfit || !a_form || std::ranges::find(Items(*a_outfit), a_form) != Items(*a_outfit).end()) {
        return false;
    }
    auto& items = a_outfit->items;
    // Without storage the outfit counts as empty, whatever its size field says.
    const std::uint32_t count = items.data ? items.size : 0;
    // Room must be secured before the write: with 3 items the array has to hold 4, the form goes
    // to index 3 and the size becomes 4. The size is raised last so that it doesn't cover an
    // unwritten slot.
    if (!RE::GrowGameArray(items.data, count, items.capacity, count + 1)) {
        return false;
    }
    items.data[count] = a_form;
    items.size = count + 1;
    return std::ranges::find(Items(*a_outfit), a_form) != Items(*a_outfit).end();
}

bool RemoveOutfitForm(VM&, std::uint32_t, StaticTag, RE::BGSOutfit* a_outfit, RE::TESForm* a_form)
{
    if (!a_outfit || !a_form) {
        return false;
    }
    const auto items = Items(*a_outfit);
    // Only the first match is removed; a second copy of the form would stay.
    const auto found = std::ranges::find(items, a_form);
    if (found == items.end()) {
        return false;
    }
    RemoveItemAt(*a_outfit, static_cast<std::size_t>(found - items.begin()));
    return true;
}

bool RemoveNthOutfitForm(VM&, std::uint32_t, StaticTag, RE::BGSOutfit* a_outfit, std::int32_t a_index)
{
    if (!a_outfit || a_index < 0 || static_cast<std::size_t>(a_index) >= Items(*a_outfit).size()) {
        return false;
    }
    RemoveItemAt(*a_outfit, static_cast<std::size_t>(a_index));
    return true;
}

bool RemoveAllOutfitForms(VM&, std::uint32_t, StaticTag, RE::BGSOutfit* a_outfit)
{
    if (!a_outfit) {
        return false;
    }
    // Storage and capacity stay in place for AddToOutfitForms to fill again. An outfit that is
    // already empty also gives true.
    a_outfit->items.size = 0;
    return true;
}

RE::TESForm* GetDefaultObjectForm(VM&, std::uint32_t, StaticTag, RE::TESForm* a_defaultObject)
{
    const auto* defaultObject = AsDefaultObject(a_defaultObject);
    // Null can mean either that the argument is no default object or that the default object holds
    // no form.
    return defaultObject ? defaultObject->form : nullptr;
}

bool SetDefaultObjectForm(VM&, std::uint32_t, StaticTag, RE::TESForm* a_defaultObject, RE::TESForm* a_form)
{
    auto* defaultObject = AsDefaultObject(a_defaultObject);
    if (!defaultObject) {
        return false;
    }
    // A null form is accepted and empties the default object.
    defaultObject->form = a_form;
    return true;
}

RE::TESObjectMISC* GetLooseMod(VM&, std::uint32_t, StaticTag, RE::BGSMod::Attachment::Mod* a_mod)
{
    return a_mod ? a_mod->GetLooseMod() : nullptr;
}

} // namespace Velmirante
