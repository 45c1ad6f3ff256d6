#include "Helpers/Names.h"

#include <cstring>

#include "Helpers/CodeBytes.h"
#include "Helpers/Logging.h"
#include "RE/E/ExtraDataList.h"
#include "RE/E/ExtraTextDisplayData.h"
#include "RE/RTTI.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESFullName.h"
#include "RE/T/TESObjectREFR.h"
#include "RE/T/TESPackedFile.h"

namespace {

std::string TextOrEmpty(const char* a_text)
{
    return a_text ? std::string(a_text) : std::string();
}

std::string FileNameOf(const RE::TESForm* a_form, bool a_source)
{
    if (!a_form) {
        return {};
    }
    const RE::TESPackedFile* file = GetTESFileByModIndex(&a_form->fileIndex, a_source);
    if (!file) {
        return {};
    }
    // the record's fixed buffer, read no further than its end
    return std::string(file->fileName, ::strnlen(file->fileName, sizeof(file->fileName)));
}

} // namespace

std::string GetReferenceName(RE::TESObjectREFR* a_ref)
{
    if (!a_ref) {
        VPE_ERROR("theRef is nullptr");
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
                return display->displayName.c_str();
            }
        }
    }
    return GetTESFullName(a_ref->data_objectReference);
}

std::string GetTESFullName(const RE::TESForm* a_form)
{
    if (!a_form) {
        VPE_ERROR("theForm is nullptr");
        return {};
    }
    if (const auto* component = RE::starfield_cast<const RE::TESFullName*>(a_form)) {
        const char* name = component->GetFullName();
        if (name && name[0] != '\0') {
            return name;
        }
    }
    return GetTESFullNameNative(a_form);
}

std::string GetTESFullNameNative(const RE::TESForm* a_form)
{
    if (!a_form) {
        VPE_ERROR("theForm is nullptr");
        return {};
    }
    return TextOrEmpty(a_form->GetFormFullName());
}

std::string GetEditorID(const RE::TESForm* a_form)
{
    return a_form ? TextOrEmpty(a_form->GetFormEditorID()) : std::string();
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
    return FileNameOf(a_form, false);
}

std::string GetSourcePluginName(const RE::TESForm* a_form)
{
    return FileNameOf(a_form, true);
}
