/*
 * Holds the core of the simulated world: the records of its objects, lookup by form ID and by
 * handle, reference counts and the memory behind them. Each object made here follows a small
 * header in its heap block that leads back to its record, so a bare game pointer can be traced to
 * its bookkeeping. PlaceWorld installs the areas' functions in table order. World::Reset frees the
 * previous game's memory, clears the registered states and then lets the areas build their
 * standing objects in the same order. One lock guards the core's maps and lists.
 */
#include "sim/World.h"

#include <algorithm>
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
#include "RE/IDs.h"
#include "RE/N/NiPointer.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESObjectREFR.h"
#include "world/Areas.h"
#include "world/Core.h"

namespace sim {
namespace {

using world::ObjectHeader;
using world::Record;

// Handles 0 and 1 never name a reference.
constexpr std::uint32_t kFirstHandle = 0x100;

// The areas of the world, in the order they are placed and, for a new game, reset. An area's reset makes
// its standing objects once the core is empty again.
struct Area
{
    const char* name;
    // Called without a test, so an area must have one; reset may be null, and World::Reset then
    // passes the area over.
    void (*place)(ModuleImage&);
    void (*reset)();
};

constexpr Area kAreas[] = {
    {"types", &PlaceWorldTypes, nullptr},
    {"core", &world::PlaceCore, nullptr},
    // before every area that makes standing forms
    {"all forms", &world::PlaceAllForms, &world::ResetAllForms},
    {"forms", &world::PlaceForms, nullptr},
    {"files", &world::PlaceFiles, &world::ResetFiles},
    {"references", &world::PlaceReferences, nullptr},
    {"extra data", &world::PlaceExtraData, &world::ResetExtraData},
    {"reference properties", &world::PlaceReferenceProperties, &world::ResetReferenceProperties},
    {"cells", &world::PlaceCells, &world::ResetCells},
    {"conditions", &world::PlaceConditions, &world::ResetConditions},
    {"process lists", &world::PlaceProcessLists, &world::ResetProcessLists},
    {"data handler", &world::PlaceDataHandler, &world::ResetDataHandler},
    {"camera", &world::PlaceCamera, &world::ResetCamera},
    {"actors", &world::PlaceActors, &world::ResetActors},
    {"actor lists", &world::PlaceActorLists, &world::ResetActorLists},
    {"actor state", &world::PlaceActorState, &world::ResetActorState},
    {"space and time", &world::PlaceSpaceTime, &world::ResetSpaceTime},
    {"faces", &world::PlaceFaces, &world::ResetFaces},
    {"form lists", &world::PlaceFormLists, &world::ResetFormLists},
    {"keywords", &world::PlaceKeywords, &world::ResetKeywords},
    {"persistence", &world::PlacePersistence, &world::ResetPersistence},
    {"actor magic", &world::PlaceActorMagic, &world::ResetActorMagic},
    {"eye tracking", &world::PlaceEyeTracking, &world::ResetEyeTracking},
    {"ship", &world::PlaceShip, &world::ResetShip},
    {"placement", &world::PlacePlacement, &world::ResetPlacement},
    {"quests", &world::PlaceQuests, &world::ResetQuests},
    {"inventories", &world::PlaceInventories, &world::ResetInventories},
};

} // namespace

namespace {

// One game's objects; a new game replaces the value whole.
struct CoreState
{
    // Records are held by pointer because the maps and the object headers refer to them by
    // address, which must not change as the list grows.
    std::deque<std::unique_ptr<Record>> records{};
    std::unordered_map<std::uint32_t, Record*> byID{};
    std::unordered_map<std::uint32_t, Record*> byHandle{};
    // Starts over with each game, so a handle kept from an earlier game may name a different
    // reference in the next.
    std::uint32_t nextHandle{kFirstHandle};
    std::vector<void*> blocks{}; // the world's own
    bool heapAvailable{false};
};

} // namespace

// The mutex is outside CoreState, so FreeAll can replace the state while its caller holds the
// lock.
struct World::Impl : CoreState
{
    mutable std::mutex lock;

