/*
 * Lists, tests, adds and removes the promoters of a reference, and can force a reference
 * persistent with a temporary change to the game's code. The list is read as raw words from the
 * reference's extra data, so addresses are checked for range and alignment, and objects by their
 * vtable, before they are treated as forms. Promoting and demoting call the game's routines on one
 * shared object and then ask the game for the outcome. The code change is made and undone under a
 * single mutex.
 */
#include "Helpers/Persistence.h"

#include <array>
#include <mutex>

#include <fmt/format.h>

#include "Helpers/CodeBytes.h"
#include "Helpers/FormText.h"
#include "Helpers/Globals.h"
#include "Helpers/Logging.h"
#include "Helpers/Lookups.h"
#include "Helpers/References.h"
#include "RE/B/BSExtraData.h"
#include "RE/E/ExtraDataList.h"
#include "RE/IDs.h"
#include "RE/RTTI.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESObjectREFR.h"

namespace {

constexpr std::size_t kWalkLimit = 500;
constexpr std::int32_t kEntryStride = 16;
constexpr std::uintptr_t kVtableWindow = 0x1A6C5200;
constexpr std::size_t kPromoterStorageOffset = 0x18;

// Plausible data: above the heap floor and below the module; aligned, since only aligned words are
// read (a fault-free stand-in for catching a bad read).
bool IsPlausibleData(std::uintptr_t a_address)
{
    return IsPlausibleGamePointer(reinterpret_cast<const void*>(a_address), alignof(std::uintptr_t));
}

// The module base itself is outside the window and the upper end is inside. This is a cheap first
// test; CanBePersistentPromoter then looks for the exact table.
bool IsInVtableWindow(std::uintptr_t a_address)
{
    return a_address > GameModuleHandle && a_address <= GameModuleHandle + kVtableWindow;
}

// Does no checking, so the address must be readable and aligned; the walk passes its addresses
// through IsPlausibleData first.
std::uintptr_t ReadWord(std::uintptr_t a_address)
{
    return *reinterpret_cast<const std::uintptr_t*>(a_address);
}

std::string Hex(std::uintptr_t a_address)
{
    return GetAddressAsHex(a_address, false);
}

} // namespace

// Null is an ordinary no, while an implausible address is logged as an error. The unnamed second
// parameter has no effect.
bool CanBePersistentPromoter(std::uintptr_t a_object, bool)
{
    if (a_object == 0) {
        return false;
    }
    if (!IsPlausibleData(a_object)) {
        VPE_ERROR("PtrCheck exception");
        return false;
    }
    const auto* object = reinterpret_cast<const void*>(a_object);
    // the 377 tables of the promoter classes as one set, resolved once
    return RE::HasVtableIn<RE::ID::Persistence::PromoterVtables, RE::ID::TESObjectREFR::KindVtables,
                           RE::ID::TESObjectCELL::KindVtables, RE::ID::Actor::KindVtables>(object);
}

// Walks the storage until an entry fails a check, then returns what was gathered up to there, so a
// bad entry shortens the list but doesn't empty it.
std::vector<RE::TESForm*> GetPersistencePromoters(RE::TESObjectREFR* a_ref)
{
    std::vector<RE::TESForm*> promoters;
    if (!a_ref) {
        return promoters;
    }
    VPE_TRACE("called for reference [{} | {}].", GetFormIDAsHex(a_ref),
              Hex(reinterpret_cast<std::uintptr_t>(a_ref)));
    const RE::BSExtraData* entry = FindExtraData(a_ref, RE::ExtraDataType::kPromoters);
    if (!entry) {
        return promoters;
    }
    const std::uintptr_t storage = ReadWord(reinterpret_cast<std::uintptr_t>(entry) + kPromoterStorageOffset);
    if (!IsPlausibleData(storage)) {
        VPE_WARN("promoterStorage address [{}] is out of range.", Hex(storage));
        return promoters;
    }
    VPE_INFO("promoterStorage of reference starts at address {}", Hex(storage));

    // gathered on the stack (the walk takes one promoter per pass at most) and copied out once
    std::array<RE::TESForm*, kWalkLimit> found;
    // The array isn't initialised, so only its first count elements may be read.
    std::size_t count = 0;
    std::int32_t offset = 0;
    std::uintptr_t previous = 0;
    // No length is read from the storage, so this limit bounds the walk if no entry fails a check.
    // Skipped repeats use up passes too, which keeps count within the array.
    for (std::size_t pass = 0; pass < kWalkLimit; ++pass) {
        // Entries lie 16 bytes apart, so the third one is read at storage + 32.
        const std::uintptr_t address =
            storage + static_cast<std::uintptr_t>(static_cast<std::intptr_t>(offset));
        if (!IsPlausibleData(address)) {
            VPE_WARN("address to process [{}] is out of range. Exiting loop...", Hex(address));
            break;
        }
        VPE_INFO("address to process [{}] is within range. Processing...", Hex(address));
        const std::uintptr_t form = ReadWord(address);
        if (!IsPlausibleData(form)) {
            VPE_WARN("Form_address [{}] is out of range. Exiting loop...", Hex(form));
            break;
        }
        VPE_INFO("Form_address [{}] is within range. Processing...", Hex(form));
        // Only neighbouring entries are compared: A, A, B, A gives A, B, A.
        if (form == previous) {
            VPE_WARN("previous_address is the current: {}. Skipping...", Hex(form));
            offset += kEntryStride;
            continue;
        }
        VPE_INFO("previous_address [{}] is not the current: [{}]. Processing...", Hex(previous), Hex(form));
        VPE_INFO("Form_vTable is not nullptr of Form_address [{}]. Processing...", Hex(form));
        // The first word of the object is its vtable pointer, and it is tested for range before
        // the search through the promoter tables.
        const std::uintptr_t vtable = ReadWord(form);
        if (!IsInVtableWindow(vtable)) {
            VPE_ERROR("Form_vTable is out of range: {}", Hex(vtable));
            break;
        }
        VPE_INFO("Form_vTable is within range: {}. Processing...", Hex(vtable));
        if (!CanBePersistentPromoter(form, false)) {
            VPE_ERROR("Form_Ptr points to an unsupported form: {}", Hex(form));
            break;
        }
        VPE_INFO("Form_Ptr points to a supported form: {}. Processing...", Hex(form));
        previous = form;
        auto* promoter = reinterpret_cast<RE::TESForm*>(form);
        VPE_INFO("acquired promoter Form [{}] at address: {}", GetFormIDAsHex(promoter), Hex(form));
        found[count++] = promoter;
        offset += kEntryStride;
    }
    VPE_INFO("acquired ({}) promoter Forms in total.", count);
    promoters.assign(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count));
    return promoters;
}

