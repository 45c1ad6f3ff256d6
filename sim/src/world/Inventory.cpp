#include "sim/Inventory.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "GameIDs.h"
#include "ModuleImage.h"
#include "Placers.h"
#include "ProcessLayout.h"
#include "RE/A/Actor.h"
#include "RE/A/ActorEquipManager.h"
#include "RE/B/BGSInventoryList.h"
#include "RE/B/BGSKeywordForm.h"
#include "RE/B/BGSObjectInstance.h"
#include "RE/E/ExtraDataList.h"
#include "RE/FormIDs.h"
#include "RE/IDs.h"
#include "RE/R/RemoveItemData.h"
#include "RE/T/TBO_InstanceData.h"
#include "RE/T/TESObjectREFR.h"
#include "sim/CallRecords.h"
#include "sim/Game.h"
#include "sim/References.h"
#include "sim/Strings.h"
#include "sim/World.h"
#include "world/Areas.h"
#include "world/Types.h"

namespace sim {
namespace {

// References the game makes at run time have IDs from here.
constexpr std::uint32_t kFirstDroppedID = 0xFF000800;
constexpr std::uint8_t kEquippedBit = RE::BGSInventoryItem::kEquippedBit;
constexpr std::uint8_t kEquippedMask = RE::BGSInventoryItem::kEquippedMask;
constexpr std::uint32_t kFirstCapacity = 4;

// Instance data as the world makes it: the counted object, then its keyword list.
struct SimInstanceData
{
    RE::TBO_InstanceData base;
    RE::BGSKeywordForm keywords;
    bool hasKeywords;
};
static_assert(offsetof(SimInstanceData, base) == 0);

std::uint32_t ReadersOf(const RE::BSReadWriteLock& a_lock)
{
    return std::atomic_ref<std::uint32_t>(const_cast<std::uint32_t&>(a_lock.lockCount)).load();
}

} // namespace

// What the inventories keep for one game, replaced whole by a new one.
struct InventoriesState
{
    std::vector<void*> blocks;     // every game-heap block made, given back at reset
    std::deque<std::string> texts; // display names the lists point to
    std::unordered_set<const RE::ExtraDataList*> questLists;
    std::unordered_map<const RE::TESObjectREFR*, std::vector<EntryData>> filled;
    RE::ActorEquipManager* manager{nullptr};
    std::vector<Inventories::EquipCall> equipCalls;
    std::vector<Inventories::RemoveCall> removeCalls;
    std::vector<Inventories::AddCall> addCalls;
    std::vector<Inventories::ResetCall> resetCalls;
    world::Counter changesUnderReadLock;
    world::Counter instancesMade;
    std::uint32_t nextDroppedID{kFirstDroppedID};
};

struct Inventories::Impl : InventoriesState
{
    mutable std::recursive_mutex lock;
    RE::ActorEquipManager** managerVariable{nullptr}; // placed once

    void* Allocate(std::size_t a_size, std::size_t a_alignment, const char* a_what)
    {
        void* block = GameHeap::Allocate(a_size, a_alignment);
        if (!block) {
            detail::Fail(fmt::format("the game heap is exhausted: the world cannot make {}", a_what));
        }
        std::memset(block, 0, a_size);
        blocks.push_back(block);
        return block;
    }

    template <class T> T* Make(const char* a_what)
    {
        return ::new (Allocate(sizeof(T), alignof(T), a_what)) T{};
    }

    RE::TBO_InstanceData* MakeInstance(const InstanceData& a_data)
    {
        auto* made = Make<SimInstanceData>("instance data");
        made->base.vtable =
            reinterpret_cast<void*>(ModuleImage::Get().AddressOf(ID::Inventory::InstanceDataVtable));
        made->base.refCount = 1; // the holder's
        if (a_data.keywords) {
            made->hasKeywords = true;
            const auto& keywords = *a_data.keywords;
            made->keywords.numKeywords = static_cast<std::uint32_t>(keywords.size());
            if (!keywords.empty()) {
                auto* array = static_cast<RE::BGSKeyword**>(Allocate(
                    keywords.size() * sizeof(RE::BGSKeyword*), alignof(RE::BGSKeyword*), "keywords"));
                std::ranges::copy(keywords, array);
                made->keywords.keywords = array;
            }
        }
        return &made->base;
    }

