#include "Helpers/Inventory.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "Helpers/CodeBytes.h"
#include "Helpers/FormText.h"
#include "Helpers/Logging.h"
#include "Helpers/Lookups.h"
#include "Helpers/Names.h"
#include "Helpers/Strings.h"
#include "OS/OS.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSInventoryList.h"
#include "RE/B/BGSKeyword.h"
#include "RE/B/BGSKeywordForm.h"
#include "RE/B/BGSObjectInstance.h"
#include "RE/E/ExtraDataList.h"
#include "RE/E/ExtraInstanceData.h"
#include "RE/E/ExtraTextDisplayData.h"
#include "RE/FormIDs.h"
#include "RE/N/NiPointer.h"
#include "RE/R/RemoveItemData.h"
#include "RE/RTTI.h"
#include "RE/T/TBO_InstanceData.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESObjectREFR.h"

namespace {

// Form types whose entries hand their instance data to an object instance: armor and weapons.
constexpr std::uint8_t kArmorType = static_cast<std::uint8_t>(RE::FormType::kARMO);
constexpr std::uint8_t kWeaponType = static_cast<std::uint8_t>(RE::FormType::kWEAP);

// A form type as the script's Int list holds it.
constexpr std::int32_t TypeCode(RE::FormType a_type) noexcept
{
    return static_cast<std::int32_t>(a_type);
}

// The copyable form types, the weapon type first: only it has the exclusion-keyword rule. The kit names
// the weapon, armor and misc-item types; the other five are the game's codes as they stand.
constexpr std::array<std::int32_t, 8> kCopyableTypes{TypeCode(RE::FormType::kWEAP),
                                                     TypeCode(RE::FormType::kARMO),
                                                     0x36,
                                                     TypeCode(RE::FormType::kMISC),
                                                     0x39,
                                                     0x23,
                                                     0x31,
                                                     0x35};
// Items whose form-flags byte is exactly this are never copied.
constexpr std::uint8_t kUncopyableFlagsByte = 0x0D;
// The reason code the copy hands the game's add call.
constexpr std::uint32_t kCopyReason = 24;

constexpr std::uint8_t kKeywordType = static_cast<std::uint8_t>(RE::FormType::kKYWD);

template <class T> void SortUnique(std::vector<T*>& a_items)
{
    std::ranges::sort(a_items);
    const auto [first, last] = std::ranges::unique(a_items);
    a_items.erase(first, last);
}

// The first extra data of the type in the list, looked up under the list's read lock.
template <class T> const T* FindExtra(RE::ExtraDataList& a_list)
{
    RE::BSAutoReadLock guard(a_list.extraRWLock);
    return static_cast<const T*>(a_list.GetByType(T::kType));
}

// The instance data an object instance of the entry carries: the entry's own for armor and weapons.
RE::TBO_InstanceData* InstanceDataFor(const RE::BGSInventoryItem& a_entry)
{
    const std::uint8_t type = a_entry.object->GetFormTypeCode();
    return type == kArmorType || type == kWeaponType ? a_entry.instanceData : nullptr;
}

// True when the keyword list holds the exclusion keyword; every keyword is visited.
bool CarriesExclusionKeyword(const RE::BGSKeywordForm& a_keywords)
{
    bool marked = false;
    a_keywords.ForEachKeyword([&](const RE::BGSKeyword* a_keyword) {
        if (a_keyword->formID == RE::FormID::kCopyExclusionKeyword) {
            marked = true;
        }
        return RE::BSContainer::ForEachResult::kContinue;
    });
    return marked;
}

// A stack the copy hands to the destination.
struct PendingCopy
{
    RE::TESForm* object;
    RE::ExtraDataList* extra; // one count taken for the destination; may be null
    std::uint32_t count;
};

} // namespace

InventoryReader::InventoryReader(RE::TESObjectREFR* a_ref) : ref_(a_ref)
{
    if (ref_) {
        ref_->inventoryLock.LockRead();
        list_ = ref_->inventoryList;
    }
}

InventoryReader::~InventoryReader()
{
    if (ref_) {
        ref_->inventoryLock.UnlockRead();
    }
}

std::span<RE::BGSInventoryItem> InventoryReader::Entries() const noexcept
{
    if (!list_ || !list_->entries) {
        return {};
    }
    return {list_->entries, list_->entryCount};
}

RE::BGSInventoryItem* InventoryReader::Entry(std::uint32_t a_index) const noexcept
{
    const auto entries = Entries();
    return a_index < entries.size() ? &entries[a_index] : nullptr;
}

