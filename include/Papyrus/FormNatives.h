/*
 * Each function opens with the same three parameters, the script machine, a stack ID and a
 * StaticTag, so what a script supplies starts at the fourth. Forms go in and come out as raw
 * pointers, which carry no ownership: dropping a returned vector frees the list and leaves the
 * forms alone. No state is declared here, so a reading native and its setter meet only in the form
 * both are given.
 */
#pragma once

// Natives on forms: flags and change flags, types, names and descriptions, searches over the loaded
// forms, keywords, the workshop keywords, and the all-forms map with its dump.

#include <cstdint>
#include <string>
#include <vector>

#include "Papyrus/Callback.h"
#include "RE/B/BGSKeyword.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESObjectREFR.h"

namespace Velmirante {

// Flags.
bool GetIsFormFlagSet(VM&, std::uint32_t a_stackID, StaticTag, RE::TESForm* a_form, std::int32_t a_mask);
// The result is signed, so a value with its top bit set arrives negative: the bits 0x80000000 read
// as -2147483648. Test single bits with a mask rather than by sign or order.
std::int32_t GetFormFlagsAsInt(VM&, std::uint32_t a_stackID, StaticTag, RE::TESForm* a_form);
std::string GetFormFlagsAsHex(VM&, std::uint32_t a_stackID, StaticTag, RE::TESForm* a_form);
// a_set comes before a_mask, and bool and int convert to each other silently: passing 0x20 and
// then true compiles, giving a_set true and a_mask 1. SetChangeFlag has the same order.
bool SetFormFlag(VM&, std::uint32_t a_stackID, StaticTag, RE::TESForm* a_form, bool a_set,
                 std::int32_t a_mask);
bool GetIsChangeFlagSet(VM&, std::uint32_t a_stackID, StaticTag, RE::TESForm* a_form, std::int32_t a_mask);
std::int32_t GetChangeFlagsAsInt(VM&, std::uint32_t a_stackID, StaticTag, RE::TESForm* a_form);
std::string GetChangeFlagsAsHex(VM&, std::uint32_t a_stackID, StaticTag, RE::TESForm* a_form);
bool SetChangeFlag(VM&, std::uint32_t a_stackID, StaticTag, RE::TESForm* a_form, bool a_set,
                   std::int32_t a_mask);

// Types, origin, names and texts.
std::string GetFormTypeAsString(VM&, std::uint32_t a_stackID, StaticTag, RE::TESForm* a_form);
std::int32_t GetFormTypeAsInt(VM&, std::uint32_t a_stackID, StaticTag, RE::TESForm* a_form);
bool IsCreated(VM&, std::uint32_t a_stackID, StaticTag, RE::TESForm* a_form);
std::string GetTESFullName(VM&, std::uint32_t a_stackID, StaticTag, RE::TESForm* a_form);
bool SetTESFullName(VM&, std::uint32_t a_stackID, StaticTag, RE::TESForm* a_form, std::string a_name);
std::string GetFormEditorID(VM&, std::uint32_t a_stackID, StaticTag, RE::TESForm* a_form);
std::string GetFormDescription(VM&, std::uint32_t a_stackID, StaticTag, RE::TESForm* a_form);

// Searches and keywords.
std::vector<RE::TESForm*> GetFormsByTESFullName(VM&, std::uint32_t a_stackID, StaticTag, std::string a_name,
                                                std::int32_t a_formType);
std::vector<RE::TESForm*> GetFormsByEditorID(VM&, std::uint32_t a_stackID, StaticTag, std::string a_editorID,
                                             bool a_useAllFormsMap);
std::vector<RE::TESForm*> GetAllFormsByFormType(VM&, std::uint32_t a_stackID, StaticTag,
                                                std::int32_t a_formType, std::string a_pluginName);
std::vector<RE::BGSKeyword*> GetKeywords(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref);
// Takes a form, while GetKeywords takes a reference. A reference passed here converts to TESForm
// and arrives as itself, not as its base object.
bool AddKeywordToForm(VM&, std::uint32_t a_stackID, StaticTag, RE::TESForm* a_form,
                      RE::BGSKeyword* a_keyword);
bool RemoveKeywordFromForm(VM&, std::uint32_t a_stackID, StaticTag, RE::TESForm* a_form,
                           RE::BGSKeyword* a_keyword);
RE::BGSKeyword* GetWorkshopItemKeyword(VM&, std::uint32_t a_stackID, StaticTag);
RE::BGSKeyword* GetWorkshopKeyword(VM&, std::uint32_t a_stackID, StaticTag);
bool IsWorkshopItem(VM&, std::uint32_t a_stackID, StaticTag, RE::TESObjectREFR* a_ref);

// The all-forms map.
std::string GetAllFormsMapSize(VM&, std::uint32_t a_stackID, StaticTag);
// Returns nothing, so a script cannot learn from the call whether a file was written.
void PrintAllFormsMapToFile(VM&, std::uint32_t a_stackID, StaticTag);

} // namespace Velmirante
