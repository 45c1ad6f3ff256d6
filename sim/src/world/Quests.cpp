/*
 * Makes quests and their aliases on the game heap, tracks which reference each alias holds, and
 * answers the game's calls about them. PlaceQuests puts the variables, functions and alias vtables
 * into the module image, and ResetQuests then gives each new game an empty state. The game's calls
 * enter through small free functions that forward to the one Quests object, where a single lock
 * guards the alias records and the call logs. A change of held reference goes through
 * SetAliasReference, which updates the record first and then the extra data of the old and the new
 * reference.
 */
#include "sim/Quests.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "Areas.h"
#include "ModuleImage.h"
#include "Placers.h"
#include "ProcessLayout.h"
#include "RE/B/BGSBaseAlias.h"
#include "RE/B/BGSRefAlias.h"
#include "RE/B/BSFixedString.h"
#include "RE/E/ExtraAliasInstanceArray.h"
#include "RE/E/ExtraDataList.h"
#include "RE/IDs.h"
#include "RE/R/RunningQuests.h"
#include "RE/T/TESObjectREFR.h"
#include "RE/T/TESQuest.h"
#include "sim/CallRecords.h"
#include "sim/References.h"
#include "sim/Strings.h"
#include "sim/World.h"

namespace sim {
namespace {

namespace AliasID {
// Every slot of the alias tables until an alias's virtual functions are needed: stops the game.
inline constexpr REL::FunctionID<void(const void* object)> UnexpectedAliasSlot{2007100};
} // namespace AliasID

// Length of the one slot list that PlaceQuests gives to the vtable of each alias kind.
constexpr std::size_t kAliasSlots = 16;

[[noreturn]] void UnexpectedAliasCall(const void* a_alias)
{
    detail::Fail("unexpected virtual call on the alias at " +
                 std::to_string(reinterpret_cast<std::uintptr_t>(a_alias)));
}

// Ties an alias block on the game heap to what is known about it outside the game's memory. The
// lookups search these records by object address, so an alias without a record counts as unknown.
struct AliasRecord
{
    RE::BGSBaseAlias* object;
    std::uint32_t quest;
    std::string name;                 // the fixed string points at it
    RE::TESObjectREFR* held{nullptr}; // what a reference alias holds
};

// Adds (or takes away) the alias's entry in the alias-instance extra data of the reference.
void UpdateAliasInstances(RE::TESObjectREFR* a_ref, const void* a_quest, const RE::BGSBaseAlias* a_alias,
                          bool a_add)
{
    // Null is an ordinary case here: an alias may have held nothing before, or may hold nothing
    // from now on.
    if (!a_ref || !a_ref->extraList) {
        return;
    }
    RE::ExtraDataList& list = *a_ref->extraList;
    // New memory is allocated for the record that owns the list, so a list without an owner is
    // left as it is.
    world::Record* owner = world::OwnerOfList(&list);
    if (!owner) {
        return;
    }
    RE::ExtraAliasInstanceArray* instances = nullptr;
    for (RE::BSExtraData* entry = list.entries.head; entry; entry = entry->next) {
        if (entry->type == RE::ExtraDataType::kAliasInstances) {
            instances = static_cast<RE::ExtraAliasInstanceArray*>(entry);
            break;
        }
    }
    // The new content is built in full before game memory is touched. With entries for aliases A
    // and B, removing A leaves B alone, while adding C gives A, B, C. Adding does not look for an
    // entry of the same alias, so the caller must not add one twice.
    std::vector<extra::AliasInstance> entries;
    if (instances) {
        for (const auto& entry : instances->GetEntries()) {
            if (a_add || entry.alias != a_alias) {
                entries.push_back({entry.quest, entry.alias});
            }
        }
    }
    if (a_add) {
        entries.push_back({a_quest, a_alias});
    }
    // A list that has no such extra data gets it through WriteExtraEntries. One that has it keeps
    // the same object, and just its array and count are replaced below.
    if (!instances) {
        world::WriteExtraEntries(*owner, list, {extra::AliasInstances(entries)});
        return;
    }
    using Entry = RE::ExtraAliasInstanceArray::Entry;
    // Removing the last entry allocates nothing: the extra data stays in the list with a null
    // array and a count of 0.
    auto* block = entries.empty()
                      ? nullptr
                      : static_cast<Entry*>(world::AllocateFor(*owner, entries.size() * sizeof(Entry),
                                                               alignof(Entry), "alias instances"));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        block[i].quest = static_cast<RE::TESQuest*>(const_cast<void*>(entries[i].quest));
        block[i].alias = static_cast<RE::BGSBaseAlias*>(const_cast<void*>(entries[i].alias));
    }
    instances->aliases = block;
    instances->aliasCount = static_cast<std::uint32_t>(entries.size());
}

// The kind's number is the index into KindVtables, so the enum and that table must keep the same
// order. A number past the end makes at() throw.
std::uintptr_t VtableOf(AliasKind a_kind)
{
    return ModuleImage::Get().AddressOf(
        RE::ID::BGSBaseAlias::KindVtables.at(static_cast<std::size_t>(a_kind)));
}

} // namespace

