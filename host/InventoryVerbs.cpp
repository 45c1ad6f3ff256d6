/*
 * Builds and prints simulated inventories for a scenario. Keyword and item steps create forms,
 * container and actor steps create holders with an empty inventory, add appends an entry to a
 * holder, and show prints the result. Steps refer to earlier ones by form ID, so a form has to
 * exist before a list or an add names it. The functions that take options read them before they
 * change the world, so a rejected option leaves nothing half made.
 */
#include "InventoryVerbs.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "ActionText.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSInventoryList.h"
#include "RE/B/BGSKeyword.h"
#include "RE/T/TESObjectREFR.h"
#include "sim/Inventory.h"
#include "sim/ScriptMachine.h"
#include "sim/World.h"

namespace host::InventoryVerbs {
namespace {

// The forms of an ID list option, 0 for a null entry.
bool FormsOf(const ActionText& a_text, const char* a_option, std::vector<RE::TESForm*>& a_out,
             std::string& a_error)
{
    // An absent option is treated as empty text. a_out is replaced only if the whole list
    // resolves; on failure it keeps its contents and a_error tells why.
    auto forms = FormsOfList(a_option, a_text.Option(a_option).value_or(""), a_error);
    if (forms) {
        a_out = std::move(*forms);
    }
    return forms.has_value();
}

// Turns the resolved forms into keyword pointers in the same order. An ID of 0 stays in the list
// as a null keyword, so positions and length match what was written.
std::optional<std::vector<RE::BGSKeyword*>> KeywordsOf(const ActionText& a_text, const char* a_option,
                                                       std::string& a_error)
{
    std::vector<RE::TESForm*> forms;
    if (!FormsOf(a_text, a_option, forms, a_error)) {
        return std::nullopt;
    }
    std::vector<RE::BGSKeyword*> keywords;
    for (auto* form : forms) {
        keywords.push_back(static_cast<RE::BGSKeyword*>(form));
    }
    return keywords;
}

void Show(const RE::TESObjectREFR& a_ref)
{
    const RE::BGSInventoryList* list = a_ref.inventoryList;
    // Having no inventory list is different from having an empty one, which prints "0 entries"
    // below.
    if (!list) {
        std::printf("inventory | %08X has no inventory\n", a_ref.formID);
        return;
    }
    std::printf("inventory | %08X: %u entr%s\n", a_ref.formID, list->entryCount,
                list->entryCount == 1 ? "y" : "ies");
    for (std::uint32_t i = 0; i < list->entryCount; ++i) {
        const auto& entry = list->entries[i];
        std::uint32_t items = 0;
        // The test of entry.stacks sits in the loop condition, so an entry with a null stack array
        // counts 0 items whatever its stackCount says. Stacks of 3 and 2 print as x5 in 2 stacks.
        for (std::uint32_t s = 0; entry.stacks && s < entry.stackCount; ++s) {
            items += entry.stacks[s].count;
        }
        std::printf("inventory |   (%u) %s x%u in %u stack%s%s%s\n", i,
                    sim::ToString(sim::Value::Form(entry.object)).c_str(), items, entry.stackCount,
                    entry.stackCount == 1 ? "" : "s", entry.IsEquipped() ? ", equipped" : "",
                    entry.IsEquipStateLocked() ? ", locked" : "");
    }
}

bool Keyword(const ActionText& a_text, std::string&)
{
    sim::World::Get().AddKeyword(a_text.ids[0]);
    return true;
}

bool Item(const ActionText& a_text, std::string& a_error)
{
    // The type is narrowed to one byte below. Without this limit 0x100 would silently become type
    // 0.
    if (a_text.ids[1] > 0xFF) {
        a_error = "inventory item needs a form type from 0 to 0xFF";
        return false;
    }
    sim::FormData data{.id = a_text.ids[0],
                       .type = static_cast<std::uint8_t>(a_text.ids[1]),
                       .fullName = a_text.Option("name")};
    // Without the option data.keywords stays unset, which is distinct from a list that was given.
    if (a_text.Has("keywords")) {
        data.keywords = KeywordsOf(a_text, "keywords", a_error);
        if (!data.keywords) {
            return false;
        }
    }
    if (a_text.Has("addons")) {
        // Creates the vector first, because FormsOf fills an existing one through its reference.
        data.armorAddons.emplace();
        if (!FormsOf(a_text, "addons", *data.armorAddons, a_error)) {
            return false;
        }
    }
    std::optional<std::uint32_t> flags;
    if (!OptionNumber(a_text, "flags", flags, a_error)) {
        return false;
    }
    // The form is added after all options have parsed, so a bad list or flag value doesn't leave a
    // form behind under this ID.
    RE::TESForm* form = sim::World::Get().AddForm(data);
    // Flags are overwritten only on request: flags=0 clears them, while leaving the option out
    // keeps what AddForm set.
    if (flags) {
        form->formFlags = *flags;
    }
    return true;
}

// Shared by container and actor. It makes two forms: a base that carries the name, and a reference
// to that base that carries the step's ID, which is the one later steps use.
RE::TESObjectREFR* Holder(const ActionText& a_text, bool a_actor)
{
    auto& world = sim::World::Get();
    RE::TESForm* base = world.AddForm({.id = 0,
                                       .type = a_actor ? std::uint8_t{0x32} : std::uint8_t{0x1D},
                                       .fullName = a_text.Option("name")});
    RE::TESObjectREFR* ref =
        a_actor ? static_cast<RE::TESObjectREFR*>(world.AddActor(base, {.id = a_text.ids[0]}))
                : world.AddReference(base,
                                     {.id = a_text.ids[0],
                                      .guardedData = a_text.Has("guarded") ? std::optional<std::uintptr_t>(1)
                                                                           : std::nullopt});
    // Gives the new holder an inventory without entries, so add has a list to append to and show
    // doesn't report a missing one.
    sim::Inventories::Get().Fill(ref, {});
    return ref;
}

bool Container(const ActionText& a_text, std::string&)
{
    return Holder(a_text, false) != nullptr;
}

bool Actor(const ActionText& a_text, std::string&)
{
    return Holder(a_text, true) != nullptr;
}

// Resolves holder, item, options and keywords first and appends last, so each failing path returns
// with the inventory unchanged.
bool Add(const ActionText& a_text, std::string& a_error)
{
    auto* ref = FindForm<RE::TESObjectREFR>(a_text.ids[0], "reference", a_error);
    // Item ID 0 asks for an entry without an object. The test below therefore treats a null item
    // as an error just when a nonzero ID was given.
    RE::TESForm* item = ref && a_text.ids[1] ? FindAnyForm(a_text.ids[1], a_error) : nullptr;
    if (!ref || (a_text.ids[1] && !item)) {
        return false;
    }
    sim::StackData stack{.extraDataList = !a_text.Has("nolist"),
                         .displayName = a_text.Option("name"),
                         .questItem = a_text.Has("quest")};
    std::optional<std::uint32_t> count;
    std::optional<std::uint32_t> itemRef;
    if (!OptionNumber(a_text, "count", count, a_error) || !OptionID(a_text, "ref", itemRef, a_error)) {
        return false;
    }
    // Without count=N the stack keeps the default count of StackData.
    if (count) {
        stack.count = *count;
    }
    if (itemRef) {
        auto* own = FindForm<RE::TESObjectREFR>(*itemRef, "reference", a_error);
        if (!own) {
            return false;
        }
        // The stack refers to its own reference by handle, not by pointer, so the handle is
        // fetched from the world here.
        stack.itemHandle = sim::World::Get().HandleOf(own);
    }
    if (a_text.Has("instance")) {
        auto keywords = KeywordsOf(a_text, "instance", a_error);
        if (!keywords) {
            return false;
        }
        // These keywords belong to the stack. The entry gets separate instance data, left at its
        // defaults, in the Append call.
        stack.instance = sim::InstanceData{std::move(*keywords)};
    }
    // Combines the two equip options into one byte: equipped alone gives 0x01, locked alone 0x08,
    // both 0x09.
    const std::uint8_t flags = (a_text.Has("equipped") ? 0x01 : 0) | (a_text.Has("locked") ? 0x08 : 0);
    // Each call makes a new entry with exactly one stack, so two stacks in one entry can't be
    // built through this action.
    sim::Inventories::Get().Append(
        ref, {.object = item, .instance = sim::InstanceData{}, .stacks = {stack}, .flags = flags});
    return true;
}

bool ShowInventory(const ActionText& a_text, std::string& a_error)
{
    auto* ref = FindForm<RE::TESObjectREFR>(a_text.ids[0], "reference", a_error);
    if (ref) {
        Show(*ref);
    }
    return ref != nullptr;
}

// clang-format off
const ActionRule kRules[] = {
    {"keyword", {"ID"}, {}, Keyword, "a keyword form"},
    {"item", {"ID", "TYPE"}, {"name=TEXT", "flags=N", "keywords=ID,...", "addons=ID,..."}, Item,
     "an item form of the form type, with a full name, form flags, keywords and an armor's addons, 0 for a null "
     "addon"},
    {"container", {"ID"}, {"name=TEXT", "guarded"}, Container,
     "a reference with an empty inventory; guarded: its guarded record is set"},
    {"actor", {"ID"}, {"name=TEXT"}, Actor, "an actor with an empty inventory"},
    {"add", {"REF", "ITEM"}, {"count=N", "name=TEXT", "equipped", "locked", "quest", "instance=ID,...", "nolist",
                              "ref=ID"}, Add,
     "appends an entry of the item, 0 for none, with its own instance data and one stack of N items: its display "
     "name, equip state, quest mark, instance keywords, no extra-data list, its own reference"},
    {"show", {"REF"}, {}, ShowInventory, "prints the entries: inventory | (N) [Form ID] xCOUNT in S stacks"},
};
// clang-format on

} // namespace

// The rows are in static storage, so the span outlives the call.
std::span<const ActionRule> Actions()
{
    return kRules;
}

} // namespace host::InventoryVerbs