    // A stack's list; its entries belong to the container that holds the stack.
    RE::ExtraDataList* MakeList(RE::TESObjectREFR& a_owner, const StackData& a_data)
    {
        world::Record* owner = world::RecordOf(&a_owner);
        if (!owner) {
            detail::Fail("inventories are filled for the world's own references only");
        }
        auto* list = Make<RE::ExtraDataList>("an extra-data list");
        list->refCount = 1; // the stack's
        std::vector<ExtraData> entries;
        if (a_data.displayName) {
            entries.push_back(extra::DisplayName(*a_data.displayName));
            const std::string& text = texts.emplace_back(*a_data.displayName);
            Strings::Assign(list->displayName, text);
        }
        if (a_data.itemHandle) {
            entries.push_back(extra::ItemReferenceHandle(*a_data.itemHandle));
        }
        if (a_data.instance) {
            entries.push_back(extra::StackInstanceData(MakeInstance(*a_data.instance)));
        }
        world::WriteExtraEntries(*owner, *list, entries);
        if (a_data.questItem) {
            questLists.insert(list);
        }
        return list;
    }

    // An array of the element type with room for a_capacity, holding a_count elements of a_old.
    template <class T> T* Grow(T* a_old, std::uint32_t a_count, std::uint32_t a_capacity, const char* a_what)
    {
        auto* array = static_cast<T*>(Allocate(a_capacity * sizeof(T), alignof(T), a_what));
        if (a_old && a_count) {
            std::memcpy(static_cast<void*>(array), a_old, a_count * sizeof(T));
        }
        return array;
    }

    RE::BGSInventoryItem::Stack& AddStack(RE::BGSInventoryItem& a_entry)
    {
        if (a_entry.stackCount == a_entry.stackCapacity || !a_entry.stacks) {
            const std::uint32_t capacity = std::max(kFirstCapacity, a_entry.stackCapacity * 2);
            a_entry.stacks =
                Grow(a_entry.stacks, a_entry.stacks ? a_entry.stackCount : 0, capacity, "stacks");
            a_entry.stackCapacity = capacity;
        }
        return a_entry.stacks[a_entry.stackCount++];
    }

    RE::BGSInventoryItem& AddEntry(RE::BGSInventoryList& a_list)
    {
        if (a_list.entryCount == a_list.entryCapacity) {
            const std::uint32_t capacity = std::max(kFirstCapacity, a_list.entryCapacity * 2);
            a_list.entries = Grow(a_list.entries, a_list.entryCount, capacity, "inventory entries");
            a_list.entryCapacity = capacity;
        }
        return a_list.entries[a_list.entryCount++];
    }

    RE::BGSInventoryList& ListOf(RE::TESObjectREFR& a_ref)
    {
        if (!a_ref.inventoryList) {
            a_ref.inventoryList = Make<RE::BGSInventoryList>("an inventory");
        }
        return *a_ref.inventoryList;
    }

    void AppendEntry(RE::TESObjectREFR& a_ref, const EntryData& a_data)
    {
        RE::BGSInventoryItem& entry = AddEntry(ListOf(a_ref));
        entry = {};
        entry.object = a_data.object;
        entry.instanceData = a_data.instance ? MakeInstance(*a_data.instance) : nullptr;
        entry.flags = a_data.flags;
        for (const auto& stackData : a_data.stacks) {
            RE::BGSInventoryItem::Stack& stack = AddStack(entry);
            stack.extra = stackData.extraDataList ? MakeList(a_ref, stackData) : nullptr;
            stack.count = stackData.count;
        }
        if (a_data.nullStackArray) {
            entry.stacks = nullptr;
            entry.stackCapacity = 0;
        }
    }

