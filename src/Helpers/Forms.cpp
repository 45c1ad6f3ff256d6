#include "Helpers/Forms.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include <fmt/format.h>
#include <xmmintrin.h>

#include "Helpers/CodeBytes.h"
#include "Helpers/FormText.h"
#include "Helpers/Logging.h"
#include "Helpers/Lookups.h"
#include "Helpers/Names.h"
#include "Helpers/Strings.h"
#include "OS/OS.h"
#include "RE/B/BGSKeyword.h"
#include "RE/B/BGSKeywordForm.h"
#include "RE/B/BSFixedString.h"
#include "RE/M/MemoryManager.h"
#include "RE/RTTI.h"
#include "RE/T/TESDataHandler.h"
#include "RE/T/TESFullName.h"

namespace {

constexpr std::uint8_t kCellType = 73; // cells are searched in the all-forms map
constexpr std::uint8_t kFirstEditorIDType = 4;
constexpr std::size_t kDescriptionSize = 255;
constexpr std::string_view kIDNamePrefix = "<ID=";
constexpr std::size_t kIDNameKept = 13;

void SortUnique(std::vector<RE::TESForm*>& a_forms)
{
    std::ranges::sort(a_forms, std::less<>{});
    a_forms.erase(std::unique(a_forms.begin(), a_forms.end()), a_forms.end());
}

// A name read in place: an empty one never matches.
bool NameMatches(std::string_view a_text, std::string_view a_lowered)
{
    return !a_text.empty() && EqualsLowered(a_text, a_lowered);
}

// Calls a_visit(form) for every non-null form of the type in GetFormsOfType's order without a plugin
// filter: cells from the all-forms map under its lock, the other types from the data handler's array.
template <class F>
void ForEachFormOfType(const RE::TESDataHandler& a_handler, std::uint8_t a_type, F&& a_visit)
{
    if (a_type == kCellType) {
        ForEachAllFormsSlot([&](std::uint32_t, RE::TESForm* a_form) {
            if (a_form && a_form->formTypeCode == kCellType) {
                a_visit(a_form);
            }
        });
        return;
    }
    for (RE::TESForm* form : a_handler.GetFormArray(a_type)) {
        if (form) {
            a_visit(form);
        }
    }
}

} // namespace

std::pair<RE::AllFormsMap*, RE::BSReadWriteLock&> GetAllFormsMap()
{
    return RE::TESForm::GetAllForms();
}

std::string GetAllFormsMapSize()
{
    auto [map, lock] = GetAllFormsMap();
    RE::BSAutoReadLock guard(lock);
    return map ? std::to_string(map->Count()) : std::string();
}

std::string GetFormTypeName(std::uint8_t a_code)
{
    const char* name = RE::TESForm::GetFormTypeName(a_code);
    return name ? name : "";
}

namespace {

// How many slots ahead of its line the all-forms dump asks for a form's memory.
constexpr std::size_t kFormsReadAhead = 16;

} // namespace

bool PrintAllFormsMapToFile()
{
    auto [map, lock] = GetAllFormsMap();
    // held until the file is closed: the file is declared after the guard
    RE::BSAutoReadLock guard(lock);
    if (!map) {
        return false;
    }
    // the name is built on the stack
    fmt::memory_buffer name;
    fmt::format_to(fmt::appender(name), "AllFormsMap_{}.txt", Timestamp(true).view());
    OS::TextFile file(std::string_view(name.data(), name.size()));
    if (!file.IsOpen()) {
        VPE_ERROR("std::ofstream error: !log.is_open()");
        return false;
    }
    // each line is formatted into the one buffer (on the stack unless a line outgrows it), which keeps its
    // storage from line to line
    fmt::memory_buffer line;
    std::uint64_t number = 0;
    // The forms lie all over memory in slot order: each is asked to be read some slots before its line
    // is formatted, so that the misses of many forms overlap instead of each one stalling its line.
    const auto slots = map->Slots();
    auto ahead = slots.begin();
    for (std::size_t i = 0; i < kFormsReadAhead && ahead != slots.end(); ++i) {
        ++ahead;
    }
    for (const auto& slot : slots) {
        if (ahead != slots.end()) {
            _mm_prefetch(reinterpret_cast<const char*>(ahead->value), _MM_HINT_T0);
            ++ahead;
        }
        const std::uint64_t at = number++;
        if (!slot.value) {
            continue;
        }
        const char* typeName = RE::TESForm::GetFormTypeName(slot.value->formTypeCode);
        line.clear();
        fmt::format_to(fmt::appender(line), "({}) | {:X} [{}] | [", at,
                       reinterpret_cast<std::uintptr_t>(slot.value), typeName ? typeName : "");
        // the key as GetUIntAsHexFormID gives it: nothing for 0
        if (slot.key != 0) {
            fmt::format_to(fmt::appender(line), "{:08X}", slot.key);
        }
        line.push_back(']');
        file.WriteLine(std::string_view(line.data(), line.size()));
    }
    return file.Close();
}

