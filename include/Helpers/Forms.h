#pragma once

// Forms as the game keeps them: the all-forms map under its lock and its text dump, searches over the
// loaded forms, full names, descriptions and keyword arrays. Forms are borrowed from the game.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "RE/B/BSReadWriteLock.h"
#include "RE/T/TESForm.h"

namespace RE {
class BGSKeyword;
}

// The all-forms map (null before the game has built it) and its lock. A caller takes the lock for
// reading before it looks at the map, reads the forms while it holds it, and treats a null map as empty.
std::pair<RE::AllFormsMap*, RE::BSReadWriteLock&> GetAllFormsMap();

// Calls a_visit(key, form) for every occupied slot of the all-forms map in slot order, holding the
// map's read lock for the whole walk; the form may be null.
template <class F> void ForEachAllFormsSlot(F&& a_visit)
{
    auto [map, lock] = GetAllFormsMap();
    RE::BSAutoReadLock guard(lock);
    if (!map) {
        return;
    }
    for (const auto& slot : map->Slots()) {
        a_visit(slot.key, slot.value);
    }
}

// The number of entries of the all-forms map as decimal text; "" before the map exists.
std::string GetAllFormsMapSize();

// Writes "AllFormsMap_<timestamp>.txt" in the working directory, one line per slot with a form,
// holding the map's lock until the file is closed. False without a map (no file), when the file does
// not open (with its error line) or when a write or the close failed.
bool PrintAllFormsMapToFile();

// The name in the game's form-type table of the type code; "" for a record without a name.
std::string GetFormTypeName(std::uint8_t a_code);

// The forms of the type (0 to 217) in the data handler's order; type 73 is taken from the all-forms
// map and ignores the plugin name. With a plugin name only forms whose last overriding plugin has that
// name in any letter case.
std::vector<RE::TESForm*> GetFormsOfType(std::int32_t a_formType, std::string a_pluginName);

// Forms whose full name equals the text in any letter case, of the type (negative: any), sorted by
// address without repeats.
std::vector<RE::TESForm*> GetFormsByTESFullName(std::string a_name, std::int32_t a_formType);

// Forms whose editor ID equals the text in any letter case, from the all-forms map or from the data
// handler's arrays of types 4 to 217; sorted by address without repeats.
std::vector<RE::TESForm*> GetFormsByEditorID(std::string a_editorID, bool a_useAllFormsMap);

// Stores the name in the form's full-name component. A current name starting with "<ID=" keeps its
// first 13 characters in front of the new text, as the game's constructor reads the joined buffer.
// False without a form or component.
bool SetTESFullName(RE::TESForm* a_form, const std::string& a_name);

// The form's description, at most 255 characters; "" for null.
std::string GetFormDescription(const RE::TESForm* a_form);

// Adds the keyword to the form's keyword array, growing it on the game heap. False when either is null,
// the form has the keyword already (by form ID), has no keyword component or the heap is exhausted.
bool AddKeywordToForm(RE::TESForm* a_form, RE::BGSKeyword* a_keyword);

// Removes the first entry that is the keyword (the same object). False when none is.
bool RemoveKeywordFromForm(RE::TESForm* a_form, const RE::BGSKeyword* a_keyword);