    void FillLocked(RE::TESObjectREFR& a_ref, const std::vector<EntryData>& a_entries)
    {
        a_ref.inventoryList = nullptr;
        ListOf(a_ref);
        for (const auto& entry : a_entries) {
            AppendEntry(a_ref, entry);
        }
        filled[&a_ref] = a_entries;
    }

    // A game call is about to change the reference's inventory.
    void Changing(const RE::TESObjectREFR& a_ref)
    {
        if (ReadersOf(a_ref.inventoryLock) > 0) {
            changesUnderReadLock.value.fetch_add(1);
        }
    }
};

namespace {

Inventories::Impl& State()
{
    // never destroyed: game functions may run while the process ends
    static auto* impl = new Inventories::Impl();
    return *impl;
}

std::span<RE::BGSInventoryItem> EntriesOf(const RE::TESObjectREFR* a_ref)
{
    const RE::BGSInventoryList* list = a_ref ? a_ref->inventoryList : nullptr;
    if (!list || !list->entries) {
        return {};
    }
    return {list->entries, list->entryCount};
}

RE::BGSInventoryItem* FindEntry(const RE::TESObjectREFR* a_ref, const RE::TESForm* a_object)
{
    for (auto& entry : EntriesOf(a_ref)) {
        if (entry.object == a_object) {
            return &entry;
        }
    }
    return nullptr;
}

// The entry of the object that carries the instance data, else the object's first entry.
RE::BGSInventoryItem* FindEntry(const RE::TESObjectREFR* a_ref, const RE::TESForm* a_object,
                                const RE::TBO_InstanceData* a_instanceData)
{
    for (auto& entry : EntriesOf(a_ref)) {
        if (entry.object == a_object && entry.instanceData == a_instanceData) {
            return &entry;
        }
    }
    return FindEntry(a_ref, a_object);
}

// --- game functions ----------------------------------------------------------------------------------

bool IsQuestItem(const RE::ExtraDataList* a_list)
{
    std::lock_guard guard(State().lock);
    return State().questLists.contains(a_list);
}

void ConstructObjectInstance(RE::BGSObjectInstance* a_out, RE::TESForm* a_object,
                             RE::TBO_InstanceData* a_data)
{
    a_out->object = a_object;
    a_out->instanceData = a_data;
    if (a_data) {
        a_data->IncRef();
    }
    State().instancesMade.value.fetch_add(1);
}

void DestroyInstanceData(RE::TBO_InstanceData* a_data)
{
    detail::Fail(fmt::format("instance data at {} released more often than it was counted",
                             static_cast<void*>(a_data)));
}

const RE::BGSKeywordForm* InstanceKeywords(const RE::TBO_InstanceData* a_data)
{
    const auto* made = reinterpret_cast<const SimInstanceData*>(a_data);
    return made->hasKeywords ? &made->keywords : nullptr;
}

void SetEquipped(RE::Actor* a_actor, const RE::BGSObjectInstance* a_instance, bool a_equipped)
{
    if (!a_actor || !a_instance) {
        return;
    }
    if (RE::BGSInventoryItem* entry = FindEntry(a_actor, a_instance->object, a_instance->instanceData)) {
        entry->flags = a_equipped ? (entry->flags | kEquippedBit) : (entry->flags & ~kEquippedMask);
    }
}

bool EquipObject(RE::ActorEquipManager*, RE::Actor* a_actor, const RE::BGSObjectInstance* a_instance,
                 const RE::BGSEquipSlot* a_slot, std::uint8_t a_flag1, std::uint8_t a_flag2,
                 std::uint8_t a_flag3, std::uint8_t a_flag4, std::uint8_t a_flag5)
{
    auto& state = State();
    std::lock_guard guard(state.lock);
    if (a_actor) {
        state.Changing(*a_actor);
    }
    RecordCall(state.equipCalls, {true,
                                  a_actor,
                                  a_instance ? a_instance->object : nullptr,
                                  a_instance ? a_instance->instanceData : nullptr,
                                  a_slot,
                                  {a_flag1, a_flag2, a_flag3, a_flag4, a_flag5},
                                  nullptr});
    SetEquipped(a_actor, a_instance, true);
    return true;
}

bool UnequipObject(RE::ActorEquipManager*, RE::Actor* a_actor, const RE::BGSObjectInstance* a_instance,
                   const RE::BGSEquipSlot* a_slot, std::uint8_t a_flag1, std::uint8_t a_flag2,
                   std::uint8_t a_flag3, std::uint8_t a_flag4, void* a_last)
{
    auto& state = State();
    std::lock_guard guard(state.lock);
    if (a_actor) {
        state.Changing(*a_actor);
    }
    RecordCall(state.equipCalls, {false,
                                  a_actor,
                                  a_instance ? a_instance->object : nullptr,
                                  a_instance ? a_instance->instanceData : nullptr,
                                  a_slot,
                                  {a_flag1, a_flag2, a_flag3, a_flag4},
                                  a_last});
    SetEquipped(a_actor, a_instance, false);
    return true;
}

void LookupRemoveIndex(std::uint32_t* a_out, const std::uint32_t& a_ownerHandle, const RE::TESForm* a_object)
{
    *a_out = Inventories::kNotFound;
    const auto entries = EntriesOf(World::Get().ReferenceByHandle(a_ownerHandle));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].object == a_object) {
            *a_out = static_cast<std::uint32_t>(i);
            return;
        }
    }
}