std::span<RE::BGSInventoryItem::Stack> StacksOf(const RE::BGSInventoryItem& a_entry) noexcept
{
    if (!a_entry.stacks) {
        return {};
    }
    return {a_entry.stacks, a_entry.stackCount};
}

RE::BGSInventoryItem::Stack* NthStack(const RE::BGSInventoryItem& a_entry, std::uint32_t a_index) noexcept
{
    const auto stacks = StacksOf(a_entry);
    return a_index < stacks.size() ? &stacks[a_index] : nullptr;
}

std::vector<RE::TESForm*> GetInventoryItemForms(RE::TESObjectREFR* a_ref, bool a_equippedOnly,
                                                bool a_deduplicate)
{
    std::vector<RE::TESForm*> forms;
    const InventoryReader inventory(a_ref);
    for (const auto& entry : inventory.Entries()) {
        if (!entry.object || (a_equippedOnly && !entry.IsEquipped())) {
            continue;
        }
        forms.push_back(entry.object);
    }
    if (a_deduplicate && forms.size() >= 2) {
        SortUnique(forms);
    }
    return forms;
}

std::string GetStackDisplayName(RE::ExtraDataList* a_list)
{
    if (!a_list) {
        return {};
    }
    RE::BSAutoReadLock guard(a_list->extraRWLock);
    // the display-name extra data marks the name; the text itself is the list's own
    if (!a_list->GetByType(RE::ExtraTextDisplayData::kType) || a_list->displayName.empty()) {
        return {};
    }
    return a_list->displayName.c_str();
}

std::string GetItemDisplayName(RE::ExtraDataList* a_list, RE::TESForm* a_object, bool a_useBaseName)
{
    if (!a_list || !a_object) {
        return {};
    }
    std::string name = GetStackDisplayName(a_list);
    if (!name.empty()) {
        return name;
    }
    return a_useBaseName ? GetTESFullName(a_object) : std::string();
}

std::vector<RE::BGSKeyword*> GetFormKeywords(RE::TESForm* a_form)
{
    std::vector<RE::BGSKeyword*> keywords;
    const auto* component = RE::starfield_cast<const RE::BGSKeywordForm*>(a_form);
    if (!component || !component->keywords) {
        return keywords;
    }
    for (RE::BGSKeyword* keyword : std::span(component->keywords, component->numKeywords)) {
        if (keyword) {
            keywords.push_back(keyword);
        }
    }
    SortUnique(keywords);
    return keywords;
}

std::vector<RE::BGSKeyword*> GetInstanceKeywords(RE::ExtraDataList* a_list)
{
    std::vector<RE::BGSKeyword*> keywords;
    if (!a_list) {
        return keywords;
    }
    const auto* extra = FindExtra<RE::ExtraInstanceData>(*a_list);
    if (!extra || !extra->instanceData) {
        return keywords;
    }
    const RE::BGSKeywordForm* list = extra->instanceData->GetKeywordData();
    if (!list || !list->keywords) {
        return keywords;
    }
    keywords.assign(list->keywords, list->keywords + list->numKeywords);
    SortUnique(keywords);
    return keywords;
}

RE::BGSObjectInstance* MakeObjectInstance(RE::TESForm* a_object, RE::TBO_InstanceData* a_instanceData)
{
    return RE::BGSObjectInstance::Create(a_object, a_instanceData);
}

RE::BGSObjectInstance* MakeNthItemInstance(RE::TESObjectREFR* a_ref, std::uint32_t a_index)
{
    const InventoryReader inventory(a_ref);
    const RE::BGSInventoryItem* entry = inventory.Entry(a_index);
    if (!entry || !entry->object) {
        return nullptr;
    }
    // the instance holds its own count of the instance data once the lock is given back
    return MakeObjectInstance(entry->object, InstanceDataFor(*entry));
}

