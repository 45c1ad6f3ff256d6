/*
 * Lets scripts inspect and change inventories by position. Queries build an InventoryReader for
 * the reference, pick an entry by index and, where needed, one stack of it, and keep the reader
 * alive while they use those pointers. Equipping and unequipping work on a temporary object
 * instance instead, and removing and dropping share one helper. An index names a place and not an
 * item, so scripts shouldn't keep one across inventory changes.
 */
#include "Papyrus/InventoryNatives.h"

#include <algorithm>

#include "Helpers/Inventory.h"
#include "Helpers/Lookups.h"
#include "RE/A/Actor.h"
#include "RE/A/ActorEquipManager.h"
#include "RE/B/BGSInventoryList.h"
#include "RE/B/BGSKeyword.h"
#include "RE/B/BGSMod.h"
#include "RE/B/BGSObjectInstance.h"
#include "RE/E/ExtraDataList.h"
#include "RE/E/ExtraReferenceHandle.h"
#include "RE/FormIDs.h"
#include "RE/IDs.h"
#include "RE/R/RemoveItemData.h"
#include "RE/T/TESObjectARMA.h"
#include "RE/T/TESObjectARMO.h"
#include "RE/T/TESObjectMISC.h"
#include "RE/T/TESObjectREFR.h"

namespace Velmirante {
namespace {

// Keeps an inventory or entry that can't be found apart from a real count of 0.
constexpr std::int32_t kNoCount = -1;
constexpr std::uint8_t kLooseModBit = 0x80;

// Script indices are compared as unsigned: a negative one is past every end.
std::uint32_t Index(std::int32_t a_index)
{
    // For example, -1 becomes 4294967295, so one upper-bound comparison covers both ends of the
    // range.
    return static_cast<std::uint32_t>(a_index);
}

// The entry with a base object, or null.
const RE::BGSInventoryItem* ItemEntry(const InventoryReader& a_inventory, std::int32_t a_index)
{
    const RE::BGSInventoryItem* entry = a_inventory.Entry(Index(a_index));
    return entry && entry->object ? entry : nullptr;
}

// The extra-data list of a stack of an entry with a base object, or null.
RE::ExtraDataList* ItemStackList(const InventoryReader& a_inventory, std::int32_t a_index,
                                 std::int32_t a_stack)
{
    // A bad index, an entry without a base object, a bad stack number and a stack without extra
    // data all end as null, so callers need a single test.
    const RE::BGSInventoryItem* entry = ItemEntry(a_inventory, a_index);
    const RE::BGSInventoryItem::Stack* stack = entry ? NthStack(*entry, Index(a_stack)) : nullptr;
    return stack ? stack->extra : nullptr;
}

// Entries a script receives as a narrower class: one of another class is none.
template <class T, class From> std::vector<T*> AsClass(const std::vector<From*>& a_forms)
{
    std::vector<T*> out;
    out.reserve(a_forms.size());
    for (From* form : a_forms) {
        // A form of another class becomes null and isn't dropped, which keeps length and
        // positions: of three forms with a mismatch in the middle, the result is the first, null
        // and the third.
        out.push_back(form && T::MatchesFormType(form->GetFormTypeCode()) ? static_cast<T*>(form) : nullptr);
    }
    return out;
}

} // namespace

std::vector<RE::TESForm*> GetInventoryItems(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref,
                                            bool a_keepDuplicates)
{
    // The helper's last flag is the reverse of the script's, hence the negation.
    return GetInventoryItemForms(a_ref, false, !a_keepDuplicates);
}

std::vector<RE::TESForm*> GetEquippedInventoryItems(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor)
{
    // Repeats are left out here, as when GetInventoryItems is told not to keep duplicates.
    return GetInventoryItemForms(a_actor, true, true);
}

std::int32_t GetInventoryItemCount(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref)
{
    const InventoryReader inventory(a_ref);
    // A reference without an inventory list gives -1; a list that exists but is empty gives 0.
    if (!inventory.List()) {
        return kNoCount;
    }
    return static_cast<std::int32_t>(inventory.Entries().size());
}

std::int32_t GetItemStackCount(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref, std::int32_t a_index)
{
    const InventoryReader inventory(a_ref);
    // Uses the plain entry and not ItemEntry, so an entry without a base object still reports its
    // stacks.
    const RE::BGSInventoryItem* entry = inventory.Entry(Index(a_index));
    return entry ? static_cast<std::int32_t>(StacksOf(*entry).size()) : kNoCount;
}

bool IsNthItemEquipped(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor, std::int32_t a_index)
{
    const InventoryReader inventory(a_actor);
    const RE::BGSInventoryItem* entry = ItemEntry(inventory, a_index);
    return entry && entry->IsEquipped();
}

bool IsNthItemEquipStateLocked(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor, std::int32_t a_index)
{
    const InventoryReader inventory(a_actor);
    const RE::BGSInventoryItem* entry = ItemEntry(inventory, a_index);
    return entry && entry->IsEquipStateLocked();
}

std::string GetDisplayNameOfItem(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref,
                                 std::int32_t a_index, std::int32_t a_stack, bool a_useBaseName)
{
    const InventoryReader inventory(a_ref);
    const RE::BGSInventoryItem* entry = inventory.Entry(Index(a_index));
    const RE::BGSInventoryItem::Stack* stack = entry ? NthStack(*entry, Index(a_stack)) : nullptr;
    // The name belongs to one stack, because the extra data that goes into it is held per stack.
    return stack ? GetItemDisplayName(stack->extra, entry->object, a_useBaseName) : std::string();
}

std::vector<std::string> GetDisplayNameOfAllItemsInStack(VM&, std::uint32_t, StaticTag,
                                                         RE::TESObjectREFR* a_ref, std::int32_t a_index,
                                                         bool a_useBaseName)
{
    std::vector<std::string> names;
    const InventoryReader inventory(a_ref);
    const RE::BGSInventoryItem* entry = inventory.Entry(Index(a_index));
    if (!entry) {
        return names;
    }
    for (const auto& stack : StacksOf(*entry)) {
        std::string name = GetItemDisplayName(stack.extra, entry->object, a_useBaseName);
        // Unnamed stacks are skipped, so a position in the result needn't equal the stack number:
        // names A, empty and C give A and C.
        if (!name.empty()) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

std::vector<RE::BGSKeyword*> GetKeywordsOfItem(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref,
                                               std::int32_t a_index, std::int32_t a_stack)
{
    const InventoryReader inventory(a_ref);
    const RE::BGSInventoryItem* entry = inventory.Entry(Index(a_index));
    const RE::BGSInventoryItem::Stack* stack = entry ? NthStack(*entry, Index(a_stack)) : nullptr;
    if (!stack) {
        return {};
    }
    // Keywords of this stack's instance are joined with those of the base form, and a keyword may
    // occur in both.
    std::vector<RE::BGSKeyword*> keywords = GetInstanceKeywords(stack->extra);
    const auto own = GetFormKeywords(entry->object);
    keywords.insert(keywords.end(), own.begin(), own.end());
    // Sorting has to come first because unique only drops neighbouring repeats: K1, K2, K1 becomes
    // K1, K1, K2 and then K1, K2. The order follows the pointers and means nothing to a script.
    std::ranges::sort(keywords);
    const auto [first, last] = std::ranges::unique(keywords);
    keywords.erase(first, last);
    return AsClass<RE::BGSKeyword>(keywords);
}

std::vector<RE::TESObjectARMA*> GetArmorAddonsOfArmorItem(VM&, std::uint32_t, StaticTag,
                                                          RE::TESObjectREFR* a_ref, std::int32_t a_index)
{
    const InventoryReader inventory(a_ref);
    const RE::BGSInventoryItem* entry = inventory.Entry(Index(a_index));
    // The type code has to be confirmed before the unchecked cast to armor below.
    if (!entry || !entry->object || !RE::TESObjectARMO::MatchesFormType(entry->object->formTypeCode)) {
        return {};
    }
    const auto* armor = static_cast<const RE::TESObjectARMO*>(entry->object);
    // The array pointer is tested before a span is built from it and the count.
    if (!armor->addons) {
        return {};
    }
    std::vector<RE::TESObjectARMA*> addons;
    addons.reserve(armor->addonCount);
    for (const auto& element : std::span(armor->addons, armor->addonCount)) {
        addons.push_back(element.addon);
    }
    return AsClass<RE::TESObjectARMA>(addons);
}

bool IsNthItemQuestItem(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref, std::int32_t a_index,
                        std::int32_t a_stack)
{
    const InventoryReader inventory(a_ref);
    // Quest status is read from the stack's extra data, so two stacks of one entry can give
    // different answers.
    const RE::ExtraDataList* list = ItemStackList(inventory, a_index, a_stack);
    return list && list->IsQuestItem();
}

bool DoesInventoryContainQuestItem(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref)
{
    const InventoryReader inventory(a_ref);
    for (const auto& entry : inventory.Entries()) {
        if (!entry.object) {
            continue;
        }
        // The first quest stack found ends the search; stacks without extra data are passed over.
        for (const auto& stack : StacksOf(entry)) {
            if (stack.extra && stack.extra->IsQuestItem()) {
                return true;
            }
        }
    }
    return false;
}

RE::TESObjectREFR* GetNthItemReference(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref,
                                       std::int32_t a_index, std::int32_t a_stack)
{
    const InventoryReader inventory(a_ref);
    RE::ExtraDataList* list = ItemStackList(inventory, a_index, a_stack);
    if (!list) {
        return nullptr;
    }
    // Stays 0 when the stack has no reference handle, and that 0 is then what gets looked up.
    std::uint32_t handle = 0;
    {
        // The read lock covers finding the extra data and copying its handle. Only the number
        // leaves the block, so the lookup below runs after the lock is released.
        RE::BSAutoReadLock guard(list->extraRWLock);
        if (const auto* extra = static_cast<const RE::ExtraReferenceHandle*>(
                list->GetByType(RE::ExtraReferenceHandle::kType))) {
            handle = extra->handle;
        }
    }
    return GetReferenceFromHandle(handle);
}

bool IsModCollection(VM&, std::uint32_t, StaticTag, RE::BGSMod::Attachment::Mod* a_mod)
{
    return a_mod && a_mod->IsCollection();
}

bool IsLooseMod(VM&, std::uint32_t, StaticTag, RE::TESObjectMISC* a_misc)
{
    // Only bit 7 counts: a flags byte of 0x81 passes and 0x7F doesn't.
    return a_misc && (a_misc->GetFormFlagsByte() & kLooseModBit) != 0;
}

bool EquipNthItem(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor, std::int32_t a_index,
                  bool a_preventRemoval, bool a_silent)
{
    if (!a_actor) {
        return false;
    }
    // This function owns the instance once it is made and has to release it on each later path.
    RE::BGSObjectInstance* instance = MakeNthItemInstance(a_actor, Index(a_index));
    if (!instance) {
        return false;
    }
    RE::ActorEquipManager* manager = RE::ActorEquipManager::GetSingleton();
    if (manager) {
        // the player's removal guard is the script's choice; other actors always keep theirs
        const std::uint8_t last = a_actor->formID == RE::FormID::kPlayerRef ? a_preventRemoval : 1;
        // The silent flag is inverted for the manager, so a silent call passes false.
        manager->EquipObject(a_actor, instance, nullptr, 1, 0, !a_silent, 0, last);
    }
    // Released even when there is no manager, and only after the manager has used it. The result
    // says whether the request reached the manager, not whether the item ended up equipped.
    RE::BGSObjectInstance::Release(instance);
    return manager != nullptr;
}

bool UnequipNthItem(VM&, std::uint32_t, StaticTag, RE::Actor* a_actor, std::int32_t a_index,
                    bool a_preventEquip, bool a_silent)
{
    if (!a_actor) {
        return false;
    }
    RE::BGSObjectInstance* instance = MakeNthItemInstance(a_actor, Index(a_index));
    if (!instance) {
        return false;
    }
    RE::ActorEquipManager* manager = RE::ActorEquipManager::GetSingleton();
    if (manager) {
        // Here the script's a_preventEquip is passed on for any actor, unlike the last argument in
        // EquipNthItem, which follows the script only for the player.
        manager->UnequipObject(a_actor, instance, nullptr, 1, a_preventEquip, !a_silent, 0, nullptr);
    }
    RE::BGSObjectInstance::Release(instance);
    // As with equipping, true means the manager was called.
    return manager != nullptr;
}

bool RemoveNthItem(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref, std::int32_t a_index,
                   std::int32_t a_count, std::int32_t a_reason, RE::TESObjectREFR* a_destination)
{
    // Has to precede the cast to unsigned, which would turn -1 into a count of 4294967295.
    if (a_count <= 0) {
        return false;
    }
    // The reason goes to the helper as given, without a range check here. Of the helper's result
    // only the success flag is kept.
    return RemoveOrDropNthItem(a_ref, Index(a_index), static_cast<std::uint32_t>(a_count),
                               static_cast<std::uint32_t>(a_reason), a_destination)
        .success;
}

RE::TESObjectREFR* DropNthItem(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref, std::int32_t a_index,
                               std::int32_t a_count)
{
    if (a_count <= 0) {
        return nullptr;
    }
    // Same helper as RemoveNthItem, with the reason fixed to dropping and no destination. The
    // script gets the reference from the result in place of the success flag.
    return RemoveOrDropNthItem(a_ref, Index(a_index), static_cast<std::uint32_t>(a_count),
                               RE::RemoveItemData::kDropReason, nullptr)
        .reference;
}

bool ResetInventory(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref, bool a_first, bool a_second)
{
    // The reset goes ahead only if the helper returns data for the reference. True means the reset
    // was called, as the call's own outcome isn't examined.
    if (!GetGuardedRefData(a_ref)) {
        return false;
    }
    a_ref->ResetInventory(a_first, a_second, true);
    return true;
}

bool CopyInventoryItems(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_from, RE::TESObjectREFR* a_to,
                        std::vector<std::int32_t> a_formTypes)
{
    return ::CopyInventoryItems(a_from, a_to, std::move(a_formTypes));
}

bool PrintInventoryToFile(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref, std::string a_folder,
                          std::string a_fileName)
{
    // The InventoryUtils qualifier selects the helper, as this function has the same name.
    return InventoryUtils::PrintInventoryToFile(a_ref, std::move(a_folder), std::move(a_fileName));
}

} // namespace Velmirante