// Takes up to a_count items of the entry's stacks, in stack order; emptied stacks and an emptied entry
// leave the inventory. Returns how many were taken.
std::uint32_t TakeItems(RE::TESObjectREFR& a_ref, RE::BGSInventoryItem& a_entry, std::uint32_t a_count)
{
    std::uint32_t taken = 0;
    std::uint32_t kept = 0;
    for (std::uint32_t i = 0; a_entry.stacks && i < a_entry.stackCount; ++i) {
        RE::BGSInventoryItem::Stack stack = a_entry.stacks[i];
        const std::uint32_t take = std::min(stack.count, a_count - taken);
        taken += take;
        stack.count -= take;
        if (stack.count > 0) {
            a_entry.stacks[kept++] = stack;
        }
    }
    if (a_entry.stacks) {
        a_entry.stackCount = kept;
    }
    if (kept == 0) {
        RE::BGSInventoryList& list = *a_ref.inventoryList;
        const auto index = static_cast<std::uint32_t>(&a_entry - list.entries);
        std::memmove(static_cast<void*>(list.entries + index), list.entries + index + 1,
                     (list.entryCount - index - 1) * sizeof(RE::BGSInventoryItem));
        --list.entryCount;
    }
    return taken;
}

void AddItems(RE::TESObjectREFR& a_ref, RE::TESForm* a_object, RE::ExtraDataList* a_extra,
              std::uint32_t a_count)
{
    auto& state = State();
    RE::BGSInventoryItem* entry = FindEntry(&a_ref, a_object);
    if (!entry) {
        entry = &state.AddEntry(state.ListOf(a_ref));
        *entry = {};
        entry->object = a_object;
    }
    RE::BGSInventoryItem::Stack& stack = state.AddStack(*entry);
    stack.extra = a_extra;
    stack.count = a_count;
}

