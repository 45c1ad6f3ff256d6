#include "InventoryVerbs.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "GameRun.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSInventoryList.h"
#include "RE/B/BGSKeyword.h"
#include "RE/T/TESObjectREFR.h"
#include "sim/Inventory.h"
#include "sim/ScriptMachine.h"
#include "sim/World.h"

namespace host::InventoryVerbs {
namespace {

// One inventory step: the action, the form IDs after it, then NAME=VALUE options and bare flags.
struct Action
{
    std::string what;
    std::vector<std::uint32_t> ids;
    std::map<std::string, std::string> options;
};

// What each action takes: its form IDs, the options it knows (flags are options without a value).
struct ActionRule
{
    std::string_view what;
    std::size_t ids;
    std::vector<std::string_view> options;
};

const std::vector<ActionRule>& Rules()
{
    static const std::vector<ActionRule> rules{
        {"keyword", 1, {}},
        {"item", 2, {"name", "flags", "keywords", "addons"}},
        {"container", 1, {"name", "guarded"}},
        {"actor", 1, {"name"}},
        {"add", 2, {"count", "name", "equipped", "locked", "quest", "instance", "nolist", "ref"}},
        {"show", 1, {}},
    };
    return rules;
}

std::optional<std::vector<std::uint32_t>> IDList(const std::string& a_text, std::string& a_error)
{
    std::vector<std::uint32_t> ids;
    std::istringstream in(a_text);
    for (std::string item; std::getline(in, item, ',');) {
        const auto id = ParseUnsigned(item, a_error);
        if (!id) {
            return std::nullopt;
        }
        ids.push_back(*id);
    }
    return ids;
}

std::string FormError(std::uint32_t a_id)
{
    char text[64];
    std::snprintf(text, sizeof(text), "the game has no form 0x%X", a_id);
    return text;
}

template <class T> T* Form(std::uint32_t a_id, std::string& a_error)
{
    auto* form = sim::World::Get().LookupByID(a_id);
    if (!form) {
        a_error = FormError(a_id);
    }
    return static_cast<T*>(form);
}

bool FormsOf(const std::optional<std::vector<std::uint32_t>>& a_ids, std::vector<RE::TESForm*>& a_out,
             std::string& a_error)
{
    for (const auto id : a_ids.value_or(std::vector<std::uint32_t>{})) {
        RE::TESForm* form = id ? Form<RE::TESForm>(id, a_error) : nullptr;
        if (id && !form) {
            return false;
        }
        a_out.push_back(form);
    }
    return true;
}

std::optional<std::string> Option(const Action& a_action, const char* a_name)
{
    const auto it = a_action.options.find(a_name);
    return it != a_action.options.end() ? std::optional<std::string>(it->second) : std::nullopt;
}

void Show(const RE::TESObjectREFR& a_ref)
{
    const RE::BGSInventoryList* list = a_ref.inventoryList;
    if (!list) {
        std::printf("inventory | %08X has no inventory\n", a_ref.formID);
        return;
    }
    std::printf("inventory | %08X: %u entr%s\n", a_ref.formID, list->entryCount,
                list->entryCount == 1 ? "y" : "ies");
    for (std::uint32_t i = 0; i < list->entryCount; ++i) {
        const auto& entry = list->entries[i];
        std::uint32_t items = 0;
        for (std::uint32_t s = 0; entry.stacks && s < entry.stackCount; ++s) {
            items += entry.stacks[s].count;
        }
        std::printf("inventory |   (%u) %s x%u in %u stack%s%s%s\n", i,
                    sim::ToString(sim::Value::Form(entry.object)).c_str(), items, entry.stackCount,
                    entry.stackCount == 1 ? "" : "s", entry.IsEquipped() ? ", equipped" : "",
                    entry.IsEquipStateLocked() ? ", locked" : "");
    }
}

} // namespace

bool ParseInventory(const std::string& a_rest, std::any& a_parsed, std::string& a_error)
{
    const auto words = Words(a_rest);
    const ActionRule* rule = nullptr;
    for (const auto& candidate : Rules()) {
        if (!words.empty() && words[0] == candidate.what) {
            rule = &candidate;
        }
    }
    if (!rule) {
        a_error = "inventory needs keyword, item, container, actor, add or show";
        return false;
    }
    Action action{words[0], {}, {}};
    if (words.size() < 1 + rule->ids) {
        a_error = "inventory " + action.what + " needs " + std::to_string(rule->ids) + " form ID(s)";
        return false;
    }
    for (std::size_t i = 1; i <= rule->ids; ++i) {
        const auto id = ParseUnsigned(words[i], a_error);
        if (!id) {
            return false;
        }
        action.ids.push_back(*id);
    }
    for (std::size_t i = 1 + rule->ids; i < words.size(); ++i) {
        const auto equals = words[i].find('=');
        const std::string name = words[i].substr(0, equals);
        if (std::ranges::find(rule->options, name) == rule->options.end()) {
            a_error = "inventory " + action.what + " does not know " + name;
            return false;
        }
        action.options[name] = equals == std::string::npos ? "" : words[i].substr(equals + 1);
    }
    a_parsed = action;
    return true;
}

bool Inventory(GameRun& a_game, const Step& a_step, std::string& a_error)
{
    const auto& action = std::any_cast<const Action&>(a_step.parsed);
    auto& world = sim::World::Get();
    const auto name = Option(action, "name");
    const auto ids = [&](const char* a_option) -> std::optional<std::vector<std::uint32_t>> {
        const auto text = Option(action, a_option);
        return text ? IDList(*text, a_error) : std::nullopt;
    };
    if (action.what == "keyword") {
        world.AddKeyword(action.ids[0]);
    } else if (action.what == "item") {
        sim::FormData data{
            .id = action.ids[0], .type = static_cast<std::uint8_t>(action.ids[1]), .fullName = name};
        if (Option(action, "keywords")) {
            std::vector<RE::TESForm*> keywords;
            if (!FormsOf(ids("keywords"), keywords, a_error)) {
                return false;
            }
            data.keywords.emplace();
            for (auto* keyword : keywords) {
                data.keywords->push_back(static_cast<RE::BGSKeyword*>(keyword));
            }
        }
        if (Option(action, "addons")) {
            data.armorAddons.emplace();
            if (!FormsOf(ids("addons"), *data.armorAddons, a_error)) {
                return false;
            }
        }
        RE::TESForm* form = world.AddForm(data);
        if (const auto flags = Option(action, "flags")) {
            const auto value = ParseUnsigned(*flags, a_error);
            if (!value) {
                return false;
            }
            form->formFlags = *value;
        }
    } else if (action.what == "container" || action.what == "actor") {
        RE::TESForm* base =
            world.AddForm({.id = 0,
                           .type = action.what == "actor" ? std::uint8_t{0x32} : std::uint8_t{0x1D},
                           .fullName = name});
        RE::TESObjectREFR* ref =
            action.what == "actor"
                ? static_cast<RE::TESObjectREFR*>(world.AddActor(base, {.id = action.ids[0]}))
                : world.AddReference(base, {.id = action.ids[0],
                                            .guardedData = Option(action, "guarded")
                                                               ? std::optional<std::uintptr_t>(1)
                                                               : std::nullopt});
        sim::Inventories::Get().Fill(ref, {});
    } else if (action.what == "add") {
        auto* ref = Form<RE::TESObjectREFR>(action.ids[0], a_error);
        RE::TESForm* item = action.ids[1] ? Form<RE::TESForm>(action.ids[1], a_error) : nullptr;
        if (!ref || (action.ids[1] && !item)) {
            return false;
        }
        sim::StackData stack{.extraDataList = !Option(action, "nolist"),
                             .displayName = name,
                             .questItem = Option(action, "quest").has_value()};
        if (const auto count = Option(action, "count")) {
            const auto value = ParseUnsigned(*count, a_error);
            if (!value) {
                return false;
            }
            stack.count = *value;
        }
        if (const auto itemRef = Option(action, "ref")) {
            const auto id = ParseUnsigned(*itemRef, a_error);
            auto* own = id ? Form<RE::TESObjectREFR>(*id, a_error) : nullptr;
            if (!own) {
                return false;
            }
            stack.itemHandle = world.HandleOf(own);
        }
        if (Option(action, "instance")) {
            std::vector<RE::TESForm*> keywords;
            if (!FormsOf(ids("instance"), keywords, a_error)) {
                return false;
            }
            stack.instance = sim::InstanceData{std::vector<RE::BGSKeyword*>()};
            for (auto* keyword : keywords) {
                stack.instance->keywords->push_back(static_cast<RE::BGSKeyword*>(keyword));
            }
        }
        const std::uint8_t flags =
            (Option(action, "equipped") ? 0x01 : 0) | (Option(action, "locked") ? 0x08 : 0);
        sim::Inventories::Get().Append(
            ref, {.object = item, .instance = sim::InstanceData{}, .stacks = {stack}, .flags = flags});
    } else {
        auto* ref = Form<RE::TESObjectREFR>(action.ids[0], a_error);
        if (!ref) {
            return false;
        }
        Show(*ref);
    }
    a_game.PrintNew();
    return true;
}

} // namespace host::InventoryVerbs
