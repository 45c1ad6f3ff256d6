#include "sim/World.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>

#include "ModuleImage.h"
#include "Placers.h"
#include "ProcessLayout.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSKeyword.h"
#include "RE/B/BGSKeywordForm.h"
#include "RE/B/BSReadWriteLock.h"
#include "RE/E/ExtraDataList.h"
#include "RE/E/ExtraTextDisplayData.h"
#include "RE/IDs.h"
#include "RE/N/NiPointer.h"
#include "RE/P/ProcessLists.h"
#include "RE/T/TESFile.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESFullName.h"
#include "RE/T/TESObjectARMA.h"
#include "RE/T/TESObjectARMO.h"
#include "RE/T/TESObjectCELL.h"
#include "RE/T/TESObjectREFR.h"
#include "RE/T/TESPackedFile.h"
#include "WorldState.h"
#include "WorldTypes.h"

namespace sim {
namespace {

using world::ObjectHeader;
using world::Record;
using world::Shape;

constexpr std::uint32_t kPlayerFormID = 0x14;
constexpr std::uint32_t kPlayerBaseFormID = 0x7;
constexpr std::uint8_t kNpcType = 0x32;
constexpr auto kReferenceType = static_cast<std::uint8_t>(RE::FormType::kREFR);
constexpr auto kActorType = static_cast<std::uint8_t>(RE::FormType::kACHR);
constexpr auto kKeywordType = static_cast<std::uint8_t>(RE::FormType::kKYWD);
constexpr auto kCellType = static_cast<std::uint8_t>(RE::FormType::kCELL);
// A form the game created at run time has no file.
constexpr std::uint16_t kNoFileIndex = 0xFFFF;
// Handles 0 and 1 never name a reference.
constexpr std::uint32_t kFirstHandle = 0x100;

// The names of the form-type table; every other code has an empty name.
struct FormTypeName
{
    std::uint8_t code;
    const char* name;
};
constexpr FormTypeName kFormTypeNames[] = {
    {0x04, "KYWD"}, {0x1C, "SPEL"}, {0x22, "ARMO"}, {0x2E, "FLOR"}, {0x30, "WEAP"},
    {0x32, "NPC_"}, {0x49, "CELL"}, {0x4A, "REFR"}, {0x4B, "ACHR"}, {0x59, "DIAL"},
    {0x74, "ARMA"}, {0x98, "OMOD"}, {0xA0, "BIOM"},
};
constexpr std::size_t kFormTypeCount = 256;
constexpr std::size_t kFormTypeNameSize = 8;

void* AllocateZeroed(std::size_t a_size, std::size_t a_alignment, const char* a_what)
{
    void* block = GameHeap::Allocate(a_size, a_alignment);
    if (!block) {
        detail::Fail(fmt::format("the game heap is exhausted: the world cannot make {}", a_what));
    }
    std::memset(block, 0, a_size);
    return block;
}

std::byte* Bytes(void* a_object)
{
    return static_cast<std::byte*>(a_object);
}

} // namespace

struct World::Impl
{
    mutable std::mutex lock;
    std::deque<std::unique_ptr<Record>> records;
    std::unordered_map<std::uint32_t, Record*> byID;
    std::unordered_map<std::uint32_t, Record*> byHandle;
    std::uint32_t nextHandle{kFirstHandle};

    std::vector<std::pair<std::string, RE::TESFile*>> files;
    std::vector<std::vector<RE::TESFile*>> fileLists; // by file index
    std::vector<void*> blocks;                        // the world's own: files, process lists

    RE::ProcessLists** processListsVariable{nullptr};
    RE::ProcessLists* processLists{nullptr};
    std::uint32_t* highHandles{nullptr};
    RE::Actor* player{nullptr};

    std::atomic<std::size_t> extraLookups{0};
    std::atomic<std::size_t> extraLookupsLocked{0};

    // A new record and a heap block for an object of the shape, the header in front of it.
    std::pair<Record*, std::byte*> Make(Shape a_shape, const char* a_what, std::size_t a_minSize = 0)
    {
        auto owned = std::make_unique<Record>();
        Record* record = owned.get();
        record->shape = a_shape;
        const std::size_t size = sizeof(ObjectHeader) + std::max(world::InfoOf(a_shape).size, a_minSize);
        void* block = AllocateZeroed(size, alignof(ObjectHeader), a_what);
        ::new (block) ObjectHeader{ObjectHeader::kMagic, record};
        record->blocks.push_back(block);
        {
            std::lock_guard guard(lock);
            records.push_back(std::move(owned));
        }
        return {record, Bytes(block) + sizeof(ObjectHeader)};
    }