// What the quests keep for one game, replaced whole by a new one: the game variables placed once, and
// everything made or counted since the game started.
struct QuestsState
{
    // Null until PlaceQuests has run. ResetQuests carries this and clearValue over, since the
    // places in the module image stay the same from game to game.
    RE::RunningQuests** runningVariable{nullptr};
    std::uint32_t* clearValue{nullptr};
    std::deque<AliasRecord> aliases{}; // records stay in place: fixed strings point at their names
    RE::RunningQuests* running{nullptr};
    // The answer ClearAllAliasesCall gives. It goes back to 0 with each new game.
    std::uint64_t clearResult{0};
    std::vector<Quests::ClearCall> clearCalls{};
    // Counts lookups made through AliasReferenceCall. A direct AliasReference call leaves it
    // unchanged.
    std::size_t referenceCalls{0};
};

// The mutex sits outside QuestsState so that ResetQuests can assign the whole state while holding
// it. A mutex cannot be assigned, so as a member of QuestsState it would rule that assignment out.
struct Quests::Impl : QuestsState
{
    mutable std::mutex lock;
};

Quests::Quests() : impl_(std::make_unique<Impl>()) {}
Quests::~Quests() = default;

Quests& Quests::Get()
{
    static auto* quests = new Quests(); // game objects point into it until the process ends
    return *quests;
}

RE::TESQuest* Quests::AddQuest(const FormData& a_data, const std::vector<RE::BGSBaseAlias*>& a_aliases)
{
    using namespace world;
    // Works on a copy so that a type of 0, meaning none was given, can become the quest type. This
    // has to happen before CoreOf reads the type below.
    FormData data = a_data;
    if (data.type == 0) {
        data.type = static_cast<std::uint8_t>(RE::FormType::kQUST);
    }
    auto [record, quest] = NewForm<RE::TESQuest>(Class::kQuest, ComponentsOf(data), 0,
                                                 CoreOf(World::Get(), data, data.type), "a quest");
    FillComponents(*record, quest, data);
    // The quest gets pointers to the aliases, not copies of them. Which quest an alias belongs to
    // is not set here: that comes from the AliasData given to AddAlias.
    if (!a_aliases.empty()) {
        auto* array =
            static_cast<RE::BGSBaseAlias**>(AllocateFor(*record, a_aliases.size() * sizeof(RE::BGSBaseAlias*),
                                                        alignof(RE::BGSBaseAlias*), "quest aliases"));
        std::ranges::copy(a_aliases, array);
        quest->aliases.data = array;
        quest->aliases.size = static_cast<std::uint32_t>(a_aliases.size());
        // The array is exactly full: three aliases give size 3 and capacity 3.
        quest->aliases.capacity = quest->aliases.size;
    }
    return quest;
}