    // Frees the heap blocks first, since the lists naming them go with the state. Afterwards no
    // object or record pointer from the old game may be used.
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
        static_cast<CoreState&>(*this) = CoreState{};
    }
};

namespace {

World::Impl& Core()
{
    // never destroyed: game functions may run while the process ends
    static auto* impl = new World::Impl();
    return *impl;
}

// Callers use the result without testing it, so running out of heap has to end in Fail here.
void* AllocateZeroed(std::size_t a_size, std::size_t a_alignment, const char* a_what)
{
    void* block = GameHeap::Allocate(a_size, a_alignment);
    if (!block) {
        detail::Fail(fmt::format("the game heap is exhausted: the world cannot make {}", a_what));
    }
    std::memset(block, 0, a_size);
    return block;
}

// Made at first use, so StateBase objects with static storage can register in whatever order they
// are constructed.
std::vector<world::StateBase*>& States()
{
    static auto* states = new std::vector<world::StateBase*>();
    return *states;
}

// --- game functions ----------------------------------------------------------------------------------

RE::TESForm* LookupFormByID(std::uint32_t a_id)
{
    return World::Get().LookupByID(a_id);
}

void GiveBackCount(void* a_object)
{
    Record* record = a_object ? world::RecordOf(a_object) : nullptr;
    if (!record) {
        detail::Fail(fmt::format("a count released on {}, which the world does not count", a_object));
    }
    // fetch_sub returns the count before the subtraction: 2 becomes 1 and passes, while 1 becomes
    // 0 and fails. The last count is therefore never a holder's to give back.
    if (record->refCount.fetch_sub(1) <= 1) {
        detail::Fail(fmt::format("more counts released on {} than were taken", a_object));
    }
}

// An unknown handle, or one whose record is deleted, leaves a_out null. The count the pointer held
// is given back in either case.
void LookupReferenceByHandle(const std::uint32_t& a_handle, RE::NiPointer<RE::TESObjectREFR>& a_out)
{
    RE::TESObjectREFR* found = nullptr;
    {
        auto& core = Core();
        std::lock_guard guard(core.lock);
        const auto it = core.byHandle.find(a_handle);
        if (it != core.byHandle.end() && !it->second->deleted) {
            found = static_cast<RE::TESObjectREFR*>(it->second->object);
            // Taken for the caller before the lock ends. If a_out already held the same object,
            // its count goes from 2 to 3 and back to 2, without touching the last one.
            it->second->refCount.fetch_add(1);
        }
    }
    // assigning gives back the count the pointer held before
    if (a_out.ptr) {
        GiveBackCount(a_out.ptr);
    }
    a_out.ptr = found;
}

} // namespace