RemoveOrDropResult RemoveOrDropNthItem(RE::TESObjectREFR* a_ref, std::uint32_t a_index, std::uint32_t a_count,
                                       std::uint32_t a_reason, RE::TESObjectREFR* a_destination)
{
    RemoveOrDropResult result;
    // a reference without a handle cannot give items away: no game call at all
    if (!a_ref || a_count == 0 || a_ref->GetHandleValue() == 0) {
        return result;
    }
    const std::uint32_t handle = a_ref->GetHandleValue();
    RE::BGSObjectInstance* instance = MakeNthItemInstance(a_ref, a_index);
    if (!instance) {
        return result;
    }

    RE::RemoveItemData data{};
    data.object = instance->object;
    data.instanceData = instance->instanceData;
    if (data.instanceData) {
        data.instanceData->IncRef();
    }
    data.index = RE::TESObjectREFR::LookupRemoveIndex(handle, instance->object);
    data.count = a_count;
    data.reason = a_reason;
    data.destination = a_destination;

    std::uint32_t droppedHandle = 0;
    a_ref->RemoveItem(droppedHandle, data);
    if (droppedHandle != 0) {
        RE::NiPointer<RE::TESObjectREFR> dropped;
        RE::LookupREFRByHandle(droppedHandle, dropped);
        result.reference = dropped.get();
    }

    RE::BGSObjectInstance::Release(instance);
    if (data.instanceData) {
        data.instanceData->DecRef();
    }
    result.success = true;
    return result;
}

bool CopyInventoryItems(RE::TESObjectREFR* a_from, RE::TESObjectREFR* a_to,
                        std::vector<std::int32_t> a_formTypes)
{
    if (!a_from || !a_to || a_from->formID == a_to->formID || a_formTypes.empty()) {
        return false;
    }
    const auto* exclusion = RE::TESForm::LookupByID(RE::FormID::kCopyExclusionKeyword);
    if (!exclusion || exclusion->GetFormTypeCode() != kKeywordType) {
        return false;
    }
    const auto* exclusionKeyword = static_cast<const RE::BGSKeyword*>(exclusion);

    std::array<bool, kCopyableTypes.size()> requested{};
    for (std::size_t i = 0; i < kCopyableTypes.size(); ++i) {
        requested[i] = std::ranges::find(a_formTypes, kCopyableTypes[i]) != a_formTypes.end();
    }
    const auto isRequested = [&](std::int32_t a_type) {
        const auto it = std::ranges::find(kCopyableTypes, a_type);
        return it != kCopyableTypes.end() && requested[static_cast<std::size_t>(it - kCopyableTypes.begin())];
    };

    // The stacks are chosen while the source is held for reading and added after it is given back,
    // so no inventory changes while one is held.
    std::vector<PendingCopy> copies;
    {
        const InventoryReader inventory(a_from);
        if (inventory.Entries().empty()) {
            return false;
        }
        VPE_TRACE("copying items from inventory of {} to {}...", GetFormAsString(a_from),
                  GetFormAsString(a_to));
        for (const auto& entry : inventory.Entries()) {
            if (!entry.object) {
                continue;
            }
            for (const auto& stack : StacksOf(entry)) {
                const std::int32_t type = entry.object->GetFormTypeCode();
                if (entry.object->GetFormFlagsByte() == kUncopyableFlagsByte || !isRequested(type)) {
                    continue;
                }
                if (type == kWeaponType) {
                    if (HasKeyword(entry.object, exclusionKeyword)) {
                        continue;
                    }
                    const RE::BGSKeywordForm* keywords =
                        entry.instanceData ? entry.instanceData->GetKeywordData() : nullptr;
                    if (keywords && CarriesExclusionKeyword(*keywords)) {
                        continue;
                    }
                }
                // no count of zero items goes to the game
                if (stack.count == 0) {
                    continue;
                }
                if (stack.extra) {
                    stack.extra->IncRef();
                }
                copies.push_back({entry.object, stack.extra, stack.count});
            }
        }
    }

    for (const auto& copy : copies) {
        a_to->AddObjectToContainer(copy.object, copy.extra, copy.count, a_from, kCopyReason);
        VPE_TRACE("copying ItemBoundObj {} with count: {}",
                  GetFormAsString(copy.object, true, false, true, false), copy.count);
    }
    return !copies.empty();
}

