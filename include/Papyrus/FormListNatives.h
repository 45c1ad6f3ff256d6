/*
 * Lists of forms are returned as vectors by value, so editing a returned vector does not edit the
 * form it was read from; outfits are changed through the add and remove calls, which report back
 * with a bool.
 */
#pragma once

// Natives on forms that hold other forms: form lists, outfits, default objects and object mods' loose
// mods.

#include <cstdint>
#include <vector>

#include "Papyrus/Callback.h"
#include "RE/B/BGSListForm.h"
#include "RE/B/BGSMod.h"
#include "RE/B/BGSOutfit.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESObjectMISC.h"

namespace Velmirante {

std::vector<RE::TESForm*> GetFormListAllForms(VM&, std::uint32_t a_stackID, StaticTag,
                                              RE::BGSListForm* a_list);
std::vector<RE::TESForm*> GetOutfitForms(VM&, std::uint32_t a_stackID, StaticTag, RE::BGSOutfit* a_outfit);
bool AddToOutfitForms(VM&, std::uint32_t a_stackID, StaticTag, RE::BGSOutfit* a_outfit, RE::TESForm* a_form);
bool RemoveOutfitForm(VM&, std::uint32_t a_stackID, StaticTag, RE::BGSOutfit* a_outfit, RE::TESForm* a_form);
// Selects by position where the call above selects by form; the index is signed, so a negative
// value can arrive from a script.
bool RemoveNthOutfitForm(VM&, std::uint32_t a_stackID, StaticTag, RE::BGSOutfit* a_outfit,
                         std::int32_t a_index);
bool RemoveAllOutfitForms(VM&, std::uint32_t a_stackID, StaticTag, RE::BGSOutfit* a_outfit);
// The default object is passed as a plain form, so the parameter type alone does not restrict what
// a script hands in.
RE::TESForm* GetDefaultObjectForm(VM&, std::uint32_t a_stackID, StaticTag, RE::TESForm* a_defaultObject);
bool SetDefaultObjectForm(VM&, std::uint32_t a_stackID, StaticTag, RE::TESForm* a_defaultObject,
                          RE::TESForm* a_form);
RE::TESObjectMISC* GetLooseMod(VM&, std::uint32_t a_stackID, StaticTag, RE::BGSMod::Attachment::Mod* a_mod);

} // namespace Velmirante