void Quests::SetRunningQuests(const std::vector<RE::TESQuest*>& a_quests)
{
    std::lock_guard lock(impl_->lock);
    RE::RunningQuests* running = impl_->running;
    // A reset that found no heap leaves this null.
    if (!running) {
        detail::Fail("the game has no running-quest object (an exhausted game heap)");
    }
    auto& array = running->quests;
    array.size = static_cast<std::uint32_t>(a_quests.size());
    array.capacity = array.size;
    // Each call makes a new array instead of filling the old one, so an empty vector ends with
    // null data and a size and capacity of 0.
    array.data = nullptr;
    if (!a_quests.empty()) {
        array.data = static_cast<RE::TESQuest**>(world::Allocate(a_quests.size() * sizeof(RE::TESQuest*),
                                                                 alignof(RE::TESQuest*), "running quests"));
        std::ranges::copy(a_quests, array.data);
    }
}

// Reads the object itself and not the game's variable, so the quests are still listed while
// SetRunningQuestsPresent has hidden the object from the game.
std::vector<RE::TESQuest*> Quests::RunningQuests() const
{
    std::lock_guard lock(impl_->lock);
    if (!impl_->running) {
        return {};
    }
    const auto quests = impl_->running->GetQuests();
    return {quests.begin(), quests.end()};
}

// Needs PlaceQuests to have run, as it writes through the placed variable. The object keeps its
// list while hidden.
void Quests::SetRunningQuestsPresent(bool a_present)
{
    std::lock_guard lock(impl_->lock);
    *impl_->runningVariable = a_present ? impl_->running : nullptr;
}

void Quests::SetClearAllAliasesResult(std::uint64_t a_result)
{
    std::lock_guard lock(impl_->lock);
    impl_->clearResult = a_result;
}

std::vector<Quests::ClearCall> Quests::ClearCalls() const
{
    std::lock_guard lock(impl_->lock);
    return impl_->clearCalls;
}

// Reads the placed variable at the time of the call, so PlaceQuests must have run first.
std::uint32_t Quests::ClearAllAliasesValue()
{
    return *Get().impl_->clearValue;
}

RE::BGSBaseAlias* Quests::AddAlias(const AliasData& a_data)
{
    // a reference alias has the larger class; every alias block is made that size
    void* memory = GameHeap::Allocate(sizeof(RE::BGSRefAlias), alignof(RE::BGSRefAlias));
    // On an exhausted heap the caller gets null and no record is added.
    if (!memory) {
        return nullptr;
    }
    // Clears the whole block, so a field that is not set below reads as zero, including the part
    // only a reference alias has.
    std::memset(memory, 0, sizeof(RE::BGSRefAlias));
    auto* alias = static_cast<RE::BGSBaseAlias*>(memory);
    alias->vtable = reinterpret_cast<void*>(VtableOf(a_data.kind));
    alias->aliasID = a_data.id;

    std::lock_guard lock(impl_->lock);
    // The record comes before the string: the fixed string must point at the name kept in the
    // deque, whose elements do not move when more are added. Pointing it at a_data's name would
    // leave it dangling once the caller's data is gone.
    const auto& record = impl_->aliases.emplace_back(AliasRecord{alias, a_data.quest, a_data.name});
    Strings::Assign(alias->aliasName, record.name);
    return alias;
}

// Takes the data by value to override its kind. The cast down fits because AddAlias makes each
// block large enough for a reference alias, and a null result stays null.
RE::BGSRefAlias* Quests::AddReferenceAlias(AliasData a_data)
{
    a_data.kind = AliasKind::kReference;
    return static_cast<RE::BGSRefAlias*>(AddAlias(a_data));
}

// Both numbers must match, since an alias ID is looked up within its quest. If two aliases share
// both, the one added first is returned.
RE::BGSBaseAlias* Quests::FindAlias(std::uint32_t a_quest, std::uint32_t a_id) const
{
    std::lock_guard lock(impl_->lock);
    for (const auto& record : impl_->aliases) {
        if (record.quest == a_quest && record.object->aliasID == a_id) {
            return record.object;
        }
    }
    return nullptr;
}

