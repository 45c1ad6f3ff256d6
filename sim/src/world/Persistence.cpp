// Persistence: the promoter classes' virtual tables, the promotion object with its calls on promoter
// storage, and the force-persistence function with its patch site.

#include "sim/Persistence.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#include <fmt/format.h>

#include "Areas.h"
#include "GameIDs.h"
#include "ModuleImage.h"
#include "ProcessLayout.h"
#include "RE/B/BSExtraData.h"
#include "RE/E/ExtraDataList.h"
#include "RE/IDs.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESObjectREFR.h"
#include "sim/References.h"

namespace sim {
namespace world {

namespace {

namespace IDs = RE::ID::Persistence;

constexpr std::size_t kPromoterSlots = 16;
constexpr std::uint32_t kPersistentFlag = 0x400;
constexpr std::size_t kStorageOffset = 0x18;
constexpr std::size_t kEntryWords = 2; // 16 bytes per entry, the form first
constexpr std::size_t kStorageLimit = 100000;

// What the area keeps for one game; a new game replaces it whole.
struct PersistenceGame
{
    void* promotionObject{nullptr};
    Counter promotes;
    Counter demotes;
    Counter membershipTests;
    Counter forceRefused;
    Counter forced;
    Counter withdrawn;
};

struct PersistenceState : PersistenceGame
{
    // serialises every change of promoter storage and of the lists' promoter entries
    std::mutex lock;
    void** variable{nullptr}; // the game's variable that holds the promotion object
    std::uintptr_t function{0};
    persistence::SiteBytes shipped{};
    bool codeReadable{true};
};

PersistenceState& TheState()
{
    // never destroyed: game functions may run while the process ends
    static auto* state = new PersistenceState();
    return *state;
}

RE::BSExtraData* PromoterEntry(const RE::ExtraDataList* a_list)
{
    for (RE::BSExtraData* entry = a_list ? a_list->entries.head : nullptr; entry; entry = entry->next) {
        if (entry->type == RE::ExtraDataType::kPromoters) {
            return entry;
        }
    }
    return nullptr;
}

std::uintptr_t& StorageOf(RE::BSExtraData& a_entry)
{
    return *reinterpret_cast<std::uintptr_t*>(reinterpret_cast<std::byte*>(&a_entry) + kStorageOffset);
}

// The forms of the storage up to its zero entry. A storage the world did not lay out on the heap (a raw
// value written in its place) holds none.
std::vector<std::uintptr_t> ReadStorage(RE::BSExtraData& a_entry)
{
    std::vector<std::uintptr_t> forms;
    const std::uintptr_t storage = std::atomic_ref(StorageOf(a_entry)).load(std::memory_order_acquire);
    const auto heap = ModuleImage::Get().HeapRegion();
    const auto begin = reinterpret_cast<std::uintptr_t>(heap.data());
    if (storage % alignof(std::uintptr_t) != 0 || storage < begin || storage - begin >= heap.size()) {
        return forms;
    }
    const auto* words = reinterpret_cast<const std::uintptr_t*>(storage);
    for (std::size_t i = 0; i < kStorageLimit && words[i * kEntryWords] != 0; ++i) {
        forms.push_back(words[i * kEntryWords]);
    }
    return forms;
}

// New storage for the forms, published at 0x18 of the entry; the old one stays readable until reset.
void WriteStorage(Record& a_owner, RE::BSExtraData& a_entry, const std::vector<std::uintptr_t>& a_forms)
{
    auto* words = static_cast<std::uintptr_t*>(AllocateFor(
        a_owner, (a_forms.size() + 1) * kEntryWords * sizeof(std::uintptr_t), 16, "promoter storage"));
    for (std::size_t i = 0; i < a_forms.size(); ++i) {
        words[i * kEntryWords] = a_forms[i];
    }
    std::atomic_ref(StorageOf(a_entry))
        .store(reinterpret_cast<std::uintptr_t>(words), std::memory_order_release);
}

void SetPersistentBit(RE::TESObjectREFR& a_ref, bool a_set)
{
    std::atomic_ref flags(a_ref.formFlags);
    if (a_set) {
        flags.fetch_or(kPersistentFlag);
    } else {
        flags.fetch_and(~kPersistentFlag);
    }
}

void CheckPromotion(void* a_promotion, const RE::TESObjectREFR* a_ref, const RE::TESForm* a_form,
                    const char* a_call)
{
    if (!a_promotion || a_promotion != TheState().promotionObject) {
        detail::Fail(
            fmt::format("{} called on {}, which is not the game's promotion object", a_call, a_promotion));
    }
    if (!a_ref || !a_form) {
        detail::Fail(fmt::format("{} called without a reference or a promoter", a_call));
    }
}

// Adds the promoter; a form already recorded stays recorded once.
void AddPromoter(RE::TESObjectREFR& a_ref, RE::TESForm& a_form)
{
    RE::ExtraDataList* list = a_ref.extraList;
    Record* owner = list ? OwnerOfList(list) : nullptr;
    if (!owner) {
        return;
    }
    const ListWriteLock write(list);
    std::lock_guard guard(TheState().lock);
    const auto form = reinterpret_cast<std::uintptr_t>(&a_form);
    if (RE::BSExtraData* entry = PromoterEntry(list)) {
        auto forms = ReadStorage(*entry);
        if (std::ranges::find(forms, form) == forms.end()) {
            forms.push_back(form);
            WriteStorage(*owner, *entry, forms);
        }
    } else {
        WriteExtraEntries(*owner, *list, {extra::Promoters({&a_form})});
    }
    SetPersistentBit(a_ref, true);
}

void RemovePromoter(RE::TESObjectREFR& a_ref, RE::TESForm& a_form)
{
    RE::ExtraDataList* list = a_ref.extraList;
    Record* owner = list ? OwnerOfList(list) : nullptr;
    const ListWriteLock write(owner ? list : nullptr);
    std::lock_guard guard(TheState().lock);
    RE::BSExtraData* entry = owner ? PromoterEntry(list) : nullptr;
    if (!entry) {
        return;
    }
    auto forms = ReadStorage(*entry);
    const auto removed = std::ranges::remove(forms, reinterpret_cast<std::uintptr_t>(&a_form));
    if (removed.empty()) {
        return;
    }
    forms.erase(removed.begin(), removed.end());
    if (!forms.empty()) {
        WriteStorage(*owner, *entry, forms);
        return;
    }
    // the last promoter gone: the entry leaves the list (its memory stays until reset)
    for (RE::BSExtraData** link = &list->entries.head; *link; link = &(*link)->next) {
        if (*link == entry) {
            *link = entry->next;
            break;
        }
    }
    SetPersistentBit(a_ref, false);
}

void Promote(void* a_promotion, RE::TESObjectREFR* a_ref, RE::TESForm* a_form, std::uint32_t a_one)
{
    CheckPromotion(a_promotion, a_ref, a_form, "promote");
    if (a_one != 1) {
        detail::Fail(fmt::format("promote called with {} where the game takes 1", a_one));
    }
    TheState().promotes.value.fetch_add(1);
    AddPromoter(*a_ref, *a_form);
}

void Demote(void* a_promotion, RE::TESObjectREFR* a_ref, RE::TESForm* a_form, std::uint32_t a_zero)
{
    CheckPromotion(a_promotion, a_ref, a_form, "demote");
    if (a_zero != 0) {
        detail::Fail(fmt::format("demote called with {} where the game takes 0", a_zero));
    }
    TheState().demotes.value.fetch_add(1);
    RemovePromoter(*a_ref, *a_form);
}

bool HasPromoter(const RE::ExtraDataList* a_list, const RE::TESForm* a_form)
{
    std::lock_guard guard(TheState().lock);
    RE::BSExtraData* entry = PromoterEntry(a_list);
    if (!entry || !a_form) {
        return false;
    }
    const auto forms = ReadStorage(*entry);
    return std::ranges::find(forms, reinterpret_cast<std::uintptr_t>(a_form)) != forms.end();
}

bool IsPromotedBy(const RE::ExtraDataList* a_list, const RE::TESForm* a_form)
{
    if (!a_list || !OwnerOfList(a_list)) {
        detail::Fail(fmt::format("the promoter-membership test takes an extra-data list, not {}",
                                 static_cast<const void*>(a_list)));
    }
    TheState().membershipTests.value.fetch_add(1);
    // the list is read under its read lock, taken before the promoters' lock as the writers take theirs
    const ListReadLock read(a_list);
    return HasPromoter(a_list, a_form);
}

void CheckScriptCall(void* a_vm, std::uint32_t a_stackID, const RE::TESObjectREFR* a_ref)
{
    if (a_vm || a_stackID != 0 || !a_ref) {
        detail::Fail(
            fmt::format("the force-persistence function takes no machine, stack 0 and a reference, not "
                        "{}, {} and {}",
                        a_vm, a_stackID, static_cast<const void*>(a_ref)));
    }
}

bool RefusesChange(void* a_vm, std::uint32_t a_stackID, RE::TESObjectREFR* a_ref)
{
    CheckScriptCall(a_vm, a_stackID, a_ref);
    const bool refused = (std::atomic_ref(a_ref->formFlags).load() & kPersistentFlag) != 0;
    if (refused) {
        TheState().forceRefused.value.fetch_add(1);
    }
    return refused;
}

void ToggleOwnPromotion(void* a_vm, std::uint32_t a_stackID, RE::TESObjectREFR* a_ref)
{
    CheckScriptCall(a_vm, a_stackID, a_ref);
    bool promoted = false;
    {
        // read under the list's read lock, let go before the change takes the list's write lock
        const ListReadLock read(a_ref->extraList);
        promoted = HasPromoter(a_ref->extraList, a_ref);
    }
    if (promoted) {
        TheState().withdrawn.value.fetch_add(1);
        RemovePromoter(*a_ref, *a_ref);
    } else {
        TheState().forced.value.fetch_add(1);
        AddPromoter(*a_ref, *a_ref);
    }
}

// The force-persistence function: keeps its arguments, asks the check at +0x8F (eax cleared first, so
// with the call replaced by no-operation bytes nothing is refused) and, unless refused, toggles.
//   00 push rbp; mov rbp, rsp; push rdi; push rsi; push rdx; sub rsp, 8
//   81 xor eax, eax; mov rdi, [rbp-8]; mov rsi, [rbp-16]; mov rdx, [rbp-24]
//   8F call RefusesChange
//   94 test al, al; jnz A9
//   98 mov rdi, [rbp-8]; mov rsi, [rbp-16]; mov rdx, [rbp-24]
//   A4 call ToggleOwnPromotion
//   A9 leave; ret
constexpr std::size_t kCheckCall = 0x8F;
constexpr std::size_t kToggleCall = 0xA4;
std::vector<std::uint8_t> ForcePersistenceCode()
{
    std::vector<std::uint8_t> code(0xAB, 0x90);
    const auto put = [&](std::size_t a_at, std::initializer_list<std::uint8_t> a_bytes) {
        std::ranges::copy(a_bytes, code.begin() + static_cast<std::ptrdiff_t>(a_at));
    };
    put(0x00, {0x55, 0x48, 0x89, 0xE5, 0x57, 0x56, 0x52, 0x48, 0x83, 0xEC, 0x08});
    const std::initializer_list<std::uint8_t> restore{0x48, 0x8B, 0x7D, 0xF8, 0x48, 0x8B,
                                                      0x75, 0xF0, 0x48, 0x8B, 0x55, 0xE8};
    put(0x81, {0x31, 0xC0});
    put(0x83, restore);
    put(kCheckCall, {0xE8, 0, 0, 0, 0});
    put(0x94, {0x84, 0xC0, 0x75, 0x11});
    put(0x98, restore);
    put(kToggleCall, {0xE8, 0, 0, 0, 0});
    put(0xA9, {0xC9, 0xC3});
    return code;
}

void WriteCall(std::uintptr_t a_function, std::size_t a_site, std::uintptr_t a_target)
{
    const auto rel = static_cast<std::int32_t>(static_cast<std::int64_t>(a_target) -
                                               static_cast<std::int64_t>(a_function + a_site + 5));
    std::memcpy(reinterpret_cast<void*>(a_function + a_site + 1), &rel, sizeof(rel));
}

std::size_t PageSize()
{
    return static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

void SetFunctionReadable(bool a_readable)
{
    auto& state = TheState();
    if (::mprotect(reinterpret_cast<void*>(state.function), PageSize(),
                   a_readable ? PROT_READ | PROT_EXEC : PROT_EXEC) != 0) {
        detail::Fail("cannot change the protection of the force-persistence function");
    }
    state.codeReadable = a_readable;
}

} // namespace

void PlacePersistence(ModuleImage& a_image)
{
    // every slot stops the game: the plugin only compares these tables' addresses
    const std::vector<std::uintptr_t> slots(kPromoterSlots, a_image.AddressOf(ID::World::UnexpectedSlots));
    for (const REL::ID& vtable : IDs::PromoterVtables) {
        a_image.PlaceVtable(vtable, slots);
    }
    TheState().variable = a_image.PlaceGlobal(IDs::PromotionObject);
    a_image.PlaceFunction(IDs::Promote, &Promote);
    a_image.PlaceFunction(IDs::Demote, &Demote);
    a_image.PlaceFunction(IDs::IsPromotedBy, &IsPromotedBy);
    a_image.PlaceFunction(sim::ID::Persistence::RefusesChange, &RefusesChange);
    a_image.PlaceFunction(sim::ID::Persistence::ToggleOwnPromotion, &ToggleOwnPromotion);

    // the function alone on its page, so that page can be made unreadable without touching other code
    auto code = ForcePersistenceCode();
    code.resize(PageSize(), 0xCC);
    auto& state = TheState();
    state.function = a_image.PlaceCode(IDs::ForcePersistent, code, PageSize());
    WriteCall(state.function, kCheckCall, a_image.AddressOf(sim::ID::Persistence::RefusesChange));
    WriteCall(state.function, kToggleCall, a_image.AddressOf(sim::ID::Persistence::ToggleOwnPromotion));
    std::memcpy(state.shipped.data(), reinterpret_cast<const void*>(state.function + IDs::kPatchSite),
                state.shipped.size());
}

void ResetPersistence()
{
    ModuleImage::Get();
    auto& state = TheState();
    SetFunctionReadable(true);
    ModuleImage::Get().WriteCode(state.function + IDs::kPatchSite, state.shipped);
    static_cast<PersistenceGame&>(state) = PersistenceGame{};
    state.promotionObject = HeapAvailable() ? Allocate(0x40, 16, "the promotion object") : nullptr;
    *state.variable = state.promotionObject;
}

} // namespace world

void* persistence::AddObjectWithVtable(REL::ID a_vtable, std::uint32_t a_formID)
{
    const std::uintptr_t table = ModuleImage::Get().AddressOf(a_vtable);
    if (table == 0) {
        detail::Fail(fmt::format("no virtual table is placed at ID {}", a_vtable.id()));
    }
    auto* object = static_cast<RE::TESForm*>(world::Allocate(sizeof(RE::TESForm), 16, "a promoter object"));
    std::memcpy(static_cast<void*>(object), &table, sizeof(table));
    object->formID = a_formID;
    return object;
}

void persistence::Promote(RE::TESObjectREFR* a_ref, RE::TESForm* a_promoter)
{
    if (!a_ref || !a_promoter) {
        detail::Fail("a promotion needs a reference and a promoter");
    }
    world::AddPromoter(*a_ref, *a_promoter);
}

std::vector<const void*> persistence::PromotersOf(const RE::TESObjectREFR* a_ref)
{
    std::vector<const void*> promoters;
    RE::BSExtraData* entry = a_ref ? world::PromoterEntry(a_ref->extraList) : nullptr;
    if (!entry) {
        return promoters;
    }
    std::lock_guard guard(world::TheState().lock);
    for (const std::uintptr_t form : world::ReadStorage(*entry)) {
        promoters.push_back(reinterpret_cast<const void*>(form));
    }
    return promoters;
}

persistence::Calls persistence::CallCounts()
{
    const auto& state = world::TheState();
    return {state.promotes.value.load(),     state.demotes.value.load(), state.membershipTests.value.load(),
            state.forceRefused.value.load(), state.forced.value.load(),  state.withdrawn.value.load()};
}

void persistence::SetPromotionObjectPresent(bool a_present)
{
    ModuleImage::Get();
    auto& state = world::TheState();
    *state.variable = a_present ? state.promotionObject : nullptr;
}

std::uintptr_t persistence::SiteAddress()
{
    ModuleImage::Get();
    return world::TheState().function + RE::ID::Persistence::kPatchSite;
}

persistence::SiteBytes persistence::SiteBytesNow()
{
    const std::uintptr_t site = SiteAddress();
    const bool readable = world::TheState().codeReadable;
    world::SetFunctionReadable(true);
    SiteBytes bytes{};
    std::memcpy(bytes.data(), reinterpret_cast<const void*>(site), bytes.size());
    world::SetFunctionReadable(readable);
    return bytes;
}

persistence::SiteBytes persistence::ShippedSiteBytes()
{
    ModuleImage::Get();
    return world::TheState().shipped;
}

void persistence::SetCodeReadable(bool a_readable)
{
    ModuleImage::Get();
    world::SetFunctionReadable(a_readable);
}

} // namespace sim
