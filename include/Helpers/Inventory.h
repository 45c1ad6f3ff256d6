#pragma once

// The items a reference carries, addressed by position: the Nth entry of its inventory and the Nth
// stack of an entry; their names and keywords; equipping, removing and copying them; and the text dump
// of an inventory. Every object is borrowed from the game for the call.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "RE/B/BGSInventoryItem.h"

namespace RE {
class BGSInventoryList;
class BGSKeyword;
class BGSObjectInstance;
class ExtraDataList;
class TBO_InstanceData;
class TESForm;
class TESObjectREFR;
} // namespace RE

// A reference's inventory held for reading: the inventory lock is held from construction to
// destruction, so entries and stacks stay valid for the walk. Make no call that changes an inventory
// while one is alive.
class InventoryReader
{
public:
    // A null reference gives an empty reader that holds no lock.
    explicit InventoryReader(RE::TESObjectREFR* a_ref);
    ~InventoryReader();
    InventoryReader(const InventoryReader&) = delete;
    InventoryReader& operator=(const InventoryReader&) = delete;

    // Null for a null reference or one without an inventory.
    RE::BGSInventoryList* List() const noexcept { return list_; }
    // The entries in list order; empty without a list or with a null entry array.
    std::span<RE::BGSInventoryItem> Entries() const noexcept;
    // Entry index (compared as unsigned, so negative script values fail), or null.
    RE::BGSInventoryItem* Entry(std::uint32_t a_index) const noexcept;

private:
    RE::TESObjectREFR* ref_{nullptr};
    RE::BGSInventoryList* list_{nullptr};
};

// The entry's stacks in order; empty with a null stack array.
std::span<RE::BGSInventoryItem::Stack> StacksOf(const RE::BGSInventoryItem& a_entry) noexcept;
// Stack index of the entry (compared as unsigned), or null.
RE::BGSInventoryItem::Stack* NthStack(const RE::BGSInventoryItem& a_entry, std::uint32_t a_index) noexcept;

// The base objects of the entries in list order, entries without one left out; only equipped entries
// when asked; sorted by address with repeats removed when asked.
std::vector<RE::TESForm*> GetInventoryItemForms(RE::TESObjectREFR* a_ref, bool a_equippedOnly,
                                                bool a_deduplicate);

// The stack's display name when its list carries a non-empty one; else the object's full name when
// a_useBaseName is set, else "". "" for a null list or object.
std::string GetItemDisplayName(RE::ExtraDataList* a_list, RE::TESForm* a_object, bool a_useBaseName);
// The stack's display name, or "" (never the base object's name).
std::string GetStackDisplayName(RE::ExtraDataList* a_list);

// The non-null keywords of the form's keyword component, sorted by address, each once.
std::vector<RE::BGSKeyword*> GetFormKeywords(RE::TESForm* a_form);
// Every keyword of the stack's instance data (nulls included), sorted by address, each once.
std::vector<RE::BGSKeyword*> GetInstanceKeywords(RE::ExtraDataList* a_list);

// A new object instance of the object, carrying the instance data (which may be null); null when the
// game heap is exhausted. Give it back with RE::BGSObjectInstance::Release.
RE::BGSObjectInstance* MakeObjectInstance(RE::TESForm* a_object, RE::TBO_InstanceData* a_instanceData);

// The object instance of the reference's entry index, made while its inventory is held: it carries the
// entry's instance data for armor and weapons, none for other types. Null when the entry is missing,
// has no base object, or the game heap is exhausted.
RE::BGSObjectInstance* MakeNthItemInstance(RE::TESObjectREFR* a_ref, std::uint32_t a_index);

struct RemoveOrDropResult
{
    RE::TESObjectREFR* reference{nullptr}; // the reference the game made for dropped items, borrowed
    bool success{false};                   // the game's remove call was made
};

// Removes count items of entry index of the reference through the game's remove call, with the reason
// and destination given (reason 3 without a destination drops them into the world).
RemoveOrDropResult RemoveOrDropNthItem(RE::TESObjectREFR* a_ref, std::uint32_t a_index, std::uint32_t a_count,
                                       std::uint32_t a_reason, RE::TESObjectREFR* a_destination);

// Adds every stack of the source's entries of the requested copyable form types to the destination's
// inventory; the source stays as it was. True when at least one stack was copied.
bool CopyInventoryItems(RE::TESObjectREFR* a_from, RE::TESObjectREFR* a_to,
                        std::vector<std::int32_t> a_formTypes);

namespace InventoryUtils {

// Appends a text dump of the reference's inventory to folder + file name (the file name's characters
// that Windows forbids, except the colon, become ";"; "Inventory_<form ID>" when both are empty). False
// without an inventory or entries, when the file cannot be opened, or when writing it fails.
bool PrintInventoryToFile(RE::TESObjectREFR* a_ref, std::string a_folder, std::string a_fileName);

} // namespace InventoryUtils