std::vector<RE::TESForm*> GetFormsOfType(std::int32_t a_formType, std::string a_pluginName)
{
    std::vector<RE::TESForm*> forms;
    const auto type = static_cast<std::uint32_t>(a_formType);
    const auto* handler = RE::TESDataHandler::GetSingleton();
    if (type >= RE::TESDataHandler::kFormTypeCount || !handler) {
        return forms;
    }
    const std::string plugin = type == kCellType ? std::string() : ToLowerCopy(std::move(a_pluginName));
    if (plugin.empty()) {
        if (type != kCellType) {
            // every entry but a none one is kept: one allocation for the list
            forms.reserve(handler->GetFormArray(static_cast<std::uint8_t>(type)).size());
        }
        ForEachFormOfType(*handler, static_cast<std::uint8_t>(type),
                          [&](RE::TESForm* a_form) { forms.push_back(a_form); });
        return forms;
    }
    LastOverriderPluginNameFilter fromPlugin(plugin);
    ForEachFormOfType(*handler, static_cast<std::uint8_t>(type), [&](RE::TESForm* a_form) {
        if (fromPlugin(a_form)) {
            forms.push_back(a_form);
        }
    });
    return forms;
}

std::vector<RE::TESForm*> GetFormsByTESFullName(std::string a_name, std::int32_t a_formType)
{
    std::vector<RE::TESForm*> forms;
    const auto* handler = RE::TESDataHandler::GetSingleton();
    if (a_name.empty() || !handler) {
        return forms;
    }
    const std::string name = ToLowerCopy(std::move(a_name));
    for (std::size_t type = 0; type < RE::TESDataHandler::kFormTypeCount; ++type) {
        for (RE::TESForm* form : handler->GetFormArray(static_cast<std::uint8_t>(type))) {
            if (!form || (a_formType >= 0 && a_formType != form->GetFormTypeCode())) {
                continue;
            }
            if (NameMatches(GetTESFullNameView(form), name)) {
                forms.push_back(form);
            }
        }
    }
    SortUnique(forms);
    return forms;
}

std::vector<RE::TESForm*> GetFormsByEditorID(std::string a_editorID, bool a_useAllFormsMap)
{
    std::vector<RE::TESForm*> forms;
    if (a_editorID.empty()) {
        return forms;
    }
    const std::string editorID = ToLowerCopy(std::move(a_editorID));
    const auto take = [&](RE::TESForm* a_form) {
        if (a_form && EditorIDEquals(a_form, editorID)) {
            forms.push_back(a_form);
        }
    };
    if (a_useAllFormsMap) {
        ForEachAllFormsSlot([&](std::uint32_t, RE::TESForm* a_form) { take(a_form); });
    } else if (const auto* handler = RE::TESDataHandler::GetSingleton()) {
        // the forms of each type as GetFormsOfType lists them, read in place
        for (std::size_t type = kFirstEditorIDType; type < RE::TESDataHandler::kFormTypeCount; ++type) {
            ForEachFormOfType(*handler, static_cast<std::uint8_t>(type), take);
        }
    }
    SortUnique(forms);
    return forms;
}

bool SetTESFullName(RE::TESForm* a_form, const std::string& a_name)
{
    auto* component = RE::starfield_cast<RE::TESFullName*>(a_form);
    if (!component) {
        return false;
    }
    const std::string_view current = component->fullName.view();
    if (current.starts_with(kIDNamePrefix)) {
        // the game's constructor reads up to the first zero: a kept part shorter than 13 characters
        // hides the new text
        std::vector<char> buffer(a_name.size() + kIDNameKept + 1, '\0');
        std::copy_n(current.begin(), std::min(current.size(), kIDNameKept), buffer.begin());
        std::ranges::copy(a_name, buffer.begin() + kIDNameKept);
        RE::ReleaseGameString(component->fullName);
        RE::ConstructGameString(component->fullName, buffer.data());
        return true;
    }
    RE::ReleaseGameString(component->fullName);
    if (!a_name.empty()) {
        RE::ConstructGameString(component->fullName, a_name.c_str());
    }
    return true;
}

std::string GetFormDescription(const RE::TESForm* a_form)
{
    if (!a_form) {
        return {};
    }
    char buffer[kDescriptionSize] = {};
    a_form->GetDescription(buffer, kDescriptionSize);
    // a description that fills the buffer has no terminator in it
    return std::string(buffer, strnlen(buffer, kDescriptionSize));
}

bool AddKeywordToForm(RE::TESForm* a_form, RE::BGSKeyword* a_keyword)
{
    if (!a_form || !a_keyword || HasKeyword(a_form, a_keyword)) {
        return false;
    }
    auto* component = RE::starfield_cast<RE::BGSKeywordForm*>(a_form);
    if (!component) {
        return false;
    }
    const std::uint32_t count = component->keywords ? component->numKeywords : 0;
    if (!RE::GrowGameArray(component->keywords, count, component->capacity, count + 1)) {
        return false;
    }
    component->keywords[count] = a_keyword;
    component->numKeywords = count + 1;
    return HasKeyword(a_form, a_keyword);
}

bool RemoveKeywordFromForm(RE::TESForm* a_form, const RE::BGSKeyword* a_keyword)
{
    if (!a_form || !a_keyword) {
        return false;
    }
    auto* component = RE::starfield_cast<RE::BGSKeywordForm*>(a_form);
    if (!component || !component->keywords) {
        return false;
    }
    RE::BGSKeyword** begin = component->keywords;
    RE::BGSKeyword** end = begin + component->numKeywords;
    RE::BGSKeyword** found = std::find(begin, end, a_keyword);
    if (found == end) {
        return false;
    }
    std::copy(found + 1, end, found);
    --component->numKeywords;
    return true;
}