namespace InventoryUtils {
namespace {

constexpr std::string_view kForbiddenFileNameCharacters = "|\"*/<>?\\";

// Largest storage the dump's buffer keeps for the next dump on its thread.
constexpr std::size_t kKeptDumpStorage = 4 * 1024 * 1024;

void AppendEntryLine(std::string& a_out, std::size_t a_index, const RE::BGSInventoryItem& a_entry)
{
    const auto out = std::back_inserter(a_out);
    if (!a_entry.object) {
        fmt::format_to(out, " ({}) !!!nullptr item.object!!!", a_index);
        return;
    }
    fmt::format_to(out, " ({}) {:08X} ", a_index, a_entry.object->formID);
    AppendFormAsString(a_out, a_entry.object, true, true, true, true);
    fmt::format_to(out, " (IsEquipped: {})  (IsEquipStateLocked: {}) ", a_entry.IsEquipped() ? 1 : 0,
                   a_entry.IsEquipStateLocked() ? 1 : 0);
}

// The stack's display name in place, as GetStackDisplayName reads it.
std::string_view StackDisplayName(RE::ExtraDataList* a_list)
{
    RE::BSAutoReadLock guard(a_list->extraRWLock);
    if (!a_list->GetByType(RE::ExtraTextDisplayData::kType)) {
        return {};
    }
    return a_list->displayName.view();
}

void AppendStackLine(std::string& a_out, std::size_t a_index, std::size_t a_total,
                     const RE::BGSInventoryItem::Stack& a_stack)
{
    fmt::format_to(std::back_inserter(a_out), "         ({}/{}; {}) ", a_index, a_total, a_stack.count);
    if (a_stack.count == 0) {
        a_out += "[Stack: ";
        AppendPointerAsHex(a_out, &a_stack);
        a_out += "] !!!Stack.count == 0 !!! ";
        return;
    }
    if (!a_stack.extra) {
        a_out += "!!!nullptr Extra!!! [Stack: ";
        AppendPointerAsHex(a_out, &a_stack);
        a_out += "]";
        return;
    }
    a_out += "[Name: ";
    AppendEscapedLogText(a_out, StackDisplayName(a_stack.extra));
    a_out += "] [Stack: ";
    AppendPointerAsHex(a_out, &a_stack);
    a_out += "] [Extra: ";
    AppendPointerAsHex(a_out, a_stack.extra);
    a_out += "] ";
}

// The dump's lines, built while the inventory is held for reading, each ended by a line feed (no line
// holds one: names are escaped); false without entries.
bool DumpLines(RE::TESObjectREFR* a_ref, std::string& a_out)
{
    const InventoryReader inventory(a_ref);
    const auto entries = inventory.Entries();
    if (entries.empty()) {
        return false;
    }
    a_out += "Inventory owner: ";
    AppendEscapedLogText(a_out, GetReferenceNameView(a_ref));
    fmt::format_to(std::back_inserter(a_out), " [FormID: {:08X}] [EditorID: ", a_ref->formID);
    AppendEscapedLogText(a_out, GetEditorIDView(a_ref));
    a_out += "] \nExport time: ";
    a_out += Timestamp(false).view();
    a_out += "\n\n";
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const auto& entry = entries[k];
        AppendEntryLine(a_out, k, entry);
        a_out += '\n';
        if (!entry.object) {
            continue;
        }
        const auto stacks = StacksOf(entry);
        if (stacks.empty()) {
            a_out += "     (-1) !!!empty StackArray!!!\n";
            continue;
        }
        for (std::size_t i = 0; i < stacks.size(); ++i) {
            AppendStackLine(a_out, i, stacks.size(), stacks[i]);
            a_out += '\n';
        }
    }
    return true;
}

} // namespace

bool PrintInventoryToFile(RE::TESObjectREFR* a_ref, std::string a_folder, std::string a_fileName)
{
    if (!a_ref) {
        return false;
    }
    // the lines are built under the inventory lock, in one buffer per thread that keeps its storage from
    // dump to dump, and written after the lock is given back
    thread_local std::string lines;
    lines.clear();
    const bool built = DumpLines(a_ref, lines);
    const struct Trim
    {
        ~Trim()
        {
            if (lines.capacity() > kKeptDumpStorage) {
                std::string().swap(lines);
            }
        }
    } trim;
    if (!built) {
        return false;
    }
    std::ranges::replace_if(
        a_fileName, [](char a_c) { return kForbiddenFileNameCharacters.find(a_c) != std::string_view::npos; },
        ';');
    // the path in the folder's own storage, or on the stack for the default name
    std::string& path = a_folder += a_fileName;
    fmt::memory_buffer defaultPath;
    if (path.empty()) {
        fmt::format_to(fmt::appender(defaultPath), "Inventory_{}", GetFormIDAsHex(a_ref));
    }
    OS::TextFile file(path.empty() ? std::string_view(defaultPath.data(), defaultPath.size())
                                   : std::string_view(path));
    if (!file.IsOpen()) {
        VPE_ERROR("std::ofstream error: !log.is_open()");
        return false;
    }
    for (std::size_t start = 0; start < lines.size();) {
        const std::size_t end = lines.find('\n', start);
        file.WriteLine(std::string_view(lines).substr(start, end - start));
        start = end + 1;
    }
    return file.Close();
}

} // namespace InventoryUtils
