#pragma once

// Forms that are not references: their data, the components they carry, keywords.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace RE {
class BGSKeyword;
class TESForm;
} // namespace RE

namespace sim {

// A form. The components it carries follow from what is given: a full-name component when fullName is
// given, a keyword component when keywords is given (after the fields and components of its class).
struct FormData
{
    std::uint32_t id{0}; // 0: a form the lookup never finds
    std::uint8_t type{0};
    std::optional<std::string> editorID{}; // the virtual editor-ID query; nothing answers null
    std::optional<std::string> fullName{}; // the full-name component's text; nothing = no component
    // With no fullName: the form has the component all the same, its name query answering null.
    bool nullFullName{false};
    std::optional<std::string> gameName{}; // the game's own name query; nothing = fullName (or null)
    std::vector<std::string> files{};      // plugin files holding the form: source first, last overrider last
    std::optional<std::uint16_t> fileIndex{}; // raw file index; default from files, 0xFFFF without any
    std::optional<std::vector<RE::BGSKeyword*>> keywords{}; // the keyword component; nothing = none
    std::optional<std::string> description{}; // what the description query writes; nothing writes nothing
    // An armor's addon array (entries as given, nulls and any type included); nothing = none. The form
    // is then laid out as an armor, whatever its type; a form of the armor type (0x22) always is, with
    // no addons when none are given.
    std::optional<std::vector<RE::TESForm*>> armorAddons{};
    // The six floats of a bound object's bounds (0x50 to 0x64); nothing = none. The form is then laid out
    // as a bound object, whatever its type.
    std::optional<std::array<float, 6>> bounds{};
};

} // namespace sim
