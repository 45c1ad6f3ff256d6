#pragma once

// The form types the host's verbs take and make, one row each: the code a TYPE word or a type= option
// gives, the game's name of the type and what the verbs make of it. docs/form-types.md is made from
// these rows.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace host {

struct FormTypeRow
{
    std::uint8_t code;
    std::string_view name; // the game's short name ("ARMO")
    std::string_view what; // "an armor"
    std::string_view made; // the verbs that make forms of it, and how
};

std::span<const FormTypeRow> FormTypes();

// docs/form-types.md.
std::string FormTypesPage();

} // namespace host
