// Extra data: the entries of a reference's extra-data list, one writer per entry type, and the game's
// lookup of an entry by type.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "Areas.h"
#include "ModuleImage.h"
#include "ProcessLayout.h"
#include "RE/B/BSExtraData.h"
#include "RE/E/ExtraAliasInstanceArray.h"
#include "RE/E/ExtraDataList.h"
#include "RE/E/ExtraGroupedPackIn.h"
#include "RE/E/ExtraInstanceData.h"
#include "RE/E/ExtraLinkedChildren.h"
#include "RE/E/ExtraMapMarker.h"
#include "RE/E/ExtraObjectInstance.h"
#include "RE/E/ExtraPackIn.h"
#include "RE/E/ExtraPersistentCell.h"
#include "RE/E/ExtraReferenceHandle.h"
#include "RE/E/ExtraTextDisplayData.h"
#include "RE/E/ExtraWorkshop.h"
#include "RE/IDs.h"
#include "RE/T/TESObjectREFR.h"
#include "sim/Strings.h"
#include "sim/World.h"

namespace sim::world {
namespace {

// The record owning each reference's extra-data list, for entries the game adds later.
State<Record*> g_listOwners;
// What the game's extra-data calls counted in one game; a new game replaces the value whole.
struct ExtraDataCounts
{
    Counter displayNameSets{};
    Counter copies{};
    Counter lookups{};
    Counter lookupsLocked{};
};
ExtraDataCounts g_counts;

void WriteDisplayName(Record&, RE::BSExtraData& a_entry, const ExtraData& a_data)
{
    Strings::Assign(static_cast<RE::ExtraTextDisplayData&>(a_entry).displayName, a_data.text);
}

// The workshop's name at 0x70.
void WriteWorkshop(Record&, RE::BSExtraData& a_entry, const ExtraData& a_data)
{
    auto& workshop = static_cast<RE::ExtraWorkshop&>(a_entry);
    if (a_data.text.empty()) {
        return;
    }
    Strings::Assign(workshop.name, a_data.text);
}

// The marker's data record, when the data gives its flags.
void WriteMapMarker(Record& a_record, RE::BSExtraData& a_entry, const ExtraData& a_data)
{
    if (a_data.words.empty()) {
        return;
    }
    auto* record = ::new (AllocateFor(a_record, sizeof(RE::MapMarkerData), alignof(RE::MapMarkerData),
                                      "a map marker's data")) RE::MapMarkerData{};
    record->flags = static_cast<std::uint8_t>(a_data.words.front());
    static_cast<RE::ExtraMapMarker&>(a_entry).mapData = record;
}

// The counts, the set word and the entries of linked children (see extra::LinkedChildren).
void WriteLinkedChildren(Record& a_record, RE::BSExtraData& a_entry, const ExtraData& a_data)
{
    auto& children = static_cast<RE::ExtraLinkedChildren&>(a_entry);
    children.capacity = static_cast<std::uint32_t>(a_data.words.at(0));
    children.count = static_cast<std::uint32_t>(a_data.words.at(1));
    children.entriesSet = a_data.words.at(2);
    const std::size_t links = (a_data.words.size() - 3) / 2;
    using Entry = RE::ExtraLinkedChildren::Entry;
    auto* entries = static_cast<Entry*>(AllocateFor(a_record, std::max<std::size_t>(links, 1) * sizeof(Entry),
                                                    alignof(Entry), "linked children"));
    for (std::size_t i = 0; i < links; ++i) {
        entries[i].handle = static_cast<std::uint32_t>(a_data.words[3 + 2 * i]);
        entries[i].keyword = reinterpret_cast<RE::BGSKeyword*>(a_data.words[4 + 2 * i]);
    }
    children.entries = entries;
}

// The grouped pack-in at 0x40.
void WriteGroupedPackIn(Record&, RE::BSExtraData& a_entry, const ExtraData& a_data)
{
    static_cast<RE::ExtraGroupedPackIn&>(a_entry).groupedPackIn =
        reinterpret_cast<RE::BGSPackIn*>(a_data.words.at(0));
}

// The count at 0x18 and the mod entries at 0x20 (see extra::ObjectMods).
void WriteObjectMods(Record& a_record, RE::BSExtraData& a_entry, const ExtraData& a_data)
{
    auto& instance = static_cast<RE::ExtraObjectInstance&>(a_entry);
    instance.modCount = static_cast<std::uint32_t>(a_data.words.at(0));
    const std::size_t mods = a_data.words.size() - 1;
    if (mods == 0) {
        return;
    }
    using Entry = RE::ExtraObjectInstance::ModEntry;
    auto* entries =
        static_cast<Entry*>(AllocateFor(a_record, mods * sizeof(Entry), alignof(Entry), "object mods"));
    for (std::size_t i = 0; i < mods; ++i) {
        entries[i].mod = reinterpret_cast<RE::BGSMod::Attachment::Mod*>(a_data.words[1 + i]);
    }
    instance.mods = entries;
}

// The data's words from 0x18 on.
void WriteWords(Record&, RE::BSExtraData& a_entry, const ExtraData& a_data)
{
    std::memcpy(reinterpret_cast<std::byte*>(&a_entry) + sizeof(RE::BSExtraData), a_data.words.data(),
                a_data.words.size() * sizeof(std::uintptr_t));
}

// The promoters' storage at 0x18 (see extra::Promoters): 16-byte entries with the form at 0x00, ending
// in a zero entry, as the game keeps them; or a raw value in place of the storage.
void WritePromoters(Record& a_record, RE::BSExtraData& a_entry, const ExtraData& a_data)
{
    auto* storage = reinterpret_cast<std::uintptr_t*>(reinterpret_cast<std::byte*>(&a_entry) + 0x18);
    if (a_data.words.at(0) == extra::kRawPromoterStorage) {
        *storage = a_data.words.at(1);
        return;
    }
    const std::size_t forms = a_data.words.size() - 1;
    auto* entries = static_cast<std::uintptr_t*>(
        AllocateFor(a_record, (forms + 1) * 2 * sizeof(std::uintptr_t), 16, "promoter storage"));
    for (std::size_t i = 0; i < forms; ++i) {
        entries[2 * i] = a_data.words[1 + i];
    }
    *storage = reinterpret_cast<std::uintptr_t>(entries);
}

// The alias entries (see extra::AliasInstances): the count, then a quest and an alias pointer per
// entry given; without entries the pointer stays null.
void WriteAliasInstances(Record& a_record, RE::BSExtraData& a_entry, const ExtraData& a_data)
{
    auto& instances = static_cast<RE::ExtraAliasInstanceArray&>(a_entry);
    instances.aliasCount = static_cast<std::uint32_t>(a_data.words.at(0));
    const std::size_t count = (a_data.words.size() - 1) / 2;
    if (count == 0) {
        return;
    }
    using Entry = RE::ExtraAliasInstanceArray::Entry;
    auto* entries =
        static_cast<Entry*>(AllocateFor(a_record, count * sizeof(Entry), alignof(Entry), "alias instances"));
    for (std::size_t i = 0; i < count; ++i) {
        entries[i].quest = reinterpret_cast<RE::TESQuest*>(a_data.words[1 + 2 * i]);
        entries[i].alias = reinterpret_cast<RE::BGSBaseAlias*>(a_data.words[2 + 2 * i]);
    }
    instances.aliases = entries;
}

// One row per entry type the world writes: its class's type descriptor, its size and its writer.
struct Writer
{
    RE::ExtraDataType type;
    REL::ID descriptor;
    std::size_t size;
    void (*write)(Record&, RE::BSExtraData&, const ExtraData&);
    std::size_t words; // the most words the writer takes
};

constexpr Writer kWriters[] = {
    {RE::ExtraDataType::kTextDisplayData, RE::ID::RTTI::ExtraTextDisplayData,
     sizeof(RE::ExtraTextDisplayData), &WriteDisplayName, 0},
    {RE::ExtraDataType::kLeveledActor, RE::ID::RTTI::BSExtraData, 0x20, &WriteWords, 1},
    {RE::ExtraDataType::kMapMarker, RE::ID::RTTI::BSExtraData, sizeof(RE::ExtraMapMarker), &WriteMapMarker,
     1},
    {RE::ExtraDataType::kLinkedChildren, RE::ID::RTTI::BSExtraData, sizeof(RE::ExtraLinkedChildren),
     &WriteLinkedChildren, SIZE_MAX},
    {RE::ExtraDataType::kWorkshop, RE::ID::RTTI::BSExtraData, sizeof(RE::ExtraWorkshop), &WriteWorkshop, 0},
    {RE::ExtraDataType::kReferenceHandle, RE::ID::RTTI::BSExtraData, sizeof(RE::ExtraReferenceHandle),
     &WriteWords, 1},
    {RE::ExtraDataType::kInstanceData, RE::ID::RTTI::BSExtraData, sizeof(RE::ExtraInstanceData), &WriteWords,
     2},
    {RE::ExtraDataType::kPromoters, RE::ID::RTTI::BSExtraData, 0x20, &WritePromoters, SIZE_MAX},
    {RE::ExtraDataType::kPersistentCell, RE::ID::RTTI::BSExtraData, sizeof(RE::ExtraPersistentCell),
     &WriteWords, 1},
    {RE::ExtraDataType::kPackIn, RE::ID::RTTI::BSExtraData, sizeof(RE::ExtraPackIn), &WriteWords, 1},
    {RE::ExtraDataType::kGroupedPackIn, RE::ID::RTTI::BSExtraData, sizeof(RE::ExtraGroupedPackIn),
     &WriteGroupedPackIn, 1},
    {RE::ExtraDataType::kAliasInstances, RE::ID::RTTI::BSExtraData, sizeof(RE::ExtraAliasInstanceArray),
     &WriteAliasInstances, SIZE_MAX},
    {RE::ExtraDataType::kObjectInstance, RE::ID::RTTI::BSExtraData, sizeof(RE::ExtraObjectInstance),
     &WriteObjectMods, SIZE_MAX},
};

const Writer& WriterOf(RE::ExtraDataType a_type)
{
    const auto it = std::ranges::find(kWriters, a_type, &Writer::type);
    if (it == std::end(kWriters)) {
        detail::Fail(
            fmt::format("the world has no writer for extra data of type {}", static_cast<int>(a_type)));
    }
    return *it;
}

RE::BSExtraData* GetExtraDataByType(const RE::ExtraDataList::Entries* a_entries, RE::ExtraDataType a_type)
{
    if (!a_entries) {
        return nullptr;
    }
    const auto* list = reinterpret_cast<const RE::ExtraDataList*>(
        reinterpret_cast<const std::byte*>(a_entries) - offsetof(RE::ExtraDataList, entries));
    const auto readers =
        std::atomic_ref<std::uint32_t>(const_cast<std::uint32_t&>(list->extraRWLock.lockCount)).load();
    g_counts.lookups.value.fetch_add(1);
    if (readers > 0) {
        g_counts.lookupsLocked.value.fetch_add(1);
    }
    for (RE::BSExtraData* entry = a_entries->head; entry; entry = entry->next) {
        if (entry->type == a_type) {
            return entry;
        }
    }
    return nullptr;
}

void SetExtraDisplayName(RE::ExtraDataList* a_list, const char* a_name)
{
    if (!a_list || !a_name) {
        detail::Fail("the game's set-display-name call takes an extra-data list and a text");
    }
    g_counts.displayNameSets.value.fetch_add(1);
    Record** owner = g_listOwners.Find(a_list);
    if (!owner) {
        detail::Fail("set-display-name on an extra-data list the world did not make");
    }
    const ListWriteLock write(a_list);
    for (RE::BSExtraData* entry = a_list->entries.head; entry; entry = entry->next) {
        if (entry->type == RE::ExtraDataType::kTextDisplayData) {
            WriteDisplayName(**owner, *entry, extra::DisplayName(a_name));
            return;
        }
    }
    WriteExtraEntries(**owner, *a_list, {extra::DisplayName(a_name)});
}

// The game's copy of one list's extra data into another: each source entry of a type the destination
// does not hold yet is copied to the end of the destination, in the source's order; what the entries
// point to is shared.
void CopyExtraData(RE::ExtraDataList* a_destination, std::uint64_t, const RE::ExtraDataList* a_source)
{
    if (!a_destination || !a_source) {
        detail::Fail("the game's extra-data copy takes two extra-data lists");
    }
    if (a_destination == a_source) {
        detail::Fail("the game's extra-data copy was handed one list as source and destination");
    }
    g_counts.copies.value.fetch_add(1);
    Record** owner = g_listOwners.Find(a_destination);
    if (!owner) {
        detail::Fail("extra-data copy into a list the world did not make");
    }
    // the source is read under its read lock; the two lists are locked in the order of their addresses,
    // so two copies between the same lists in opposite directions cannot each hold one and wait for the
    // other
    std::optional<ListReadLock> readFirst;
    if (a_source < a_destination) {
        readFirst.emplace(a_source);
    }
    const ListWriteLock write(a_destination);
    std::optional<ListReadLock> readAfter;
    if (!readFirst) {
        readAfter.emplace(a_source);
    }
    std::vector<RE::ExtraDataType> held;
    RE::BSExtraData** link = &a_destination->entries.head;
    for (; *link; link = &(*link)->next) {
        held.push_back((*link)->type);
    }
    for (const RE::BSExtraData* entry = a_source->entries.head; entry; entry = entry->next) {
        if (std::ranges::find(held, entry->type) != held.end()) {
            continue;
        }
        const Writer& writer = WriterOf(entry->type);
        const std::size_t size = EntryLayout(writer.descriptor, writer.size).size;
        auto* copy = reinterpret_cast<RE::BSExtraData*>(MakeOwnedObject(**owner, size, "extra data"));
        std::memcpy(static_cast<void*>(copy), entry, size);
        copy->next = nullptr;
        // the copy is one more holder of the pooled name the entry carries
        if (copy->type == RE::ExtraTextDisplayData::kType) {
            Strings::Acquire(static_cast<RE::ExtraTextDisplayData*>(copy)->displayName.data());
        } else if (copy->type == RE::ExtraWorkshop::kType) {
            Strings::Acquire(static_cast<RE::ExtraWorkshop*>(copy)->name.data());
        }
        *link = copy;
        link = &copy->next;
    }
}

} // namespace

Record* OwnerOfList(const RE::ExtraDataList* a_list)
{
    Record** owner = g_listOwners.Find(const_cast<RE::ExtraDataList*>(a_list));
    return owner ? *owner : nullptr;
}

void WriteExtraData(Record& a_record, RE::TESObjectREFR& a_ref, const ReferenceData& a_data)
{
    if (!a_data.extraDataList) {
        return;
    }
    auto* list = ::new (AllocateFor(a_record, sizeof(RE::ExtraDataList), alignof(RE::ExtraDataList),
                                    "an extra-data list")) RE::ExtraDataList{};
    a_ref.extraList = list;
    g_listOwners.Of(list) = &a_record;
    std::vector<ExtraData> entries;
    if (a_data.displayName) {
        entries.push_back(extra::DisplayName(*a_data.displayName));
    }
    entries.insert(entries.end(), a_data.extra.begin(), a_data.extra.end());
    WriteExtraEntries(a_record, *list, entries);
}

void WriteExtraEntries(Record& a_owner, RE::ExtraDataList& a_list, const std::vector<ExtraData>& a_entries)
{
    RE::BSExtraData** link = &a_list.entries.head;
    while (*link) {
        link = &(*link)->next;
    }
    for (const auto& data : a_entries) {
        const Writer& writer = WriterOf(data.type);
        if (data.words.size() > writer.words) {
            detail::Fail(fmt::format("extra data of type {}: {} words given, {} taken",
                                     static_cast<int>(data.type), data.words.size(), writer.words));
        }
        const Layout& layout = EntryLayout(writer.descriptor, writer.size);
        auto* entry = ::new (MakeOwnedObject(a_owner, layout.size, "extra data")) RE::BSExtraData{};
        entry->vtable = reinterpret_cast<void*>(layout.vtable);
        entry->type = data.type;
        writer.write(a_owner, *entry, data);
        *link = entry;
        link = &entry->next;
    }
}

void PlaceExtraData(ModuleImage& a_image)
{
    a_image.PlaceFunction(RE::ID::ExtraDataList::GetByType, &GetExtraDataByType);
    a_image.PlaceFunction(RE::ID::ExtraDataList::SetDisplayName, &SetExtraDisplayName);
    a_image.PlaceFunction(RE::ID::ExtraDataList::CopyFrom, &CopyExtraData);
}

void ResetExtraData()
{
    g_counts = ExtraDataCounts{};
}

} // namespace sim::world

namespace sim {

World::ExtraDataLookups World::ExtraDataLookupCount() const
{
    return {world::g_counts.lookups.value.load(), world::g_counts.lookupsLocked.value.load()};
}

std::size_t World::DisplayNameSetCount() const
{
    return world::g_counts.displayNameSets.value.load();
}

std::size_t World::ExtraDataCopyCount() const
{
    return world::g_counts.copies.value.load();
}

} // namespace sim