namespace {

// 0x90 is the one-byte x86 no-operation instruction, repeated to fill the whole patch site.
const std::vector<std::uint8_t> kNoOperation(RE::ID::Persistence::kPatchSize, 0x90);

void* PromotionObject()
{
    // Read anew on each call and possibly null, which the callers treat as failure.
    return *RE::ID::Global<RE::ID::Persistence::PromotionObject>();
}

} // namespace

// True means that the game's routine was called; failed reads or writes of the code bytes are only
// logged and don't change the result.
bool ForcePersistent(RE::TESObjectREFR* a_ref, bool, bool a_patch)
{
    if (!a_ref) {
        return false;
    }
    const auto call = [a_ref] { RE::ID::Call<RE::ID::Persistence::ForcePersistent>(nullptr, 0u, a_ref); };
    if (!a_patch) {
        call();
        return true;
    }

    const std::uintptr_t site =
        RE::ID::Address<RE::ID::Persistence::ForcePersistent>() + RE::ID::Persistence::kPatchSite;
    // Held from the read until the bytes are restored. Otherwise a second thread could save the
    // patched bytes as the originals and later write them back for good.
    std::lock_guard guard(SavedCodeBytesMutex);
    const std::vector<std::uint8_t> saved =
        ReadBytes(site, static_cast<std::int32_t>(RE::ID::Persistence::kPatchSize));
    // Without a complete copy the patch isn't applied, since it couldn't be undone; the call then
    // runs on the unpatched code.
    const bool haveSaved = saved.size() == RE::ID::Persistence::kPatchSize;
    if (!haveSaved) {
        VPE_ERROR("read bytes error (01)");
    } else if (!WriteBytes(kNoOperation, site)) {
        VPE_ERROR("write bytes error (01)");
    }
    call();
    // The saved bytes are written back even if writing the patch reported an error.
    if (!haveSaved) {
        VPE_ERROR("read bytes error (02)");
    } else if (!WriteBytes(saved, site)) {
        VPE_ERROR("write bytes error (02)");
    }
    return true;
}

bool PromoteReference(RE::TESObjectREFR* a_ref, RE::TESForm* a_promoter)
{
    void* promotion = a_ref && a_promoter ? PromotionObject() : nullptr;
    if (!promotion) {
        return false;
    }
    RE::ID::Call<RE::ID::Persistence::Promote>(promotion, a_ref, a_promoter, 1u);
    // The extra data list is read after the call, so the answer reflects the state the promotion
    // left; a reference with no list counts as not promoted.
    return a_ref->extraList && RE::ID::Call<RE::ID::Persistence::IsPromotedBy>(a_ref->extraList, a_promoter);
}

bool DemoteReference(RE::TESObjectREFR* a_ref, RE::TESForm* a_promoter)
{
    void* promotion = a_ref && a_promoter ? PromotionObject() : nullptr;
    if (!promotion) {
        return false;
    }
    RE::ID::Call<RE::ID::Persistence::Demote>(promotion, a_ref, a_promoter, 0u);
    // The mirror of PromoteReference: having no extra data list counts as success, because no
    // promoter can be recorded there.
    return !a_ref->extraList ||
           !RE::ID::Call<RE::ID::Persistence::IsPromotedBy>(a_ref->extraList, a_promoter);
}

bool IsPersistencePromotedBy(RE::TESObjectREFR* a_ref, RE::TESForm* a_promoter)
{
    return a_ref && a_promoter && a_ref->extraList &&
           RE::ID::Call<RE::ID::Persistence::IsPromotedBy>(a_ref->extraList, a_promoter);
}
