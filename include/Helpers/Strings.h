#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Bytewise lower-casing in the "C" locale: only "A" to "Z" change.
std::string ToLowerCopy(std::string a_text);

// Reads the text the way std::stoul(text, nullptr, 16) does where unsigned long has 32 bits: leading
// blanks, an optional sign (a "-" negates), an optional "0x", then hexadecimal digits up to the first
// other character. Nothing when no digit is found or the value does not fit in 32 bits.
std::optional<std::uint32_t> ParseHexUInt32(std::string_view a_text);

// The text as one log line: CR, LF and NUL become the two characters \r, \n and \0. Text without
// them comes back unchanged.
std::string EscapeLogText(std::string_view a_text);
