#pragma once

// The names the game keeps for its objects: a reference's shown name, a form's full name and editor ID,
// and the plugin files a form comes from or is last overridden by. Missing names are "".

#include <cstdint>
#include <string>

namespace RE {
class TESForm;
class TESObjectREFR;
class TESPackedFile;
} // namespace RE

// The reference's display name when it has a non-empty one (looked up under its extra-data list's read
// lock), else GetTESFullName of its base object. Null logs "theRef is nullptr".
std::string GetReferenceName(RE::TESObjectREFR* a_ref);

// The text of the form's full-name component when it has a non-empty one, else GetTESFullNameNative.
// Null logs "theForm is nullptr".
std::string GetTESFullName(const RE::TESForm* a_form);

// The game's own name query on the form. Null logs "theForm is nullptr".
std::string GetTESFullNameNative(const RE::TESForm* a_form);

// The form's editor ID; "" for null or none.
std::string GetEditorID(const RE::TESForm* a_form);

// The plugin file of the file index a_modIndex points at: the one the form comes from (a_source true)
// or the one that last overrides it (false). Null for a null pointer or an unknown file.
RE::TESPackedFile* GetTESFileByModIndex(const std::uint16_t* a_modIndex, bool a_source);

// File names of the form's last overriding and source plugin files; "" for null or none.
std::string GetLastOverriderPluginName(const RE::TESForm* a_form);
std::string GetSourcePluginName(const RE::TESForm* a_form);
