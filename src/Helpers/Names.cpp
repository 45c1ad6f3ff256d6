/*
 * Finds display names, editor IDs and plugin file names for forms and references. The main lookups
 * come in pairs, where a view function does the search and a string function copies its result. A
 * reference's name comes from the display text in its extra data if there is one, and otherwise
 * from its base object. The views don't own their text, so a caller that keeps a name should take
 * the copying form.
 */
#include "Helpers/Names.h"

#include <cstdint>
#include <cstring>

#include "Helpers/CodeBytes.h"
#include "Helpers/Logging.h"
#include "Helpers/Strings.h"
#include "RE/E/ExtraDataList.h"
#include "RE/E/ExtraTextDisplayData.h"
#include "RE/RTTI.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESFullName.h"
#include "RE/T/TESObjectREFR.h"
#include "RE/T/TESPackedFile.h"

namespace {

// Building a std::string_view from a null pointer is undefined, so null is turned into an empty
// view here.
std::string_view TextOrEmpty(const char* a_text)
{
    return a_text ? std::string_view(a_text) : std::string_view();
}

// The null-argument line of a name routine, under the name of the routine the caller asked for (the
// copying and the in-place forms log alike).
void LogNull(const char* a_routine, const char* a_argument)
{
    if (IsLogging()) {
        SFSE::log::error("[{}] {} is nullptr", a_routine, a_argument);
    }
}

// A null form and a form whose file isn't found both end as an empty view.
std::string_view FileNameOf(const RE::TESForm* a_form, bool a_source)
{
    return a_form ? GetFileNameView(GetTESFileByModIndex(&a_form->fileIndex, a_source)) : std::string_view();
}

} // namespace

// A non-empty display name on the reference itself wins over the name of its base object. With no
// base object the fallback logs its own null line and the result is empty.
std::string_view GetReferenceNameView(RE::TESObjectREFR* a_ref)
{
    if (!a_ref) {
        LogNull("GetReferenceName", "theRef");
        return {};
    }
    if (RE::ExtraDataList* list = a_ref->extraList) {
        // the lock is held for the lookup alone
        list->extraRWLock.LockRead();
        const RE::BSExtraData* data = list->GetByType(RE::ExtraTextDisplayData::kType);
        list->extraRWLock.UnlockRead();
        if (data) {
            const auto* display = static_cast<const RE::ExtraTextDisplayData*>(data);
            if (!display->displayName.empty()) {
                return display->displayName.view();
            }
        }
    }
    return GetTESFullNameView(a_ref->data_objectReference);
}

std::string GetReferenceName(RE::TESObjectREFR* a_ref)
{
    return std::string(GetReferenceNameView(a_ref));
}

std::string_view GetTESFullNameView(const RE::TESForm* a_form)
{
    if (!a_form) {
        LogNull("GetTESFullName", "theForm");
        return {};
    }
    if (const auto* component = RE::starfield_cast<const RE::TESFullName*>(a_form)) {
        const char* name = component->GetFullName();
        // An empty component name counts as no name, so the search goes on to the form's own full
        // name.
        if (name && name[0] != '\0') {
            return name;
        }
    }
    return TextOrEmpty(a_form->GetFormFullName());
}

std::string GetTESFullName(const RE::TESForm* a_form)
{
    return std::string(GetTESFullNameView(a_form));
}

// Skips the TESFullName component and asks only the form, so its result can differ from
// GetTESFullName for the same form.
std::string GetTESFullNameNative(const RE::TESForm* a_form)
{
    if (!a_form) {
        VPE_ERROR("theForm is nullptr");
        return {};
    }
    return std::string(TextOrEmpty(a_form->GetFormFullName()));
}

std::string_view GetEditorIDView(const RE::TESForm* a_form)
{
    return a_form ? TextOrEmpty(a_form->GetFormEditorID()) : std::string_view();
}

std::string GetEditorID(const RE::TESForm* a_form)
{
    return std::string(GetEditorIDView(a_form));
}

namespace {

bool FileNameEqualsLowered(const RE::TESFile& a_file, std::string_view a_lowered)
{
    return EqualsLowered(a_file.fileName, sizeof(a_file.fileName), a_lowered);
}

} // namespace

// Remembers the comparison for each file record in a small open-addressed table. A slot holds the
// record's address with the answer in bit 0, so a record at 0x1000 is stored as 0x1001 if its name
// matches and as 0x1000 if not; 0 marks a free slot.
bool LastOverriderPluginNameFilter::Answer(const RE::TESFile& a_file, std::size_t a_home) noexcept
{
    const auto address = reinterpret_cast<std::uintptr_t>(&a_file);
    if ((address & 1) != 0) {
        // an odd address leaves no bit for the answer (the game's records are aligned)
        return FileNameEqualsLowered(a_file, lowered_);
    }
    for (std::size_t probe = 0; probe < kProbes; ++probe) {
        // The mask wraps the probe around the end of the table, which requires kSlots to be a
        // power of two.
        std::uintptr_t& slot = seen_[(a_home + probe) & (kSlots - 1)];
        if ((slot & ~std::uintptr_t{1}) == address) {
            return (slot & 1) != 0;
        }
        if (slot == 0) {
            const bool equal = FileNameEqualsLowered(a_file, lowered_);
            slot = address | static_cast<std::uintptr_t>(equal);
            return equal;
        }
    }
    // With every probed slot taken by other records, the answer is computed again and not stored:
    // still correct, only slower.
    return FileNameEqualsLowered(a_file, lowered_);
}

std::string_view GetFileNameView(const RE::TESFile* a_file)
{
    // the record's fixed buffer, read no further than its end
    return a_file ? std::string_view(a_file->fileName, ::strnlen(a_file->fileName, sizeof(a_file->fileName)))
                  : std::string_view();
}

RE::TESPackedFile* GetTESFileByModIndex(const std::uint16_t* a_modIndex, bool a_source)
{
    if (!a_modIndex) {
        return nullptr;
    }
    RE::TESPackedFile* file = RE::TESPackedFile::LookupByFileIndex(a_modIndex, a_source);
    VPE_TRACE("result --> {} | params: modindex {}", GetPointerAsHex(file), *a_modIndex);
    return file;
}

std::string GetLastOverriderPluginName(const RE::TESForm* a_form)
{
    return std::string(FileNameOf(a_form, false));
}

std::string GetSourcePluginName(const RE::TESForm* a_form)
{
    return std::string(FileNameOf(a_form, true));
}
