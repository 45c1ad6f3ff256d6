// Plugin files: their records, the file indexes that stand for a form's files, and the game's lookup
// from a file index to a file.

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "Areas.h"
#include "ModuleImage.h"
#include "ProcessLayout.h"
#include "RE/IDs.h"
#include "RE/T/TESFile.h"
#include "RE/T/TESPackedFile.h"
#include "sim/DataHandler.h"
#include "sim/World.h"

namespace sim::world {
namespace {

// A form the game created at run time has no file.
constexpr std::uint16_t kNoFileIndex = 0xFFFF;

// What the game's lookup answers for one file index: the first and the last file of its list.
struct IndexedFiles
{
    RE::TESFile* source{nullptr};
    RE::TESFile* last{nullptr};
};

struct Files
{
    std::vector<std::pair<std::string, RE::TESFile*>> files{};
    std::vector<std::vector<RE::TESFile*>> fileLists{}; // by file index
    // The lookup's answers by file index, written before the count that covers them is published and
    // never changed until the reset: the lookup reads them without the lock.
    std::unique_ptr<IndexedFiles[]> indexed{std::make_unique<IndexedFiles[]>(kNoFileIndex)};
    Counter indexedCount{};
};
std::mutex g_lock; // over g_files
Files g_files;

RE::TESPackedFile* LookupFileByIndex(const std::uint16_t* a_fileIndex, bool a_source)
{
    if (!a_fileIndex || *a_fileIndex >= g_files.indexedCount.value.load(std::memory_order_acquire)) {
        return nullptr;
    }
    const IndexedFiles& files = g_files.indexed[*a_fileIndex];
    return static_cast<RE::TESPackedFile*>(a_source ? files.source : files.last);
}

} // namespace

void PlaceFiles(ModuleImage& a_image)
{
    a_image.PlaceFunction(RE::ID::TESPackedFile::LookupByFileIndex, &LookupFileByIndex);
}

void ResetFiles()
{
    std::lock_guard guard(g_lock);
    // the lookup's answers stay allocated: the count covers none of them again
    g_files = Files{.indexed = std::move(g_files.indexed)};
}

} // namespace sim::world

namespace sim {

RE::TESFile* World::AddPluginFile(std::string_view a_name)
{
    return DataHandler::AddFile(a_name, DataHandler::FileKind::kFull);
}

RE::TESFile* DataHandler::AddFile(std::string_view a_name, FileKind a_kind, std::string_view a_author)
{
    auto& files = world::g_files;
    RE::TESFile* file = nullptr;
    {
        std::lock_guard guard(world::g_lock);
        for (const auto& [name, made] : files.files) {
            if (name == a_name) {
                if (!a_author.empty()) {
                    std::memset(made->author, 0, sizeof(made->author));
                    std::memcpy(made->author, a_author.data(),
                                std::min(a_author.size(), sizeof(made->author)));
                }
                return made;
            }
        }
        file = ::new (world::Allocate(sizeof(RE::TESPackedFile), alignof(RE::TESPackedFile), "a plugin file"))
            RE::TESPackedFile{};
        const std::size_t length = std::min(a_name.size(), sizeof(file->fileName) - 1);
        // an empty view may carry a null pointer, which memcpy must not be given
        if (length > 0) {
            std::memcpy(file->fileName, a_name.data(), length);
        }
        if (!a_author.empty()) {
            std::memcpy(file->author, a_author.data(), std::min(a_author.size(), sizeof(file->author)));
        }
        files.files.emplace_back(std::string(a_name), file);
    }
    world::ListFile(file, a_kind);
    return file;
}

std::uint16_t World::FileIndexFor(const std::vector<std::string>& a_files, std::optional<std::uint16_t> a_raw)
{
    return a_raw ? *a_raw : FileIndexOf(a_files);
}

std::uint16_t World::FileIndexOf(const std::vector<std::string>& a_files)
{
    if (a_files.empty()) {
        return world::kNoFileIndex;
    }
    std::vector<RE::TESFile*> list;
    for (const auto& name : a_files) {
        list.push_back(AddPluginFile(name));
    }
    auto& files = world::g_files;
    std::lock_guard guard(world::g_lock);
    const auto it = std::ranges::find(files.fileLists, list);
    if (it != files.fileLists.end()) {
        return static_cast<std::uint16_t>(it - files.fileLists.begin());
    }
    if (files.fileLists.size() >= world::kNoFileIndex) {
        detail::Fail("the world has no file index left");
    }
    const std::size_t index = files.fileLists.size();
    files.indexed[index] = {list.front(), list.back()};
    files.fileLists.push_back(std::move(list));
    files.indexedCount.value.store(files.fileLists.size(), std::memory_order_release);
    return static_cast<std::uint16_t>(index);
}

} // namespace sim
