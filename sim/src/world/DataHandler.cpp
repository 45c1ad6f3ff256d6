// The data handler: form arrays by form type and the plugin-file lists, kept in game-heap arrays.

#include <algorithm>
#include <array>
#include <mutex>
#include <new>
#include <vector>

#include <fmt/format.h>

#include "Areas.h"
#include "ModuleImage.h"
#include "ProcessLayout.h"
#include "RE/IDs.h"
#include "RE/T/TESDataHandler.h"
#include "RE/T/TESForm.h"
#include "sim/DataHandler.h"

namespace sim::world {
namespace {

// The entries of one game array, written to a heap block that grows by doubling.
template <class T> struct HeapArray
{
    // The full list is held here and the game's array is a copy of it, which is why a new block
    // can be filled without reading the old one.
    std::vector<T> entries;

    void WriteTo(RE::BSTArray<T>& a_array)
    {
        // An empty list gives the block back and leaves the game's array with null data and zero
        // size and capacity.
        if (entries.empty()) {
            Free(a_array.data);
            a_array = {};
            return;
        }
        // The first entry gives a capacity of 8, and the ninth exceeds it and gives 18. A shorter
        // list keeps its block: 3 entries after 18 only lower the size to 3.
        if (entries.size() > a_array.capacity) {
            const std::size_t capacity = std::max<std::size_t>(8, entries.size() * 2);
            auto* block = static_cast<T*>(Allocate(capacity * sizeof(T), alignof(T), "a game array"));
            Free(a_array.data);
            a_array.data = block;
            a_array.capacity = static_cast<std::uint32_t>(capacity);
        }
        std::ranges::copy(entries, a_array.data);
        a_array.size = static_cast<std::uint32_t>(entries.size());
    }

    // The same after one entry was appended: only that entry is written while the block has room.
    void AppendTo(RE::BSTArray<T>& a_array)
    {
        // Holds only if the array lacks exactly the last entry. With 8 entries in a block of 8,
        // the ninth fails the capacity test and goes through WriteTo, as does the first entry,
        // which has no block yet.
        if (a_array.data && entries.size() <= a_array.capacity && a_array.size + 1 == entries.size()) {
            a_array.data[a_array.size++] = entries.back();
            return;
        }
        WriteTo(a_array);
    }
};

struct DataHandlerArea
{
    RE::TESDataHandler** variable{nullptr};
    RE::TESDataHandler* handler{nullptr};
    std::array<HeapArray<RE::TESForm*>, RE::TESDataHandler::kFormTypeCount> forms{};
    std::array<HeapArray<RE::TESFile*>, 3> files{};

    // Refers into the handler, so callers check that there is one before asking.
    RE::BSTArray<RE::TESFile*>& FileList(DataHandler::FileKind a_kind)
    {
        switch (a_kind) {
        case DataHandler::FileKind::kSmall:
            return handler->smallFiles;
        case DataHandler::FileKind::kMedium:
            return handler->mediumFiles;
        default:
            return handler->files;
        }
    }
};
std::mutex g_lock; // over g_area
DataHandlerArea g_area;

// The kinds count from 1 and the lists from 0, so kind 1 has index 0 and kind 3 the last of the
// three.
std::size_t IndexOf(DataHandler::FileKind a_kind)
{
    return static_cast<std::size_t>(a_kind) - 1;
}

} // namespace

// The form's type code picks the array, so it has to be set before the form is listed. Without a
// handler, or with a type beyond the arrays, the form is skipped silently, where SetForms would
// stop.
void ListForm(RE::TESForm* a_form)
{
    std::lock_guard guard(g_lock);
    if (!g_area.handler || a_form->formTypeCode >= RE::TESDataHandler::kFormTypeCount) {
        return;
    }
    auto& array = g_area.forms[a_form->formTypeCode];
    array.entries.push_back(a_form);
    array.AppendTo(g_area.handler->formArrays[a_form->formTypeCode].forms);
}

void ListFile(RE::TESFile* a_file, DataHandler::FileKind a_kind)
{
    std::lock_guard guard(g_lock);
    if (!g_area.handler) {
        return;
    }
    auto& list = g_area.files[IndexOf(a_kind)];
    list.entries.push_back(a_file);
    list.AppendTo(g_area.FileList(a_kind));
}

void PlaceDataHandler(ModuleImage& a_image)
{
    g_area.variable = static_cast<RE::TESDataHandler**>(a_image.PlaceGlobal(
        RE::ID::TESDataHandler::Singleton, sizeof(RE::TESDataHandler*), alignof(RE::TESDataHandler*)));
}

void ResetDataHandler()
{
    std::lock_guard guard(g_lock);
    // Empties the kept lists along with the handler, so forms and files listed before this call
    // are not in the new game's arrays.
    g_area = DataHandlerArea{.variable = g_area.variable};
    g_area.handler =
        HeapAvailable()
            ? ::new (Allocate(sizeof(RE::TESDataHandler), alignof(RE::TESDataHandler), "the data handler"))
                  RE::TESDataHandler{}
            : nullptr;
    *g_area.variable = g_area.handler;
}

} // namespace sim::world

namespace sim {

RE::TESDataHandler* DataHandler::Get()
{
    return *world::g_area.variable;
}

// Only the game's variable changes. ListForm and ListFile test the kept handler, so what is listed
// while it is hidden is there when it returns.
void DataHandler::SetPresent(bool a_present)
{
    *world::g_area.variable = a_present ? world::g_area.handler : nullptr;
}

void DataHandler::SetForms(std::uint8_t a_type, const std::vector<RE::TESForm*>& a_forms)
{
    auto& area = world::g_area;
    std::lock_guard guard(world::g_lock);
    if (!area.handler || a_type >= RE::TESDataHandler::kFormTypeCount) {
        detail::Fail(fmt::format("the data handler has no array of form type {}", a_type));
    }
    // Replaces the whole list, including what ListForm added; later forms of the type are appended
    // after these. The forms' own type codes are not compared with a_type.
    area.forms[a_type].entries = a_forms;
    area.forms[a_type].WriteTo(area.handler->formArrays[a_type].forms);
}

void DataHandler::SetFiles(FileKind a_kind, const std::vector<RE::TESFile*>& a_files)
{
    auto& area = world::g_area;
    std::lock_guard guard(world::g_lock);
    if (!area.handler) {
        detail::Fail("the world has no data handler (an exhausted game heap)");
    }
    auto& list = area.files[world::IndexOf(a_kind)];
    list.entries = a_files;
    list.WriteTo(area.FileList(a_kind));
}

} // namespace sim
