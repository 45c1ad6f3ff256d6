#include "ReferenceVerbs.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "RE/B/BGSConditionForm.h"
#include "RE/B/BGSKeyword.h"
#include "RE/T/TESObjectCELL.h"
#include "RE/T/TESObjectREFR.h"
#include "Session.h"
#include "sim/Actors.h"
#include "sim/Cells.h"
#include "sim/Conditions.h"
#include "sim/World.h"

namespace host::ReferenceVerbs {
namespace {

constexpr const char* kUsage =
    "ref needs keyword ID, base ID [name=TEXT], place ID BASE [name=TEXT] [at=X,Y,Z] [keywords=ID,...] "
    "[deleted] [marker=FLAGS] [markername=TEXT] [workshop=TEXT] [links=ID:KEYWORD,...], cell ID [loaded] "
    "[refs=ID,...] [player] [interior] [grid=SLOT], condition ID holds=ID,... or crosshair ID|none";

struct RefLiteral
{
    std::string action;
    std::vector<std::uint32_t> ids;             // the action's own IDs
    std::map<std::string, std::string> options; // key=value words and bare flags (value "")
};

template <class T> const T& Parsed(const Step& a_step)
{
    return std::any_cast<const T&>(a_step.parsed);
}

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
            float xyz[3]{};
            std::istringstream in(value);
            std::string word;
            for (float& v : xyz) {
                if (!std::getline(in, word, ',') ||
                    std::from_chars(word.data(), word.data() + word.size(), v).ec != std::errc()) {
                    a_error = "ref place at= needs X,Y,Z";
                    return false;
                }
            }
            data.position = {xyz[0], xyz[1], xyz[2]};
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
    RE::TESObjectREFR* ref = sim::World::Get().AddReference(base, data);
    if (a_ref.options.contains("deleted")) {
        ref->formFlags |= 0x20;
    }
    std::printf("ref | placed 0x%X\n", a_ref.ids[0]);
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
    const std::size_t ids =
        ref.action == "place" ? 2
        : ref.action == "keyword" || ref.action == "base" || ref.action == "cell" || ref.action == "condition"
            ? 1
        : ref.action == "crosshair" ? 1
                                    : 0;
    if (ids == 0) {
        a_error = kUsage;
        return false;
    }
    for (std::size_t i = 0; i < ids; ++i) {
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
        ref.options[word.substr(0, eq)] = eq == std::string::npos ? std::string() : word.substr(eq + 1);
    }
    a_parsed = ref;
    return true;
}

bool Ref(Session&, const Step& a_step, std::string& a_error)
{
    const auto& ref = Parsed<RefLiteral>(a_step);
    sim::World& world = sim::World::Get();
    if (ref.action == "keyword") {
        world.AddKeyword(ref.ids[0]);
    } else if (ref.action == "base") {
        std::optional<std::string> name;
        if (const auto it = ref.options.find("name"); it != ref.options.end()) {
            name = NameText(it->second);
        }
        world.AddForm({.id = ref.ids[0], .type = 0x24, .fullName = name});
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
    }
    return true;
}

} // namespace host::ReferenceVerbs