void Quests::SetAliasReference(const RE::BGSRefAlias* a_alias, RE::TESObjectREFR* a_ref)
{
    RE::TESObjectREFR* before = nullptr;
    // Stays empty if no record matches, which tells an unknown alias from one that held nothing.
    std::optional<std::uint32_t> quest;
    {
        // The lock covers just the record change. The extra data and the form lookup are handled
        // after it is released.
        std::lock_guard lock(impl_->lock);
        for (auto& record : impl_->aliases) {
            if (record.object == a_alias) {
                before = record.held;
                record.held = a_ref;
                quest = record.quest;
            }
        }
    }
    // Setting the same reference again must stop here, because UpdateAliasInstances would
    // otherwise append a second entry for this alias.
    if (!quest || before == a_ref) {
        return;
    }
    // Moving an alias from reference A to B takes its entry from A and adds one to B. Removal
    // matches on the alias alone, so no quest is passed. Clearing passes a null a_ref, which makes
    // the second call do nothing.
    UpdateAliasInstances(before, nullptr, a_alias, false);
    UpdateAliasInstances(a_ref, World::Get().LookupByID(*quest), a_alias, true);
}

// Null can mean either an alias that holds nothing or one that has no record. QuestOf tells the
// two apart.
RE::TESObjectREFR* Quests::AliasReference(const RE::BGSRefAlias* a_alias) const
{
    std::lock_guard lock(impl_->lock);
    for (const auto& record : impl_->aliases) {
        if (record.object == a_alias) {
            return record.held;
        }
    }
    return nullptr;
}

// The count has its own scope because AliasReference takes the same mutex, which is not recursive:
// holding it across the call would deadlock.
RE::TESObjectREFR* Quests::AliasReferenceCall(const RE::BGSRefAlias* a_alias)
{
    {
        std::lock_guard lock(impl_->lock);
        ++impl_->referenceCalls;
    }
    return AliasReference(a_alias);
}

std::size_t Quests::AliasReferenceCalls() const
{
    std::lock_guard lock(impl_->lock);
    return impl_->referenceCalls;
}

std::optional<std::uint32_t> Quests::QuestOf(const RE::BGSBaseAlias* a_alias) const
{
    std::lock_guard lock(impl_->lock);
    for (const auto& record : impl_->aliases) {
        if (record.object == a_alias) {
            return record.quest;
        }
    }
    return std::nullopt;
}

// Accepts any address, so it must prove that a pointer-sized word there lies inside the heap
// before reading it.
bool Quests::IsAlias(const void* a_object)
{
    const auto heap = ModuleImage::Get().HeapRegion();
    const auto address = reinterpret_cast<std::uintptr_t>(a_object);
    const auto low = reinterpret_cast<std::uintptr_t>(heap.data());
    // The lower bound is tested before the subtraction, which would wrap for a smaller address. In
    // a heap of 4096 bytes with 8-byte pointers, offset 4088 passes (4088 + 8 = 4096) and offset
    // 4096 fails.
    if (address % alignof(void*) != 0 || address < low || address - low + sizeof(void*) > heap.size()) {
        return false;
    }
    // Decides by the first word alone, without the alias records or their lock: it must be the
    // address of one of the placed alias vtables.
    const auto vtable = *static_cast<const std::uintptr_t*>(a_object);
    return std::ranges::any_of(RE::ID::BGSBaseAlias::KindVtables, [&](const REL::ID& a_id) {
        return vtable == ModuleImage::Get().AddressOf(a_id);
    });
}

namespace {

// The game's call passes two arguments ahead of the alias, which play no part in the answer.
RE::TESObjectREFR* GetAliasReference(void*, std::uint32_t, const RE::BGSRefAlias* a_alias)
{
    return Quests::Get().AliasReferenceCall(a_alias);
}

} // namespace

