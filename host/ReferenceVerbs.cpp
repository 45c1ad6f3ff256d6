/*
 * Fills the simulated world with keywords, base objects, references, cells, conditions and a
 * crosshair target, and reports what was done to a reference. A handler turns the step's options
 * into sim data, looks up the forms they name as it goes, and hands the result to the sim classes;
 * nothing is kept here between steps. Because the lookups happen while the step runs, a base,
 * keyword or linked child must exist before the step that names it. A failed lookup or a malformed
 * value ends the handler with false and a reason in a_error.
 */
#include "ReferenceVerbs.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "ActionText.h"
#include "RE/B/BGSConditionForm.h"
#include "RE/B/BGSKeyword.h"
#include "RE/T/TESObjectCELL.h"
#include "RE/T/TESObjectREFR.h"
#include "Scenario.h"
#include "sim/Actors.h"
#include "sim/Cells.h"
#include "sim/Conditions.h"
#include "sim/ReferenceProperties.h"
#include "sim/World.h"

namespace host::ReferenceVerbs {
namespace {

// Exactly a_count numbers separated by commas.
std::optional<std::vector<float>> Floats(const std::string& a_text, std::size_t a_count)
{
    std::vector<float> values;
    std::istringstream in(a_text);
    for (std::string word; std::getline(in, word, ',');) {
        float value = 0.0f;
        // The number has to use up the whole word, so 1,2x,3 is refused. So is a list with a blank
        // after a comma, because from_chars does not skip blanks, and so is an empty word between
        // two commas.
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (ec != std::errc() || end != word.data() + word.size()) {
            return std::nullopt;
        }
        values.push_back(value);
    }
    // Too few and too many numbers both fail, which lets callers index the result without a check
    // of their own: (*xyz)[2] exists whenever Floats(value, 3) returns a value.
    if (values.size() != a_count) {
        return std::nullopt;
    }
    return values;
}

// Looks the ID up and casts the form to the type the caller wants. The cast is static, so T has to
// fit the form that the ID names. A null from the lookup stays null through the cast, and callers
// test for that.
template <class T> T* Find(std::uint32_t a_id, std::string& a_error)
{
    return static_cast<T*>(FindAnyForm(a_id, a_error));
}

// Gathers the options into one ReferenceData and adds the reference only after the last of them
// has been read, so an option that fails leaves no half-made reference in the world.
bool Place(const ActionText& a_ref, std::string& a_error)
{
    auto* base = Find<RE::TESForm>(a_ref.ids.at(1), a_error);
    if (!base) {
        return false;
    }
    sim::ReferenceData data{.id = a_ref.ids.at(0)};
    // Words without a branch in this loop, such as crime or deleted, pass through it untouched and
    // are tested by presence further down.
    for (const auto& [key, value] : a_ref.options) {
        if (key == "name") {
            data.displayName = value;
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
            // The three keys share one lookup, and the key then picks the extra data that wraps
            // the form. A malformed ID and a form that is not found both leave form null and end
            // the step.
            const auto id = ParseFormID(value, a_error);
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
            const auto ids = ParseIDList(key, value, a_error);
            if (!ids) {
                return false;
            }
            std::vector<const void*> mods;
            for (const std::uint32_t id : *ids) {
                // An ID of 0 keeps its position as a null pointer: mods=0x10,0,0x12 gives three
                // entries with a null in the middle. Only a nonzero ID without a form is an error.
                RE::TESForm* mod = id ? Find<RE::TESForm>(id, a_error) : nullptr;
                if (id && !mod) {
                    return false;
                }
                mods.push_back(mod);
            }
            data.extra.push_back(sim::extra::ObjectMods(mods));
        } else if (key == "keywords") {
            const auto ids = ParseIDList(key, value, a_error);
            if (!ids) {
                return false;
            }
            for (const std::uint32_t id : *ids) {
                // Unlike in mods=, there is no null entry here: each ID has to yield a keyword.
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
            data.mapMarkerName = value;
        } else if (key == "workshop") {
            data.extra.push_back(sim::extra::Workshop(value));
        } else if (key == "links") {
            std::vector<sim::extra::Link> links;
            std::istringstream in(value);
            for (std::string word; std::getline(in, word, ',');) {
                // The part after the colon is optional. With links=0x10:0x20,0x11 the first child
                // 0x10 is linked by keyword 0x20, and the second child 0x11 has a null keyword.
                const auto colon = word.find(':');
                const auto child = ParseFormID(word.substr(0, colon), a_error);
                if (!child) {
                    return false;
                }
                auto* childRef = Find<RE::TESObjectREFR>(*child, a_error);
                if (!childRef) {
                    return false;
                }
                const RE::BGSKeyword* keyword = nullptr;
                if (colon != std::string::npos) {
                    const auto id = ParseFormID(word.substr(colon + 1), a_error);
                    if (!id || !(keyword = Find<RE::BGSKeyword>(*id, a_error))) {
                        return false;
                    }
                }
                // The link holds the child's handle, not its pointer, so the child has to be known
                // to the world by the time this step runs.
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
    // The deleted and harvested marks are bits on the form itself, so they can be set only once
    // the reference exists. They are ORed in, which keeps bits that are already set and lets both
    // marks stand together as 0x20 | 0x2000 = 0x2020.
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
bool Base(const ActionText& a_ref, std::string& a_error)
{
    sim::FormData data{.id = a_ref.ids.at(0), .type = 0x24};
    // Kept apart from data because it is applied after the form is made. The optional tells
    // flags=0, which overwrites the form's flags with 0, from no flags= at all, which leaves them
    // as AddForm set them.
    std::optional<std::uint32_t> flags;
    for (const auto& [key, value] : a_ref.options) {
        if (key == "name") {
            data.fullName = value;
        } else if (key == "type" || key == "flags") {
            const auto number = ParseUnsigned(value, a_error);
            if (!number) {
                return false;
            }
            // Checked before the cast to eight bits, which would otherwise turn 0x124 into 0x24
            // without a word.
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
            // bounds is itself optional and has to be given a value before anything can be copied
            // into it. Floats has already made sure that there are exactly six numbers, and they
            // are stored in the order written.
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
bool Show(const ActionText& a_ref, std::string& a_error)
{
    auto* ref = Find<RE::TESObjectREFR>(a_ref.ids.at(0), a_error);
    if (!ref) {
        return false;
    }
    const auto effects = sim::ReferenceProperties::EffectsOn(ref);
    // Joins the recorded values in order: true and false become [true, false], and no values at
    // all become [].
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

bool Cell(const ActionText& a_ref, std::string& a_error)
{
    // The cell is added before its options are read, because the calls below take it as an
    // argument.
    RE::TESObjectCELL* cell = sim::World::Get().AddCell({.id = a_ref.ids.at(0)});
    const auto& options = a_ref.options;
    // This is set either way, so a step without the word loaded passes false. The other words act
    // only when they are present.
    sim::Cells::SetLoaded(cell, options.contains("loaded"));
    if (const auto it = options.find("refs"); it != options.end()) {
        const auto ids = ParseIDList(it->first, it->second, a_error);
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
            // A null entry keeps its place in the list for SetReferences, but there is no
            // reference to move for it.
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
        // Replaces the message from ParseUnsigned, so a word that is no number and a slot of 50
        // are reported alike; 49 is the last slot accepted.
        if (!slot || *slot >= 50) {
            a_error = "ref cell grid= needs a slot from 0 to 49";
            return false;
        }
        sim::Cells::SetGridCell(*slot, cell);
    }
    std::printf("ref | cell 0x%X\n", a_ref.ids[0]);
    return true;
}

bool Keyword(const ActionText& a_ref, std::string&)
{
    sim::World::Get().AddKeyword(a_ref.ids[0]);
    return true;
}

bool Condition(const ActionText& a_ref, std::string& a_error)
{
    RE::BGSConditionForm* condition = sim::Conditions::AddForm(a_ref.ids[0]);
    const auto ids = ParseIDList("holds", a_ref.Option("holds").value_or(""), a_error);
    if (!ids) {
        return false;
    }
    // Subjects are looked up and marked one at a time, so each has to be placed before the
    // condition that holds for it.
    for (const std::uint32_t id : *ids) {
        auto* subject = Find<RE::TESObjectREFR>(id, a_error);
        if (!subject) {
            return false;
        }
        sim::Conditions::HoldsFor(condition, subject);
    }
    return true;
}

bool Crosshair(const ActionText& a_ref, std::string& a_error)
{
    // A null target can mean two things: an ID of 0 asks for no target, while a nonzero ID with a
    // null target is a failed lookup. Only the second is an error.
    RE::TESObjectREFR* target = a_ref.ids[0] ? Find<RE::TESObjectREFR>(a_ref.ids[0], a_error) : nullptr;
    if (a_ref.ids[0] && !target) {
        return false;
    }
    sim::Actors::SetCrosshairRef(target);
    return true;
}

// clang-format off
const ActionRule kRules[] = {
    {"keyword", {"ID"}, {}, Keyword, "a keyword form"},
    {"base", {"ID"}, {"name=TEXT", "type=CODE", "flags=N", "bounds=F,F,F,F,F,F"}, Base,
     "a base object with its name, form type (default 0x24) and form flags (0x89 on a type-0x98 object mod makes "
     "a mod collection); with bounds, a bound object with those six bounds"},
    {"place", {"ID", "BASE"}, {"name=TEXT", "at=X,Y,Z", "keywords=ID,...", "deleted", "marker=FLAGS",
                               "markername=TEXT", "workshop=TEXT", "links=CHILD:KEYWORD,...", "packin=ID",
                               "groupedpackin=ID", "persistentcell=ID", "aliases=N", "mods=ID,...", "harvested",
                               "crime", "vehicle", "seat", "size=W,L,H", "animated", "loaded3d"}, Place,
     "a reference of the base: its display name, position, keywords, deleted mark, map-marker flags (0x10 visible "
     "on the star map) and name, workshop, linked children, pack-in, grouped pack-in and persistent cell, held by "
     "N quest aliases, attached object mods (0 for a null entry), harvested, activating it a crime, the vehicle "
     "or vehicle-seat keyword, its width, length and height, animation graphs in its model, its 3D loaded"},
    {"cell", {"ID"}, {"loaded", "refs=ID,...", "player", "interior", "grid=SLOT"}, Cell,
     "a cell, loaded or not, holding those references (0 for a null entry); player: the player is in it; "
     "interior: the loaded interior cell; grid: it fills that slot of the loaded grid"},
    {"condition", {"ID"}, {"holds=ID,..."}, Condition, "a condition form that holds for those subjects"},
    {"crosshair", {"REF|none"}, {}, Crosshair, "the reference under the crosshair"},
    {"show", {"REF"}, {}, Show,
     "prints what the game did to the reference: ref | 0xID: 3D updated N times, physics set up with [FLAGS], "
     "model hidden [STATES]"},
};
// clang-format on

} // namespace

// The span refers to a constant array that lives as long as the program, so it may be kept. An
// option name in the table has to match the key its handler compares with; Place and Base pass
// over a key they do not know without an error.
std::span<const ActionRule> Actions()
{
    return kRules;
}

} // namespace host::ReferenceVerbs
