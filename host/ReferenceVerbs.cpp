#include "ReferenceVerbs.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "GameRun.h"
#include "RE/B/BGSConditionForm.h"
#include "RE/B/BGSKeyword.h"
#include "RE/T/TESObjectCELL.h"
#include "RE/T/TESObjectREFR.h"
#include "sim/Actors.h"
#include "sim/Cells.h"
#include "sim/Conditions.h"
#include "sim/ReferenceProperties.h"
#include "sim/World.h"

namespace host::ReferenceVerbs {
namespace {

constexpr const char* kUsage = "ref needs keyword ID, base ID [OPTIONS...], place ID BASE [OPTIONS...], cell "
                               "ID [OPTIONS...], condition ID "
                               "holds=ID,..., crosshair ID|none or show ID";

// What each action takes: its IDs, then the options it knows (NAME= takes a value, a bare NAME is a flag).
struct ActionRule
{
    std::string_view action;
    std::size_t ids;
    std::vector<std::string_view> options;
};

const std::vector<ActionRule>& Rules()
{
    static const std::vector<ActionRule> rules{
        {"keyword", 1, {}},
        {"base", 1, {"name=", "type=", "flags=", "bounds="}},
        {"place", 2, {"name=",           "at=",       "keywords=", "deleted",   "marker=",
                      "markername=",     "workshop=", "links=",    "packin=",   "groupedpackin=",
                      "persistentcell=", "aliases=",  "mods=",     "harvested", "crime",
                      "vehicle",         "seat",      "size=",     "animated",  "loaded3d"}},
        {"cell", 1, {"loaded", "refs=", "player", "interior", "grid="}},
        {"condition", 1, {"holds="}},
        {"crosshair", 1, {}},
        {"show", 1, {}},
    };
    return rules;
}

std::string Expected(const ActionRule& a_rule)
{
    if (a_rule.options.empty()) {
        return "no options";
    }
    std::string text;
    for (const auto option : a_rule.options) {
        text += (text.empty() ? "" : " ") + std::string(option);
    }
    return text;
}

struct RefLiteral
{
    std::string action;
    std::vector<std::uint32_t> ids;             // the action's own IDs
    std::map<std::string, std::string> options; // key=value words and bare flags (value "")
};

// "_" stands for a blank in names given on the line.
std::string NameText(std::string a_text)
{
    for (char& c : a_text) {
        if (c == '_') {
            c = ' ';
        }
    }
    return a_text;
}

std::optional<std::vector<std::uint32_t>> IDList(const std::string& a_text, std::string& a_error)
{
    std::vector<std::uint32_t> ids;
    std::istringstream in(a_text);
    for (std::string word; std::getline(in, word, ',');) {
        const auto id = ParseUnsigned(word, a_error);
        if (!id) {
            return std::nullopt;
        }
        ids.push_back(*id);
    }
    return ids;
}

// Exactly a_count numbers separated by commas.
std::optional<std::vector<float>> Floats(const std::string& a_text, std::size_t a_count)
{
    std::vector<float> values;
    std::istringstream in(a_text);
    for (std::string word; std::getline(in, word, ',');) {
        float value = 0.0f;
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (ec != std::errc() || end != word.data() + word.size()) {
            return std::nullopt;
        }
        values.push_back(value);
    }
    if (values.size() != a_count) {
        return std::nullopt;
    }
    return values;
}

template <class T> T* Find(std::uint32_t a_id, std::string& a_error)
{
    RE::TESForm* form = sim::World::Get().LookupByID(a_id);
    if (!form) {
        char text[64];
        std::snprintf(text, sizeof(text), "the game has no form 0x%X", a_id);
        a_error = text;
        return nullptr;
    }
    return static_cast<T*>(form);
}

bool Place(const RefLiteral& a_ref, std::string& a_error)
{
    auto* base = Find<RE::TESForm>(a_ref.ids.at(1), a_error);
    if (!base) {
        return false;
    }
    sim::ReferenceData data{.id = a_ref.ids.at(0)};
    for (const auto& [key, value] : a_ref.options) {
        if (key == "name") {
            data.displayName = NameText(value);
        } else if (key == "at") {
            const auto xyz = Floats(value, 3);
            if (!xyz) {
                a_error = "ref place at= needs X,Y,Z";
                return false;
            }
            data.position = {(*xyz)[0], (*xyz)[1], (*xyz)[2]};
        } else if (key == "size") {
            const auto size = Floats(value, 3);
            if (!size) {
                a_error = "ref place size= needs WIDTH,LENGTH,HEIGHT";
                return false;
            }
            data.bounds = {(*size)[0], (*size)[1], (*size)[2]};
        } else if (key == "packin" || key == "groupedpackin" || key == "persistentcell") {
            const auto id = ParseUnsigned(value, a_error);
            RE::TESForm* form = id ? Find<RE::TESForm>(*id, a_error) : nullptr;
            if (!form) {
                return false;
            }
            data.extra.push_back(key == "packin"          ? sim::extra::PackIn(form)
                                 : key == "groupedpackin" ? sim::extra::GroupedPackIn(form)
                                                          : sim::extra::PersistentCell(form));
        } else if (key == "aliases") {
            const auto count = ParseUnsigned(value, a_error);
            if (!count) {
                return false;
            }
            data.extra.push_back(sim::extra::AliasInstances(*count));
        } else if (key == "mods") {
            const auto ids = IDList(value, a_error);
            if (!ids) {
                return false;
            }
            std::vector<const void*> mods;
            for (const std::uint32_t id : *ids) {
                RE::TESForm* mod = id ? Find<RE::TESForm>(id, a_error) : nullptr;
                if (id && !mod) {
                    return false;
                }
                mods.push_back(mod);
            }
            data.extra.push_back(sim::extra::ObjectMods(mods));
        } else if (key == "keywords") {
            const auto ids = IDList(value, a_error);
            if (!ids) {
                return false;
            }
            for (const std::uint32_t id : *ids) {
                auto* keyword = Find<RE::BGSKeyword>(id, a_error);
                if (!keyword) {
                    return false;
                }
                data.keywords.push_back(keyword);
            }
        } else if (key == "marker") {
            const auto flags = ParseUnsigned(value, a_error);
            if (!flags) {
                return false;
            }
            data.extra.push_back(sim::extra::MapMarker(static_cast<std::uint8_t>(*flags)));
        } else if (key == "markername") {
            data.mapMarkerName = NameText(value);
        } else if (key == "workshop") {
            data.extra.push_back(sim::extra::Workshop(NameText(value)));
        } else if (key == "links") {
            std::vector<sim::extra::Link> links;
            std::istringstream in(value);
            for (std::string word; std::getline(in, word, ',');) {
                const auto colon = word.find(':');
                const auto child = ParseUnsigned(word.substr(0, colon), a_error);
                if (!child) {
                    return false;
                }
                auto* childRef = Find<RE::TESObjectREFR>(*child, a_error);
                if (!childRef) {
                    return false;
                }
                const RE::BGSKeyword* keyword = nullptr;
                if (colon != std::string::npos) {
                    const auto id = ParseUnsigned(word.substr(colon + 1), a_error);
                    if (!id || !(keyword = Find<RE::BGSKeyword>(*id, a_error))) {
                        return false;
                    }
                }
                links.push_back({sim::World::Get().HandleOf(childRef), keyword});
            }
            data.extra.push_back(sim::extra::LinkedChildren(links));
        }
    }
    const auto& flags = a_ref.options;
    data.crimeToActivate = flags.contains("crime");
    data.vehicle = flags.contains("vehicle");
    data.vehicleSeat = flags.contains("seat");
    data.animationGraph = flags.contains("animated");
    data.loaded3D = flags.contains("loaded3d");
    RE::TESObjectREFR* ref = sim::World::Get().AddReference(base, data);
    if (flags.contains("deleted")) {
        ref->formFlags |= 0x20;
    }
    if (flags.contains("harvested")) {
        ref->formFlags |= 0x2000;
    }
    std::printf("ref | placed 0x%X\n", a_ref.ids[0]);
    return true;
}

// A base object: an activator unless the type says otherwise; with bounds, a bound object.
bool Base(const RefLiteral& a_ref, std::string& a_error)
{
    sim::FormData data{.id = a_ref.ids.at(0), .type = 0x24};
    std::optional<std::uint32_t> flags;
    for (const auto& [key, value] : a_ref.options) {
        if (key == "name") {
            data.fullName = NameText(value);
        } else if (key == "type" || key == "flags") {
            const auto number = ParseUnsigned(value, a_error);
            if (!number) {
                return false;
            }
            if (key == "type" && *number > 0xFF) {
                a_error = "ref base type= needs a form type from 0 to 0xFF";
                return false;
            }
            if (key == "type") {
                data.type = static_cast<std::uint8_t>(*number);
            } else {
                flags = *number;
            }
        } else if (key == "bounds") {
            const auto bounds = Floats(value, 6);
            if (!bounds) {
                a_error = "ref base bounds= needs six numbers";
                return false;
            }
            data.bounds.emplace();
            std::copy(bounds->begin(), bounds->end(), data.bounds->begin());
        }
    }
    RE::TESForm* form = sim::World::Get().AddForm(data);
    if (flags) {
        form->formFlags = *flags;
    }
    return true;
}

// Prints what the game did to the reference's 3D, physics and model.
bool Show(const RefLiteral& a_ref, std::string& a_error)
{
    auto* ref = Find<RE::TESObjectREFR>(a_ref.ids.at(0), a_error);
    if (!ref) {
        return false;
    }
    const auto effects = sim::ReferenceProperties::EffectsOn(ref);
    const auto join = [](const std::vector<bool>& a_values) {
        std::string text;
        for (const bool value : a_values) {
            text += (text.empty() ? "" : ", ") + std::string(value ? "true" : "false");
        }
        return "[" + text + "]";
    };
    std::printf("ref | 0x%X: 3D updated %zu time%s, physics set up with %s, model hidden %s\n", a_ref.ids[0],
                effects.updates3D, effects.updates3D == 1 ? "" : "s", join(effects.havokFlags).c_str(),
                join(effects.hiddenSets).c_str());
    return true;
}

bool Cell(const RefLiteral& a_ref, std::string& a_error)
{
    RE::TESObjectCELL* cell = sim::World::Get().AddCell({.id = a_ref.ids.at(0)});
    const auto& options = a_ref.options;
    sim::Cells::SetLoaded(cell, options.contains("loaded"));
    if (const auto it = options.find("refs"); it != options.end()) {
        const auto ids = IDList(it->second, a_error);
        if (!ids) {
            return false;
        }
        std::vector<RE::TESObjectREFR*> refs;
        for (const std::uint32_t id : *ids) {
            auto* ref = id ? Find<RE::TESObjectREFR>(id, a_error) : nullptr;
            if (id && !ref) {
                return false;
            }
            refs.push_back(ref);
            if (ref) {
                sim::Cells::MoveTo(ref, cell);
            }
        }
        sim::Cells::SetReferences(cell, refs);
    }
    if (options.contains("player")) {
        sim::Cells::MovePlayerTo(cell);
    }
    if (options.contains("interior")) {
        sim::Cells::SetInteriorCell(cell);
    }
    if (const auto it = options.find("grid"); it != options.end()) {
        const auto slot = ParseUnsigned(it->second, a_error);
        if (!slot || *slot >= 50) {
            a_error = "ref cell grid= needs a slot from 0 to 49";
            return false;
        }
        sim::Cells::SetGridCell(*slot, cell);
    }
    std::printf("ref | cell 0x%X\n", a_ref.ids[0]);
    return true;
}

} // namespace

bool ParseRef(const std::string& a_rest, std::any& a_parsed, std::string& a_error)
{
    std::istringstream in(a_rest);
    RefLiteral ref;
    in >> ref.action;
    const auto rule = std::ranges::find(Rules(), std::string_view(ref.action), &ActionRule::action);
    if (rule == Rules().end()) {
        a_error = kUsage;
        return false;
    }
    for (std::size_t i = 0; i < rule->ids; ++i) {
        std::string word;
        if (!(in >> word)) {
            a_error = kUsage;
            return false;
        }
        if (ref.action == "crosshair" && word == "none") {
            ref.ids.push_back(0);
            continue;
        }
        const auto id = ParseUnsigned(word, a_error);
        if (!id) {
            return false;
        }
        ref.ids.push_back(*id);
    }
    for (std::string word; in >> word;) {
        const auto eq = word.find('=');
        // a value option is known by its name and '=', a flag by its bare name
        const std::string known = eq == std::string::npos ? word : word.substr(0, eq + 1);
        if (std::ranges::find(rule->options, std::string_view(known)) == rule->options.end()) {
            a_error = "ref " + ref.action + " does not know '" + word + "'; it takes " + Expected(*rule);
            return false;
        }
        ref.options[word.substr(0, eq)] = eq == std::string::npos ? std::string() : word.substr(eq + 1);
    }
    a_parsed = ref;
    return true;
}

bool Ref(GameRun&, const Step& a_step, std::string& a_error)
{
    const auto& ref = Parsed<RefLiteral>(a_step);
    sim::World& world = sim::World::Get();
    if (ref.action == "keyword") {
        world.AddKeyword(ref.ids[0]);
    } else if (ref.action == "base") {
        return Base(ref, a_error);
    } else if (ref.action == "place") {
        return Place(ref, a_error);
    } else if (ref.action == "cell") {
        return Cell(ref, a_error);
    } else if (ref.action == "condition") {
        RE::BGSConditionForm* condition = sim::Conditions::AddForm(ref.ids[0]);
        if (const auto it = ref.options.find("holds"); it != ref.options.end()) {
            const auto ids = IDList(it->second, a_error);
            if (!ids) {
                return false;
            }
            for (const std::uint32_t id : *ids) {
                auto* subject = Find<RE::TESObjectREFR>(id, a_error);
                if (!subject) {
                    return false;
                }
                sim::Conditions::HoldsFor(condition, subject);
            }
        }
    } else if (ref.action == "crosshair") {
        RE::TESObjectREFR* target = ref.ids[0] ? Find<RE::TESObjectREFR>(ref.ids[0], a_error) : nullptr;
        if (ref.ids[0] && !target) {
            return false;
        }
        sim::Actors::SetCrosshairRef(target);
    } else if (ref.action == "show") {
        return Show(ref, a_error);
    }
    return true;
}

} // namespace host::ReferenceVerbs
