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

#include "Helpers/Logging.h"
#include "Helpers/Strings.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESPackedFile.h"

namespace RE {
class TESObjectREFR;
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

// Whether the form's editor ID equals the needle (lower-cased by ToLowerCopy) in any ASCII letter case,
// read in place and measured no further than one byte past the needle; an empty or missing name never
// does. Inline, so that a walk over many forms makes only the game's call per form.
inline bool EditorIDEquals(const RE::TESForm* a_form, std::string_view a_lowered) noexcept
{
    return a_form && !a_lowered.empty() && EqualsLowered(a_form->GetFormEditorID(), a_lowered);
}

// The plugin file of the file index a_modIndex points at: the one the form comes from (a_source true)
// or the one that last overrides it (false). Null for a null pointer or an unknown file.
RE::TESPackedFile* GetTESFileByModIndex(const std::uint16_t* a_modIndex, bool a_source);

// Whether the file name of a form's last overriding plugin file equals the needle (lower-cased by
// ToLowerCopy) in any ASCII letter case, for the forms of one search, which come from few files: the file
// of each form is looked up as GetTESFileByModIndex does, and each file's name is compared with the
// needle once, its answer kept for the file's other forms; an empty or missing name never matches. No
// allocation; the needle's text must outlive the filter.
class LastOverriderPluginNameFilter
{
public:
    explicit LastOverriderPluginNameFilter(std::string_view a_lowered) noexcept : lowered_(a_lowered) {}

    // Inline, so that a walk over many forms makes only the lookup's call for a file already seen.
    bool operator()(const RE::TESForm* a_form) noexcept
    {
        if (!a_form || lowered_.empty()) {
            return false;
        }
        const RE::TESFile* file = LastOverriderFile(*a_form);
        if (!file) {
            return false;
        }
        const auto address = reinterpret_cast<std::uintptr_t>(file);
        // Fibonacci hashing of the address above the low bits that aligned records share
        const auto home =
            static_cast<std::size_t>(((address >> 4) * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
        // the home slot holds the address alone for a file that does not match, with the low bit set for
        // one that does; an odd address goes to Answer, which compares it
        if ((address & 1) == 0) {
            const std::uintptr_t slot = seen_[home];
            if (slot == address) {
                return false;
            }
            if (slot == (address | 1)) {
                return true;
            }
        }
        return Answer(*file, home);
    }

private:
    // The lookup GetTESFileByModIndex makes, through that routine while its trace line is written.
    static const RE::TESFile* LastOverriderFile(const RE::TESForm& a_form) noexcept
    {
        return IsDebugLogging() ? GetTESFileByModIndex(&a_form.fileIndex, false)
                                : RE::TESPackedFile::LookupByFileIndex(&a_form.fileIndex, false);
    }

    // The answer for a file not found in its home slot: from the slots after it, or compared and kept.
    bool Answer(const RE::TESFile& a_file, std::size_t a_home) noexcept;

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

// File names of the form's last overriding and source plugin files; "" for null or none.
std::string GetLastOverriderPluginName(const RE::TESForm* a_form);
std::string GetSourcePluginName(const RE::TESForm* a_form);
