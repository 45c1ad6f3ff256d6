#pragma once

// The names the game keeps for its objects: a reference's shown name, a form's full name and editor ID,
// and the plugin files a form comes from or is last overridden by. Missing names are "".
//
// Each name is also given in place (the ...View calls): a view of the text the game keeps, valid while
// the object keeps that name, so that searches compare names without copying them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace RE {
class TESFile;
class TESForm;
class TESObjectREFR;
class TESPackedFile;
} // namespace RE

// The reference's display name when it has a non-empty one (looked up under its extra-data list's read
// lock), else GetTESFullName of its base object. Null logs "theRef is nullptr".
std::string GetReferenceName(RE::TESObjectREFR* a_ref);
std::string_view GetReferenceNameView(RE::TESObjectREFR* a_ref);

// The text of the form's full-name component when it has a non-empty one, else GetTESFullNameNative.
// Null logs "theForm is nullptr".
std::string GetTESFullName(const RE::TESForm* a_form);
std::string_view GetTESFullNameView(const RE::TESForm* a_form);

// The game's own name query on the form. Null logs "theForm is nullptr".
std::string GetTESFullNameNative(const RE::TESForm* a_form);

// The form's editor ID; "" for null or none.
std::string GetEditorID(const RE::TESForm* a_form);
std::string_view GetEditorIDView(const RE::TESForm* a_form);

// Whether the form's editor ID, or the file name of its last overriding plugin file, equals the needle
// (lower-cased by ToLowerCopy) in any ASCII letter case, read in place without measuring it first; an
// empty or missing name never does.
bool EditorIDEquals(const RE::TESForm* a_form, std::string_view a_lowered);
bool LastOverriderPluginNameEquals(const RE::TESForm* a_form, std::string_view a_lowered);

// LastOverriderPluginNameEquals for the forms of one search, which come from few files: the file of each
// form is looked up as that routine does, and each file's name is compared with the needle once, its
// answer kept for the file's other forms. No allocation; the needle's text must outlive the filter.
class LastOverriderPluginNameFilter
{
public:
    explicit LastOverriderPluginNameFilter(std::string_view a_lowered) noexcept : lowered_(a_lowered) {}

    bool operator()(const RE::TESForm* a_form) noexcept;

private:
    // Files seen, by a hash of their address: each word holds the address of a file record with the
    // compare's answer in its lowest bit (the game's records are aligned), 0 for an empty slot. A file
    // is looked for a few slots on from its own; one that finds no room is compared every time.
    static constexpr unsigned kSlotBits = 10;
    static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
    static constexpr std::size_t kProbes = 4;

    std::string_view lowered_;
    std::uintptr_t seen_[kSlots]{};
};

// The file name of a plugin file's record, no further than the end of its fixed field; "" for null.
std::string_view GetFileNameView(const RE::TESFile* a_file);

// The plugin file of the file index a_modIndex points at: the one the form comes from (a_source true)
// or the one that last overrides it (false). Null for a null pointer or an unknown file.
RE::TESPackedFile* GetTESFileByModIndex(const std::uint16_t* a_modIndex, bool a_source);

// File names of the form's last overriding and source plugin files; "" for null or none.
std::string GetLastOverriderPluginName(const RE::TESForm* a_form);
std::string GetSourcePluginName(const RE::TESForm* a_form);
