/*
 * Answers questions about the loaded plugin files by walking three file arrays of the game's data
 * handler. The table kFileLists ties each array to a kind number and a log label, and the
 * counting, listing and lookup functions loop over it in the same order. Names are compared
 * without regard to case, by lowering the wanted name once and testing file names against it.
 */
#include "Helpers/PluginFiles.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "Helpers/CodeBytes.h"
#include "Helpers/Logging.h"
#include "Helpers/Lookups.h"
#include "Helpers/Names.h"
#include "Helpers/Strings.h"
#include "RE/T/TESDataHandler.h"
#include "RE/T/TESFile.h"

namespace {

struct FileList
{
    std::int32_t kind;
    std::string_view label; // as the log lines name the list
    RE::BSTArray<RE::TESFile*> RE::TESDataHandler::*files;
};

// The order is also the search order: a name present in two arrays yields the kind listed first.
// Callers receive the kind numbers, so renumbering changes what they see.
constexpr std::array<FileList, 3> kFileLists{{
    {1, "FileA", &RE::TESDataHandler::files},
    {2, "SmallFileA", &RE::TESDataHandler::smallFiles},
    {3, "MediumFileA", &RE::TESDataHandler::mediumFiles},
}};

std::span<RE::TESFile*> FilesOf(const RE::TESDataHandler& a_handler, const FileList& a_list)
{
    return (a_handler.*a_list.files).span();
}

// The file's name read in place; an empty one never matches.
bool NamesEqual(const RE::TESFile* a_file, const std::string& a_lowered)
{
    const std::string_view name = GetFileNameView(a_file);
    return !name.empty() && EqualsLowered(name, a_lowered);
}

} // namespace

// Returns -1 without a data handler, which keeps that case apart from a real count of 0. Null
// entries count too, so the number can exceed the names GetActivePluginNames returns.
std::int32_t GetActivePluginCount()
{
    const auto* handler = RE::TESDataHandler::GetSingleton();
    if (!handler) {
        return -1;
    }
    std::size_t count = 0;
    for (const auto& list : kFileLists) {
        count += FilesOf(*handler, list).size();
    }
    return static_cast<std::int32_t>(count);
}

// The result follows table order, not the order of a_kinds, and repeated kinds add nothing: {3, 1,
// 1} gives the names of kind 1, then those of kind 3.
std::vector<std::string> GetActivePluginNames(std::span<const std::int32_t> a_kinds)
{
    std::vector<std::string> names;
    const auto* handler = RE::TESDataHandler::GetSingleton();
    if (a_kinds.empty() || !handler) {
        return names;
    }
    for (const auto& list : kFileLists) {
        if (std::ranges::find(a_kinds, list.kind) == a_kinds.end()) {
            continue;
        }
        for (const RE::TESFile* file : FilesOf(*handler, list)) {
            if (file && file->fileName[0] != '\0') {
                names.emplace_back(file->GetFilename());
            }
        }
    }
    return names;
}

// Gives 1, 2 or 3 for a match, -1 for a name in no list, and 0 when the name is empty or the
// handler is missing.
std::int32_t LookupPluginType(const std::string& a_pluginName)
{
    const auto* handler = RE::TESDataHandler::GetSingleton();
    if (a_pluginName.empty() || !handler) {
        return 0;
    }
    const std::string name = ToLowerCopy(a_pluginName);
    for (const auto& list : kFileLists) {
        for (const RE::TESFile* file : FilesOf(*handler, list)) {
            if (file && NamesEqual(file, name)) {
                return list.kind;
            }
        }
    }
    return -1;
}

// a_kind must not be null and is written on a match alone, so after a null result it still holds
// the caller's value.
RE::TESFile* LookupTESFileByName(const std::string& a_pluginName, std::int32_t* a_kind)
{
    if (!a_kind) {
        VPE_ERROR("pluginType is nullptr");
        return nullptr;
    }
    const auto* handler = RE::TESDataHandler::GetSingleton();
    if (!handler) {
        VPE_ERROR("dataHandler is nullptr");
        return nullptr;
    }
    const std::string name = ToLowerCopy(a_pluginName);
    for (const auto& list : kFileLists) {
        const auto files = FilesOf(*handler, list);
        if (files.empty()) {
            VPE_WARN("theFiles.size() (of {}) <= 0, skipping this file array", list.label);
            continue;
        }
        for (std::size_t i = 0; i < files.size(); ++i) {
            RE::TESFile* file = files[i];
            if (!file) {
                VPE_ERROR("loopFile at ({}) is nullptr, skipping plugin file", i);
                continue;
            }
            if (EqualsLowered(GetFileNameView(file), name)) {
                *a_kind = list.kind;
                VPE_TRACE("result --> [{}] | params: PluginName [{}]", GetPointerAsHex(file),
                          EscapeLogText(a_pluginName));
                return file;
            }
        }
    }
    VPE_ERROR(
        "result --> [nullptr] | params: PluginName [{}] | other data: no TESFile could be found with the "
        "specified name",
        EscapeLogText(a_pluginName));
    return nullptr;
}

std::string GetPluginFileAuthorName(const std::string& a_pluginName)
{
    if (a_pluginName.empty()) {
        return {};
    }
    std::int32_t kind = 0;
    const RE::TESFile* file = LookupTESFileByName(a_pluginName, &kind);
    if (!file || !IsPlausibleGamePointer(file->author, 1)) {
        return {};
    }
    // strnlen stops at the array's size, so an author text that fills the array without a
    // terminator is still read within bounds.
    return std::string(file->author, strnlen(file->author, sizeof(file->author)));
}
