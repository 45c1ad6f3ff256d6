#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Bytewise lower-casing in the "C" locale: only "A" to "Z" change.
constexpr char ToLowerAscii(char a_c) noexcept
{
    return a_c >= 'A' && a_c <= 'Z' ? static_cast<char>(a_c - 'A' + 'a') : a_c;
}
std::string ToLowerCopy(std::string a_text);

// Name compares in place: the text (a name as the game keeps it) is lower-cased byte by byte as it is
// read and compared with a needle already lower-cased by ToLowerCopy, once per call. Nothing is copied.
// True when the lower-cased text equals the needle.
constexpr bool EqualsLowered(std::string_view a_text, std::string_view a_lowered) noexcept
{
    if (a_text.size() != a_lowered.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a_text.size(); ++i) {
        if (ToLowerAscii(a_text[i]) != a_lowered[i]) {
            return false;
        }
    }
    return true;
}
// The same for a zero-terminated text (a game string), compared without measuring it first; a null text
// is empty.
constexpr bool EqualsLowered(const char* a_text, std::string_view a_lowered) noexcept
{
    if (!a_text) {
        return a_lowered.empty();
    }
    for (std::size_t i = 0; i < a_lowered.size(); ++i) {
        // the text ends at its zero byte, which no byte of the needle matches
        const char c = a_text[i];
        if (ToLowerAscii(c) != a_lowered[i] || c == '\0') {
            return false;
        }
    }
    // Reached only when every byte before this one is not zero, so the text reaches this far. Inlined
    // with a literal shorter than the needle, GCC 12 at -O2 misses that and reports a read past the
    // literal (-Warray-bounds, a false positive).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
    return a_text[a_lowered.size()] == '\0';
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
}
// The same for a name in a fixed field of a_bound bytes, zero-terminated when it is shorter: a text of
// another length is told apart by the one byte at the needle's length.
constexpr bool EqualsLowered(const char* a_text, std::size_t a_bound, std::string_view a_lowered) noexcept
{
    if (!a_text || a_lowered.size() > a_bound) {
        return !a_text && a_lowered.empty();
    }
    if (a_lowered.size() < a_bound && a_text[a_lowered.size()] != '\0') {
        return false;
    }
    for (std::size_t i = 0; i < a_lowered.size(); ++i) {
        const char c = a_text[i];
        if (ToLowerAscii(c) != a_lowered[i] || c == '\0') {
            return false;
        }
    }
    return true;
}
// True when the needle occurs in the lower-cased text (an empty needle occurs in every text).
constexpr bool ContainsLowered(std::string_view a_text, std::string_view a_lowered) noexcept
{
    if (a_lowered.size() > a_text.size()) {
        return false;
    }
    const std::size_t last = a_text.size() - a_lowered.size();
    for (std::size_t at = 0; at <= last; ++at) {
        if (EqualsLowered(a_text.substr(at, a_lowered.size()), a_lowered)) {
            return true;
        }
    }
    return false;
}

// Reads the text the way std::stoul(text, nullptr, 16) does where unsigned long has 32 bits: leading
// blanks, an optional sign (a "-" negates), an optional "0x", then hexadecimal digits up to the first
// other character. Nothing when no digit is found or the value does not fit in 32 bits.
std::optional<std::uint32_t> ParseHexUInt32(std::string_view a_text);

// The same rules in base 10 (no prefix), as std::stoul(text) reads where unsigned long has 32 bits:
// "-5" gives 0xFFFFFFFB, magnitudes above 4294967295 give nothing.
std::optional<std::uint32_t> ParseDecimalUInt32(std::string_view a_text);

// The text read as std::stoi reads it: leading blanks, an optional sign, decimal digits up to the
// first other character; nothing when no digit is found or the value is outside 32 bits.
std::optional<std::int32_t> ParseDecimalInt32(std::string_view a_text);

// The text read as std::stof reads it (leading blanks, a decimal or hexadecimal number, inf, nan;
// the rest ignored); nothing when no number starts or the value is out of float range.
std::optional<float> ParseFloat(const std::string& a_text);

// The text as one log line: CR, LF and NUL become the two characters \r, \n and \0. Text without
// them comes back unchanged.
std::string EscapeLogText(std::string_view a_text);
// The same, appended to a_out (for lines built in one reused buffer).
void AppendEscapedLogText(std::string& a_out, std::string_view a_text);