namespace world {

// Returns the record of a world object, deleted or not, and null for a pointer that is not one.
Record* RecordOf(const void* a_object) noexcept
{
    const auto heap = ModuleImage::Get().HeapRegion();
    const auto address = reinterpret_cast<std::uintptr_t>(a_object);
    const auto begin = reinterpret_cast<std::uintptr_t>(heap.data());
    // The header lies just before the object, so the address must be aligned and leave room for it
    // inside the heap before those bytes may be read. A null pointer also fails this test.
    if (address % alignof(ObjectHeader) != 0 || address < begin + sizeof(ObjectHeader) ||
        address - begin >= heap.size()) {
        return nullptr;
    }
    const auto* header = reinterpret_cast<const ObjectHeader*>(address) - 1;
    // An address inside an object can pass the range test; the magic value tells a real header
    // from ordinary data.
    return header->magic == ObjectHeader::kMagic ? header->record : nullptr;
}

Record* LiveRecordOf(const void* a_object) noexcept
{
    Record* record = a_object ? RecordOf(a_object) : nullptr;
    return record && !record->deleted ? record : nullptr;
}

// Returns the record and the zeroed bytes behind the header. It does not set record->object or
// list the object for lookup; the caller has to do that.
std::pair<Record*, std::byte*> MakeObject(std::size_t a_size, const char* a_what)
{
    auto owned = std::make_unique<Record>();
    Record* record = owned.get();
    void* block = AllocateZeroed(sizeof(ObjectHeader) + a_size, alignof(ObjectHeader), a_what);
    ::new (block) ObjectHeader{ObjectHeader::kMagic, record};
    // Needs no lock, because no other thread can reach the record until it joins the list below.
    record->blocks.push_back(block);
    {
        std::lock_guard guard(Core().lock);
        Core().records.push_back(std::move(owned));
    }
    return {record, static_cast<std::byte*>(block) + sizeof(ObjectHeader)};
}

// Makes a further object under an existing record. RecordOf leads from it to that record, but
// OwnRecordOf gives null unless it is the record's main object.
std::byte* MakeOwnedObject(Record& a_record, std::size_t a_size, const char* a_what)
{
    void* block = AllocateFor(a_record, sizeof(ObjectHeader) + a_size, alignof(ObjectHeader), a_what);
    ::new (block) ObjectHeader{ObjectHeader::kMagic, &a_record};
    return static_cast<std::byte*>(block) + sizeof(ObjectHeader);
}

// Ties the block to the record, so it lasts until the next reset, even if the record is deleted
// before.
void* AllocateFor(Record& a_record, std::size_t a_size, std::size_t a_alignment, const char* a_what)
{
    void* block = AllocateZeroed(a_size, a_alignment, a_what);
    std::lock_guard guard(Core().lock);
    a_record.blocks.push_back(block);
    return block;
}

// For memory that belongs to no single record. It can be given back early with Free, or goes at
// the next reset.
void* Allocate(std::size_t a_size, std::size_t a_alignment, const char* a_what)
{
    void* block = AllocateZeroed(a_size, a_alignment, a_what);
    std::lock_guard guard(Core().lock);
    Core().blocks.push_back(block);
    return block;
}

void Free(void* a_block)
{
    if (!a_block) {
        return;
    }
    {
        std::lock_guard guard(Core().lock);
        auto& blocks = Core().blocks;
        const auto it = std::ranges::find(blocks, a_block);
        if (it == blocks.end()) {
            detail::Fail(fmt::format("the block {} is not the world's", a_block));
        }
        // Taken off the list before it is freed; otherwise the next FreeAll would free it a second
        // time.
        blocks.erase(it);
    }
    GameHeap::Deallocate(a_block);
}

// a_record.object must be set by now, as it is passed on to the all-forms list. ID 0 means the
// form is not listed.
void ListForLookup(Record& a_record, std::uint32_t a_id)
{
    if (a_id != 0) {
        {
            std::lock_guard guard(Core().lock);
            // try_emplace keeps an existing entry, so the first record listed under an ID stays
            // the one that is found.
            Core().byID.try_emplace(a_id, &a_record);
        }
        world::ListInAllForms(a_id, a_record.object);
    }
}

void GiveHandle(Record& a_record)
{
    std::lock_guard guard(Core().lock);
    // The first handle of a game is 0x100, the next 0x101.
    a_record.handle = Core().nextHandle++;
    Core().byHandle.emplace(a_record.handle, &a_record);
}

// Tells whether the heap had room when World::Reset probed it, which happens before the areas are
// reset; it does not follow later allocations.
bool HeapAvailable() noexcept
{
    return Core().heapAvailable;
}

// States are numbered in the order of construction, the third getting slot 2. Those beyond the
// limit all get kStateSlots itself.
StateBase::StateBase() : slot_(std::min(States().size(), kStateSlots))
{
    States().push_back(this);
}

// Unlike RecordOf, accepts just the record's main object, not others that MakeOwnedObject put
// under it.
Record* StateBase::OwnRecordOf(const void* a_object) noexcept
{
    Record* record = a_object ? RecordOf(a_object) : nullptr;
    return record && record->object == a_object ? record : nullptr;
}

void ClearStates()
{
    for (StateBase* state : States()) {
        state->Clear();
    }
}

void PlaceCore(ModuleImage& a_image)
{
    a_image.PlaceFunction(RE::ID::RTTI::DynamicCast, &world::DynamicCast);
    a_image.PlaceFunction(RE::ID::TESForm::LookupByID, &LookupFormByID);
    a_image.PlaceFunction(RE::ID::TESObjectREFR::LookupByHandle, &LookupReferenceByHandle);
    a_image.PlaceFunction(RE::ID::NiPointer::Release, &GiveBackCount);
}

} // namespace world

