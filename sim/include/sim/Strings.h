#pragma once

// The game's string pool: one NUL-terminated copy per distinct text, counted by its holders (script
// values, game objects and the plugin's strings) and freed when the last holder lets go, so a long
// game keeps only the texts still in use.

#include <cstddef>
#include <string_view>

namespace RE {
class BSFixedString;
} // namespace RE

namespace sim::Strings {

// A pooled copy of the text with one reference for the caller; null for "".
const char* Make(std::string_view a_text);
// One more reference to a pooled text. Null is ignored; a pointer the pool does not hold is counted
// as unknown and left alone.
void Acquire(const char* a_pooled);
// Gives back one reference; the copy is freed with the last. Null is ignored; a pointer the pool does
// not hold (never made, or freed already) is counted as unknown and left alone.
void Release(const char* a_pooled);
// Puts a pooled copy of the text into a game string, giving back what the string held before.
void Assign(RE::BSFixedString& a_string, std::string_view a_text);

struct Counts
{
    std::size_t texts{0};      // distinct texts held
    std::size_t references{0}; // references held, over all texts
    std::size_t unknown{0};    // acquisitions and releases of pointers the pool did not hold
};
Counts Count();

} // namespace sim::Strings