std::uint64_t Quests::ClearAllAliasesCall(RE::TESQuest* a_quest)
{
    if (!a_quest) {
        detail::Fail("the game's clear-all-aliases call takes a quest");
    }
    std::uint64_t result = 0;
    {
        // Logs the call with the variable's value at that moment. The lock must end before the
        // loop, as SetAliasReference takes it again for each alias.
        std::lock_guard lock(impl_->lock);
        RecordCall(impl_->clearCalls, {a_quest, *impl_->clearValue});
        result = impl_->clearResult;
    }
    // Empties the reference aliases and skips the other kinds. The quest's own alias array is
    // unchanged, so the same aliases can be filled again.
    for (RE::BGSBaseAlias* alias : a_quest->GetAliases()) {
        if (RE::BGSRefAlias::IsKindOf(alias)) {
            SetAliasReference(static_cast<RE::BGSRefAlias*>(alias), nullptr);
        }
    }
    return result;
}

namespace {

std::uint64_t ClearAllAliases(RE::TESQuest* a_quest)
{
    return Quests::Get().ClearAllAliasesCall(a_quest);
}

} // namespace

} // namespace sim

namespace sim::world {

void PlaceQuests(ModuleImage& a_image)
{
    auto& impl = *Quests::Get().impl_;
    impl.runningVariable = static_cast<RE::RunningQuests**>(a_image.PlaceGlobal(
        RE::ID::RunningQuests::Singleton, sizeof(RE::RunningQuests*), alignof(RE::RunningQuests*)));
    impl.clearValue = static_cast<std::uint32_t*>(a_image.PlaceGlobal(
        RE::ID::TESQuest::ClearAllAliasesValue, sizeof(std::uint32_t), alignof(std::uint32_t)));
    a_image.PlaceFunction(RE::ID::TESQuest::ClearAllAliases, &ClearAllAliases);
    a_image.PlaceFunction(RE::ID::BGSBaseAlias::GetReference, &GetAliasReference);
    a_image.PlaceFunction(AliasID::UnexpectedAliasSlot, &UnexpectedAliasCall);
    // All alias kinds share this list, so a virtual call through any of these slots reaches
    // UnexpectedAliasCall. Reference lookups still work because they go through the function
    // placed for GetReference.
    const std::vector<std::uintptr_t> slots(kAliasSlots, a_image.AddressOf(AliasID::UnexpectedAliasSlot));
    for (const auto& vtable : RE::ID::BGSBaseAlias::KindVtables) {
        a_image.PlaceVtable(vtable, slots);
    }
}

void ResetQuests()
{
    auto& impl = *Quests::Get().impl_;
    // Takes the old records out so that their blocks can be freed after the lock is released. It
    // also keeps the names alive until the alias blocks whose strings point at them have been
    // freed.
    std::deque<AliasRecord> aliases;
    {
        std::lock_guard lock(impl.lock);
        aliases.swap(impl.aliases);
        // the world has just been reset: its heap blocks are gone
        RE::RunningQuests* running =
            HeapAvailable() ? ::new (Allocate(sizeof(RE::RunningQuests), alignof(RE::RunningQuests),
                                              "the running quests")) RE::RunningQuests{}
                            : nullptr;
        // The cast limits the assignment to the state and leaves the held mutex alone. Fields not
        // named here return to their defaults: no aliases, no logged calls, counts and result 0.
        static_cast<QuestsState&>(impl) = QuestsState{
            .runningVariable = impl.runningVariable, .clearValue = impl.clearValue, .running = running};
        // Before PlaceQuests there is nothing to write to. Both variables are placed together, so
        // testing one is enough.
        if (impl.runningVariable) {
            *impl.runningVariable = running;
            *impl.clearValue = 0;
        }
    }
    // AddAlias takes its blocks straight from GameHeap and not through world::Allocate, so they
    // are given back here one by one.
    for (const auto& alias : aliases) {
        GameHeap::Deallocate(alias.object);
    }
}

} // namespace sim::world