void PlaceWorld(ModuleImage& a_image)
{
    for (const auto& area : kAreas) {
        area.place(a_image);
    }
}

World& World::Get()
{
    // never destroyed: game functions may run while the process ends
    static World* world = new World();
    return *world;
}

World::World() = default;
World::~World() = default;

void World::Reset()
{
    auto& impl = Core();
    {
        // Held for the freeing alone: the areas' resets make objects through functions that lock
        // the core again.
        std::lock_guard guard(impl.lock);
        impl.FreeAll();
    }
    // Runs when the old objects are already freed, so a state's Clear must not look into them.
    world::ClearStates();
    // an exhausted heap leaves the world empty
    void* probe = GameHeap::Allocate(1, 16);
    impl.heapAvailable = probe != nullptr;
    GameHeap::Deallocate(probe);
    for (const auto& area : kAreas) {
        // The order of the table matters here: the all-forms list is reset before the areas that
        // make standing forms.
        if (area.reset) {
            area.reset();
        }
    }
}

RE::TESForm* World::LookupByID(std::uint32_t a_id) const
{
    std::lock_guard guard(Core().lock);
    const auto it = Core().byID.find(a_id);
    return it != Core().byID.end() && !it->second->deleted ? it->second->object : nullptr;
}

// Takes no count, unlike the game's own lookup, so the result is good until the next reset but
// keeps nothing alive.
RE::TESObjectREFR* World::ReferenceByHandle(std::uint32_t a_handle) const
{
    std::lock_guard guard(Core().lock);
    const auto it = Core().byHandle.find(a_handle);
    return it != Core().byHandle.end() && !it->second->deleted
               ? static_cast<RE::TESObjectREFR*>(it->second->object)
               : nullptr;
}

std::uint32_t World::HandleOf(const RE::TESObjectREFR* a_ref) const
{
    const Record* record = world::LiveRecordOf(a_ref);
    // 0 stands for a reference that is deleted or not the world's, as no handle has that value.
    return record ? record->handle : 0;
}

std::int32_t World::RefCount(const RE::TESObjectREFR* a_ref) const
{
    // Uses RecordOf, so the counts on a deleted reference can still be read.
    const Record* record = a_ref ? world::RecordOf(a_ref) : nullptr;
    return record ? record->refCount.load() : 0;
}

// Marks the record and takes it out of the lookups, but leaves its memory until the next reset.
// Holders can therefore still read the object and give back their counts.
void World::Delete(RE::TESForm* a_form)
{
    Record* record = a_form ? world::RecordOf(a_form) : nullptr;
    if (!record) {
        return;
    }
    std::lock_guard guard(Core().lock);
    record->deleted = true;
    // The ID may be listed for another record. If two forms share an ID, deleting the second must
    // leave the first one findable.
    if (const auto it = Core().byID.find(a_form->formID); it != Core().byID.end() && it->second == record) {
        Core().byID.erase(it);
    }
    Core().byHandle.erase(record->handle);
}

} // namespace sim

namespace sim {

void ResetWorld(const GameOptions&)
{
    World::Get().Reset();
}

} // namespace sim