    // Fills the fields every form has and lists it for the ID lookup.
    void Register(Record& a_record, RE::TESForm& a_form, Shape a_shape, std::size_t a_kind,
                  std::uint32_t a_id, std::uint8_t a_type, std::uint16_t a_fileIndex)
    {
        a_form.vtable = reinterpret_cast<void*>(world::PrimaryVtable(a_shape, a_kind));
        a_form.formID = a_id;
        a_form.formTypeCode = a_type;
        a_form.fileIndex = a_fileIndex;
        a_record.object = &a_form;
        std::lock_guard guard(lock);
        if (a_id != 0) {
            byID.try_emplace(a_id, &a_record);
        }
    }

    void FreeAll()
    {
        for (auto& record : records) {
            for (void* block : record->blocks) {
                GameHeap::Deallocate(block);
            }
        }
        for (void* block : blocks) {
            GameHeap::Deallocate(block);
        }
        if (highHandles) {
            GameHeap::Deallocate(highHandles);
        }
        records.clear();
        byID.clear();
        byHandle.clear();
        files.clear();
        fileLists.clear();
        blocks.clear();
        nextHandle = kFirstHandle;
        processLists = nullptr;
        highHandles = nullptr;
        player = nullptr;
        extraLookups = 0;
        extraLookupsLocked = 0;
        if (processListsVariable) {
            *processListsVariable = nullptr;
        }
    }
};

namespace {

World::Impl* g_impl = nullptr;

Record* LiveRecordOf(const void* a_object)
{
    Record* record = a_object ? world::RecordOf(a_object) : nullptr;
    return record && !record->deleted ? record : nullptr;
}

// --- game functions ----------------------------------------------------------------------------------

RE::TESForm* LookupFormByID(std::uint32_t a_id)
{
    return World::Get().LookupByID(a_id);
}

const char* GetFormFullName(const RE::TESForm* a_form)
{
    const Record* record = a_form ? world::RecordOf(a_form) : nullptr;
    return record && record->gameName ? record->gameName->c_str() : nullptr;
}

RE::TESPackedFile* LookupFileByIndex(const std::uint16_t* a_fileIndex, bool a_source)
{
    if (!a_fileIndex || !g_impl) {
        return nullptr;
    }
    std::lock_guard guard(g_impl->lock);
    if (*a_fileIndex >= g_impl->fileLists.size()) {
        return nullptr;
    }
    const auto& list = g_impl->fileLists[*a_fileIndex];
    return static_cast<RE::TESPackedFile*>(a_source ? list.front() : list.back());
}

void GiveBackCount(void* a_object)
{
    Record* record = a_object ? world::RecordOf(a_object) : nullptr;
    if (!record) {
        detail::Fail(fmt::format("a count released on {}, which the world does not count", a_object));
    }
    if (record->refCount.fetch_sub(1) <= 1) {
        detail::Fail(fmt::format("more counts released on {} than were taken", a_object));
    }
}

void LookupReferenceByHandle(const std::uint32_t& a_handle, RE::NiPointer<RE::TESObjectREFR>& a_out)
{
    RE::TESObjectREFR* found = nullptr;
    if (g_impl) {
        std::lock_guard guard(g_impl->lock);
        const auto it = g_impl->byHandle.find(a_handle);
        if (it != g_impl->byHandle.end() && !it->second->deleted) {
            found = static_cast<RE::TESObjectREFR*>(it->second->object);
            it->second->refCount.fetch_add(1);
        }
    }
    // assigning gives back the count the pointer held before
    if (a_out.ptr) {
        GiveBackCount(a_out.ptr);
    }
    a_out.ptr = found;
}

float GetReferenceDistance(const RE::TESObjectREFR* a_first, const RE::TESObjectREFR* a_second, std::uint64_t)
{
    const Record* first = a_first ? world::RecordOf(a_first) : nullptr;
    const Record* second = a_second ? world::RecordOf(a_second) : nullptr;
    if (!first || !second) {
        return 0.0f;
    }
    const double dx = double{first->position.x} - double{second->position.x};
    const double dy = double{first->position.y} - double{second->position.y};
    const double dz = double{first->position.z} - double{second->position.z};
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

std::uint8_t IsReference3DLoaded(void*, std::uint32_t, const RE::TESObjectREFR* const* a_ref)
{
    const Record* record = a_ref && *a_ref ? LiveRecordOf(*a_ref) : nullptr;
    return record && record->loaded3D ? 1 : 0;
}

void LockForReading(RE::BSReadWriteLock* a_lock)
{
    std::atomic_ref<std::uint32_t>(a_lock->lockCount).fetch_add(1, std::memory_order_acquire);
}

void UnlockForReading(RE::BSReadWriteLock* a_lock)
{
    std::atomic_ref<std::uint32_t> count(a_lock->lockCount);
    std::uint32_t held = count.load();
    do {
        if (held == 0) {
            detail::Fail(fmt::format("the read lock at {} released while nobody holds it",
                                     static_cast<void*>(a_lock)));
        }
    } while (!count.compare_exchange_weak(held, held - 1, std::memory_order_release));
}

RE::BSExtraData* GetExtraDataByType(const RE::ExtraDataList::Entries* a_entries, RE::ExtraDataType a_type)
{
    if (!a_entries) {
        return nullptr;
    }
    if (g_impl) {
        const auto* list = reinterpret_cast<const RE::ExtraDataList*>(
            reinterpret_cast<const std::byte*>(a_entries) - offsetof(RE::ExtraDataList, entries));
        const auto readers =
            std::atomic_ref<std::uint32_t>(const_cast<std::uint32_t&>(list->extraRWLock.lockCount)).load();
        g_impl->extraLookups.fetch_add(1);
        if (readers > 0) {
            g_impl->extraLookupsLocked.fetch_add(1);
        }
    }
    for (RE::BSExtraData* entry = a_entries->head; entry; entry = entry->next) {
        if (entry->type == a_type) {
            return entry;
        }
    }
    return nullptr;
}

void PlaceFormTypeNames(ModuleImage& a_image)
{
    using Entry = RE::TESForm::FormTypeEntry;
    const std::size_t tableSize = kFormTypeCount * sizeof(Entry);
    auto* block = static_cast<std::byte*>(a_image.PlaceGlobal(
        RE::ID::TESForm::FormTypeNames, tableSize + (kFormTypeCount + 1) * kFormTypeNameSize, 16));
    auto* entries = reinterpret_cast<Entry*>(block);
    auto* names = reinterpret_cast<char*>(block + tableSize);
    // names[0..7] stays the empty text of every unnamed code
    char* next = names + kFormTypeNameSize;
    for (std::size_t code = 0; code < kFormTypeCount; ++code) {
        entries[code].name = names;
    }
    for (const auto& type : kFormTypeNames) {
        std::strncpy(next, type.name, kFormTypeNameSize - 1);
        entries[type.code].name = next;
        next += kFormTypeNameSize;
    }
}

} // namespace

void PlaceWorld(ModuleImage& a_image)
{
    PlaceWorldTypes(a_image);
    PlaceFormTypeNames(a_image);
    a_image.PlaceGlobal(RE::ID::ProcessLists::Singleton, sizeof(RE::ProcessLists*),
                        alignof(RE::ProcessLists*));

    a_image.PlaceFunction(RE::ID::RTTI::DynamicCast, &world::DynamicCast);
    a_image.PlaceFunction(RE::ID::TESForm::LookupByID, &LookupFormByID);
    a_image.PlaceFunction(RE::ID::TESForm::GetFullName, &GetFormFullName);
    a_image.PlaceFunction(RE::ID::TESPackedFile::LookupByFileIndex, &LookupFileByIndex);
    a_image.PlaceFunction(RE::ID::TESObjectREFR::LookupByHandle, &LookupReferenceByHandle);
    a_image.PlaceFunction(RE::ID::TESObjectREFR::GetDistance, &GetReferenceDistance);
    a_image.PlaceFunction(RE::ID::TESObjectREFR::Is3DLoaded, &IsReference3DLoaded);
    a_image.PlaceFunction(RE::ID::NiPointer::Release, &GiveBackCount);
    a_image.PlaceFunction(RE::ID::BSReadWriteLock::LockRead, &LockForReading);
    a_image.PlaceFunction(RE::ID::BSReadWriteLock::UnlockRead, &UnlockForReading);
    a_image.PlaceFunction(RE::ID::ExtraDataList::GetByType, &GetExtraDataByType);
}

World& World::Get()
{
    // never destroyed: game functions may run while the process ends
    static World* world = new World();
    return *world;
}

World::World() : impl_(std::make_unique<Impl>())
{
    impl_->processListsVariable =
        reinterpret_cast<RE::ProcessLists**>(ModuleImage::Get().AddressOf(RE::ID::ProcessLists::Singleton));
    g_impl = impl_.get();
}

World::~World() = default;

void World::Reset()
{
    auto& impl = *impl_;
    {
        std::lock_guard guard(impl.lock);
        impl.FreeAll();
    }
    // an exhausted heap leaves the world empty
    void* probe = GameHeap::Allocate(sizeof(RE::ProcessLists), alignof(RE::ProcessLists));
    if (!probe) {
        return;
    }
    GameHeap::Deallocate(probe);

    impl.processLists =
        ::new (AllocateZeroed(sizeof(RE::ProcessLists), alignof(RE::ProcessLists), "process lists"))
            RE::ProcessLists{};
    impl.blocks.push_back(impl.processLists);
    *impl.processListsVariable = impl.processLists;

    RE::TESForm* playerBase = AddForm({.id = kPlayerBaseFormID,
                                       .type = kNpcType,
                                       .editorID = "Player",
                                       .fullName = "Player",
                                       .files = {"Starfield.esm"}});
    impl.player =
        AddActor(playerBase, {.id = kPlayerFormID, .editorID = "PlayerRef", .files = {"Starfield.esm"}});
}

RE::TESForm* World::AddForm(const FormData& a_data)
{
    if (a_data.type == kCellType) {
        return AddCell(a_data);
    }
    if (a_data.type == kReferenceType || a_data.type == kActorType) {
        detail::Fail(fmt::format("form {:08X}: references and actors are made with AddReference / AddActor",
                                 a_data.id));
    }
    const bool named = a_data.fullName.has_value();
    const bool keyworded = a_data.keywords.has_value();
    const Shape shape = named && keyworded            ? Shape::kNamedKeywordForm
                        : named                       ? Shape::kNamedForm
                        : keyworded                   ? Shape::kKeywordForm
                        : a_data.type == kKeywordType ? Shape::kKeyword
                                                      : Shape::kForm;
    const bool armor = a_data.armorAddons.has_value();
    auto [record, object] = impl_->Make(shape, "a form", armor ? sizeof(RE::TESObjectARMO) : 0);
    record->editorID = a_data.editorID;
    record->fullName = a_data.fullName;
    record->gameName = a_data.gameName ? a_data.gameName : a_data.fullName;

    RE::TESForm* form =
        shape == Shape::kKeyword ? ::new (object) RE::BGSKeyword{} : ::new (object) RE::TESForm{};
    const auto& info = world::InfoOf(shape);
    if (named) {
        auto* component = ::new (object + info.fullNameOffset) RE::TESFullName{};
        component->vtable = reinterpret_cast<void*>(world::FullNameVtable(shape));
        component->fullName = RE::BSFixedString::from_pooled(record->fullName->c_str());
    }
    if (keyworded) {
        auto* component = ::new (object + info.keywordsOffset) RE::BGSKeywordForm{};
        component->vtable = reinterpret_cast<void*>(world::KeywordsVtable(shape));
        const auto& keywords = *a_data.keywords;
        component->numKeywords = static_cast<std::uint32_t>(keywords.size());
        if (!keywords.empty()) {
            const std::size_t size = keywords.size() * sizeof(RE::BGSKeyword*);
            auto* array =
                static_cast<RE::BGSKeyword**>(AllocateZeroed(size, alignof(RE::BGSKeyword*), "keywords"));
            std::copy(keywords.begin(), keywords.end(), array);
            record->blocks.push_back(array);
            component->keywords = array;
        }
    }
    if (armor && !a_data.armorAddons->empty()) {
        auto* armorForm = reinterpret_cast<RE::TESObjectARMO*>(form);
        const auto& addons = *a_data.armorAddons;
        const std::size_t size = addons.size() * sizeof(RE::TESObjectARMO::ArmorAddon);
        auto* array = static_cast<RE::TESObjectARMO::ArmorAddon*>(
            AllocateZeroed(size, alignof(RE::TESObjectARMO::ArmorAddon), "armor addons"));
        for (std::size_t i = 0; i < addons.size(); ++i) {
            array[i].addon = static_cast<RE::TESObjectARMA*>(addons[i]);
        }
        record->blocks.push_back(array);
        armorForm->addonCount = static_cast<std::uint32_t>(addons.size());
        armorForm->addons = array;
    }
    impl_->Register(*record, *form, shape, 0, a_data.id, a_data.type,
                    FileIndexFor(a_data.files, a_data.fileIndex));
    return form;
}

RE::BGSKeyword* World::AddKeyword(std::uint32_t a_id, std::optional<std::string> a_editorID)
{
    return static_cast<RE::BGSKeyword*>(
        AddForm({.id = a_id, .type = kKeywordType, .editorID = std::move(a_editorID)}));
}

RE::TESObjectCELL* World::AddCell(const FormData& a_data, std::size_t a_kind)
{
    if (a_kind >= world::PrimaryVtableCount(Shape::kCell)) {
        detail::Fail(fmt::format("cell kind {} is not one of the game's cell classes", a_kind));
    }
    auto [record, object] = impl_->Make(Shape::kCell, "a cell");
    record->editorID = a_data.editorID;
    record->gameName = a_data.gameName ? a_data.gameName : a_data.fullName;
    auto* cell = ::new (object) RE::TESObjectCELL{};
    impl_->Register(*record, *cell, Shape::kCell, a_kind, a_data.id, kCellType,
                    FileIndexFor(a_data.files, a_data.fileIndex));
    return cell;
}

namespace {

// The parts a reference and an actor share.
template <class T>
T* MakeReference(World& a_world, World::Impl& a_impl, Shape a_shape, RE::TESForm* a_base,
                 const ReferenceData& a_data, std::uint8_t a_defaultType)
{
    if (a_data.kind >= world::PrimaryVtableCount(a_shape)) {
        detail::Fail(
            fmt::format("reference kind {} is not one of the game's classes of that shape", a_data.kind));
    }
    auto [record, object] = a_impl.Make(a_shape, "a reference");
    record->editorID = a_data.editorID;
    record->gameName = a_data.gameName;
    record->displayName = a_data.displayName;
    record->position = a_data.position;
    record->loaded3D = a_data.loaded3D;

    auto* ref = ::new (object) T{};
    ref->data_objectReference = a_base;
    if (a_data.guardedMember) {
        ref->guardedRecord = reinterpret_cast<RE::TESObjectREFR::GuardedRecord*>(*a_data.guardedMember);
    } else if (a_data.guardedData) {
        using Guarded = RE::TESObjectREFR::GuardedRecord;
        auto* guarded =
            ::new (AllocateZeroed(sizeof(Guarded), alignof(Guarded), "a guarded record")) Guarded{};
        guarded->data = reinterpret_cast<void*>(*a_data.guardedData);
        record->blocks.push_back(guarded);
        ref->guardedRecord = guarded;
    }
    if (a_data.extraDataList) {
        auto* list = ::new (AllocateZeroed(sizeof(RE::ExtraDataList), alignof(RE::ExtraDataList),
                                           "an extra-data list")) RE::ExtraDataList{};
        record->blocks.push_back(list);
        ref->extraList = list;
        if (record->displayName) {
            const std::size_t size = sizeof(ObjectHeader) + world::InfoOf(Shape::kExtraTextDisplayData).size;
            void* block = AllocateZeroed(size, alignof(ObjectHeader), "display-name extra data");
            ::new (block) ObjectHeader{ObjectHeader::kMagic, record};
            record->blocks.push_back(block);
            auto* text = ::new (Bytes(block) + sizeof(ObjectHeader)) RE::ExtraTextDisplayData{};
            text->vtable = reinterpret_cast<void*>(world::PrimaryVtable(Shape::kExtraTextDisplayData));
            text->type = RE::ExtraTextDisplayData::kType;
            text->displayName = RE::BSFixedString::from_pooled(record->displayName->c_str());
            list->entries.head = text;
        }
    }
    a_impl.Register(*record, *ref, a_shape, a_data.kind, a_data.id, a_data.type.value_or(a_defaultType),
                    a_world.FileIndexFor(a_data.files, a_data.fileIndex));
    std::lock_guard guard(a_impl.lock);
    record->handle = a_impl.nextHandle++;
    ref->refHandle = record->handle;
    a_impl.byHandle.emplace(record->handle, record);
    return ref;
}

} // namespace

RE::TESObjectREFR* World::AddReference(RE::TESForm* a_base, const ReferenceData& a_data)
{
    return MakeReference<RE::TESObjectREFR>(*this, *impl_, Shape::kReference, a_base, a_data, kReferenceType);
}

RE::Actor* World::AddActor(RE::TESForm* a_base, const ReferenceData& a_data)
{
    return MakeReference<RE::Actor>(*this, *impl_, Shape::kActor, a_base, a_data, kActorType);
}

RE::TESFile* World::AddPluginFile(std::string_view a_name)
{
    std::lock_guard guard(impl_->lock);
    for (const auto& [name, file] : impl_->files) {
        if (name == a_name) {
            return file;
        }
    }
    auto* file =
        ::new (AllocateZeroed(sizeof(RE::TESPackedFile), alignof(RE::TESPackedFile), "a plugin file"))
            RE::TESPackedFile{};
    const std::size_t length = std::min(a_name.size(), sizeof(file->fileName) - 1);
    std::memcpy(file->fileName, a_name.data(), length);
    impl_->blocks.push_back(file);
    impl_->files.emplace_back(std::string(a_name), file);
    return file;
}

std::uint16_t World::FileIndexFor(const std::vector<std::string>& a_files, std::optional<std::uint16_t> a_raw)
{
    return a_raw ? *a_raw : FileIndexOf(a_files);
}

std::uint16_t World::FileIndexOf(const std::vector<std::string>& a_files)
{
    if (a_files.empty()) {
        return kNoFileIndex;
    }
    std::vector<RE::TESFile*> list;
    for (const auto& name : a_files) {
        list.push_back(AddPluginFile(name));
    }
    std::lock_guard guard(impl_->lock);
    const auto it = std::ranges::find(impl_->fileLists, list);
    if (it != impl_->fileLists.end()) {
        return static_cast<std::uint16_t>(it - impl_->fileLists.begin());
    }
    if (impl_->fileLists.size() >= kNoFileIndex) {
        detail::Fail("the world has no file index left");
    }
    impl_->fileLists.push_back(std::move(list));
    return static_cast<std::uint16_t>(impl_->fileLists.size() - 1);
}

RE::TESForm* World::LookupByID(std::uint32_t a_id) const
{
    std::lock_guard guard(impl_->lock);
    const auto it = impl_->byID.find(a_id);
    return it != impl_->byID.end() && !it->second->deleted ? it->second->object : nullptr;
}

RE::Actor* World::Player() const
{
    return impl_->player;
}

RE::TESObjectREFR* World::ReferenceByHandle(std::uint32_t a_handle) const
{
    std::lock_guard guard(impl_->lock);
    const auto it = impl_->byHandle.find(a_handle);
    return it != impl_->byHandle.end() && !it->second->deleted
               ? static_cast<RE::TESObjectREFR*>(it->second->object)
               : nullptr;
}

std::uint32_t World::HandleOf(const RE::TESObjectREFR* a_ref) const
{
    const Record* record = LiveRecordOf(a_ref);
    return record ? record->handle : 0;
}

std::int32_t World::RefCount(const RE::TESObjectREFR* a_ref) const
{
    const Record* record = a_ref ? world::RecordOf(a_ref) : nullptr;
    return record ? record->refCount.load() : 0;
}

void World::Delete(RE::TESForm* a_form)
{
    Record* record = a_form ? world::RecordOf(a_form) : nullptr;
    if (!record) {
        return;
    }
    std::lock_guard guard(impl_->lock);
    record->deleted = true;
    if (const auto it = impl_->byID.find(a_form->formID); it != impl_->byID.end() && it->second == record) {
        impl_->byID.erase(it);
    }
    impl_->byHandle.erase(record->handle);
}

void World::SetHighProcessHandles(const std::vector<std::uint32_t>& a_handles)
{
    auto& impl = *impl_;
    if (!impl.processLists) {
        detail::Fail("the world has no process lists (an exhausted game heap)");
    }
    std::uint32_t* array = nullptr;
    if (!a_handles.empty()) {
        array = static_cast<std::uint32_t*>(AllocateZeroed(a_handles.size() * sizeof(std::uint32_t),
                                                           alignof(std::uint32_t), "the handle array"));
        std::copy(a_handles.begin(), a_handles.end(), array);
    }
    std::lock_guard guard(impl.lock);
    if (impl.highHandles) {
        GameHeap::Deallocate(impl.highHandles);
    }
    impl.highHandles = array;
    impl.processLists->highActorHandles = array;
    impl.processLists->numberHighActors = static_cast<std::uint32_t>(a_handles.size());
}

void World::SetProcessListsPresent(bool a_present)
{
    *impl_->processListsVariable = a_present ? impl_->processLists : nullptr;
}

World::ExtraDataLookups World::ExtraDataLookupCount() const
{
    return {impl_->extraLookups.load(), impl_->extraLookupsLocked.load()};
}

} // namespace sim