void RemoveItem(RE::TESObjectREFR* a_ref, std::uint32_t* a_droppedHandle, const RE::RemoveItemData* a_data)
{
    auto& state = State();
    std::lock_guard guard(state.lock);
    state.Changing(*a_ref);
    const bool zeroFilled = a_data->pad10 == 0 && a_data->pad30[0] == 0 && a_data->pad30[1] == 0;
    RecordCall(state.removeCalls,
               {a_ref, a_data->object, a_data->instanceData,
                a_data->instanceData ? static_cast<std::int32_t>(a_data->instanceData->refCount) : 0,
                a_data->index, a_data->count, a_data->reason, a_data->destination, zeroFilled});
    RE::BGSInventoryItem* entry = FindEntry(a_ref, a_data->object, a_data->instanceData);
    if (!entry) {
        return;
    }
    const std::uint32_t taken = TakeItems(*a_ref, *entry, a_data->count);
    if (taken == 0) {
        return;
    }
    if (a_data->destination) {
        state.Changing(*a_data->destination);
        AddItems(*a_data->destination, a_data->object, nullptr, taken);
    } else if (a_data->reason == RE::RemoveItemData::kDropReason) {
        // the dropped items become a reference of their own in the world
        RE::TESObjectREFR* dropped = World::Get().AddReference(a_data->object, {.id = state.nextDroppedID++});
        *a_droppedHandle = World::Get().HandleOf(dropped);
    }
}

void AddObjectToContainer(RE::TESObjectREFR* a_ref, RE::TESForm* a_object, RE::ExtraDataList* a_extra,
                          std::uint32_t a_count, RE::TESObjectREFR* a_oldContainer, std::uint32_t a_reason)
{
    auto& state = State();
    std::lock_guard guard(state.lock);
    state.Changing(*a_ref);
    RecordCall(state.addCalls, {a_ref, a_object, a_extra, a_count, a_oldContainer, a_reason});
    AddItems(*a_ref, a_object, a_extra, a_count);
}

void ResetInventory(RE::TESObjectREFR* a_ref, bool a_first, bool a_second, bool a_third)
{
    auto& state = State();
    std::lock_guard guard(state.lock);
    state.Changing(*a_ref);
    RecordCall(state.resetCalls, {a_ref, {a_first, a_second, a_third}});
    // the reference gets back what it was filled with
    const auto it = state.filled.find(a_ref);
    if (it != state.filled.end()) {
        const auto entries = it->second;
        state.FillLocked(*a_ref, entries);
    }
}

} // namespace

Inventories& Inventories::Get()
{
    // never destroyed: game functions may run while the process ends
    static Inventories* inventories = new Inventories();
    return *inventories;
}

RE::BGSInventoryList* Inventories::Fill(RE::TESObjectREFR* a_ref, const std::vector<EntryData>& a_entries)
{
    std::lock_guard guard(State().lock);
    State().FillLocked(*a_ref, a_entries);
    return a_ref->inventoryList;
}

void Inventories::Append(RE::TESObjectREFR* a_ref, const EntryData& a_entry)
{
    std::lock_guard guard(State().lock);
    State().AppendEntry(*a_ref, a_entry);
    State().filled[a_ref].push_back(a_entry);
}

void Inventories::Clear(RE::TESObjectREFR* a_ref)
{
    std::lock_guard guard(State().lock);
    a_ref->inventoryList = nullptr;
    State().filled.erase(a_ref);
}

void Inventories::SetEquipManagerPresent(bool a_present)
{
    std::lock_guard guard(State().lock);
    *State().managerVariable = a_present ? State().manager : nullptr;
}

std::vector<Inventories::EquipCall> Inventories::EquipCalls() const
{
    std::lock_guard guard(State().lock);
    return State().equipCalls;
}

std::vector<Inventories::RemoveCall> Inventories::RemoveCalls() const
{
    std::lock_guard guard(State().lock);
    return State().removeCalls;
}

std::vector<Inventories::AddCall> Inventories::AddCalls() const
{
    std::lock_guard guard(State().lock);
    return State().addCalls;
}

std::vector<Inventories::ResetCall> Inventories::ResetCalls() const
{
    std::lock_guard guard(State().lock);
    return State().resetCalls;
}

std::size_t Inventories::ChangesUnderReadLock() const
{
    return State().changesUnderReadLock.value.load();
}

std::size_t Inventories::ObjectInstancesMade() const
{
    return State().instancesMade.value.load();
}

std::int32_t Inventories::RefCount(const RE::TBO_InstanceData* a_data)
{
    return a_data ? static_cast<std::int32_t>(a_data->refCount) : 0;
}

std::int32_t Inventories::RefCount(const RE::ExtraDataList* a_list)
{
    return a_list ? static_cast<std::int32_t>(a_list->refCount) : 0;
}

std::uint32_t Inventories::ItemCount(const RE::TESObjectREFR* a_ref, const RE::TESForm* a_object)
{
    std::uint32_t count = 0;
    for (const auto& entry : EntriesOf(a_ref)) {
        if (entry.object != a_object || !entry.stacks) {
            continue;
        }
        for (const auto& stack : std::span(entry.stacks, entry.stackCount)) {
            count += stack.count;
        }
    }
    return count;
}

} // namespace sim

namespace sim::world {

void PlaceInventories(ModuleImage& a_image)
{
    a_image.PlaceFunction(RE::ID::ExtraDataList::IsQuestItem, &IsQuestItem);
    a_image.PlaceFunction(RE::ID::BGSObjectInstance::Construct, &ConstructObjectInstance);
    a_image.PlaceFunction(RE::ID::ActorEquipManager::EquipObject, &EquipObject);
    a_image.PlaceFunction(RE::ID::ActorEquipManager::UnequipObject, &UnequipObject);
    a_image.PlaceFunction(RE::ID::InventoryChanges::LookupRemoveIndex, &LookupRemoveIndex);
    a_image.PlaceFunction(RE::ID::InventoryChanges::RemoveItem, &RemoveItem);
    a_image.PlaceFunction(ID::Inventory::AddObjectToContainer, &AddObjectToContainer);
    a_image.PlaceFunction(ID::Inventory::ResetInventory, &ResetInventory);
    std::uintptr_t slots[2]{};
    a_image.PlaceSlot(slots, RE::TBO_InstanceData::kSlot_Destroy, ID::Inventory::DestroyInstanceData,
                      &DestroyInstanceData);
    a_image.PlaceSlot(slots, RE::TBO_InstanceData::kSlot_GetKeywordData, ID::Inventory::InstanceKeywords,
                      &InstanceKeywords);
    a_image.PlaceVtable(ID::Inventory::InstanceDataVtable, slots);
    sim::State().managerVariable = static_cast<RE::ActorEquipManager**>(
        a_image.PlaceGlobal(RE::ID::ActorEquipManager::Singleton, sizeof(void*), alignof(void*)));
    // every reference's table, which the world has placed
    world::SetSlot(world::Class::kReference, RE::TESObjectREFR::kSlot_AddObjectToContainer.index(),
                   a_image.AddressOf(ID::Inventory::AddObjectToContainer));
    world::SetSlot(world::Class::kReference, RE::TESObjectREFR::kSlot_ResetInventory.index(),
                   a_image.AddressOf(ID::Inventory::ResetInventory));
}

void ResetInventories()
{
    auto& impl = sim::State();
    std::lock_guard guard(impl.lock);
    for (void* block : impl.blocks) {
        GameHeap::Deallocate(block);
    }
    static_cast<InventoriesState&>(impl) = InventoriesState{};
    *impl.managerVariable = nullptr;
    // an exhausted heap leaves the game without an equip manager
    if (void* block = GameHeap::Allocate(sizeof(RE::ActorEquipManager), alignof(RE::ActorEquipManager))) {
        std::memset(block, 0, sizeof(RE::ActorEquipManager));
        impl.blocks.push_back(block);
        impl.manager = static_cast<RE::ActorEquipManager*>(block);
        *impl.managerVariable = impl.manager;
    }
    // the game's keyword that keeps weapons out of inventory copies
    if (World::Get().Player()) {
        World::Get().AddKeyword(RE::FormID::kCopyExclusionKeyword);
    }
}

} // namespace sim::world
