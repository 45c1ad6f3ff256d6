/*
 * Lowers text, parses numbers and escapes text for the log. The parsers return an empty optional
 * when the text starts with no number or the value does not fit, and they stop where the number
 * ends, so "12abc" gives 12. Leading blanks and one sign are accepted. The hexadecimal and
 * unsigned decimal parsers share ParseUInt32, while the signed one has its own loop for its uneven
 * range.
 */
#include "Helpers/Strings.h"

#include <cerrno>
#include <cstdlib>

std::string ToLowerCopy(std::string a_text)
{
    for (char& c : a_text) {
        c = ToLowerAscii(c);
    }
    return a_text;
}

namespace {

bool IsBlankByte(char a_byte)
{
    // The range from tab to carriage return covers the five control characters that the C locale
    // counts as white space.
    return a_byte == ' ' || (a_byte >= '\t' && a_byte <= '\r');
}

int DigitValue(char a_c)
{
    if (a_c >= '0' && a_c <= '9') {
        return a_c - '0';
    }
    if (a_c >= 'a' && a_c <= 'z') {
        return a_c - 'a' + 10;
    }
    if (a_c >= 'A' && a_c <= 'Z') {
        return a_c - 'A' + 10;
    }
    // Larger than either base in use, so a test against the base rejects it.
    return 99;
}

// The strtoul rules on a 32-bit unsigned type, in base 10 or 16.
std::optional<std::uint32_t> ParseUInt32(std::string_view a_text, int a_base)
{
    std::size_t i = 0;
    while (i < a_text.size() && IsBlankByte(a_text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < a_text.size() && (a_text[i] == '+' || a_text[i] == '-')) {
        negative = a_text[i] == '-';
        ++i;
    }
    // Gives -1 past the end or outside the base, so the digit loop needs no bounds check of its
    // own.
    const auto digit = [&](std::size_t a_at) -> int {
        return a_at < a_text.size() && DigitValue(a_text[a_at]) < a_base ? DigitValue(a_text[a_at]) : -1;
    };
    // "0x" counts as a prefix only when a digit follows it; otherwise the "0" is the number
    if (a_base == 16 && digit(i) == 0 && i + 1 < a_text.size() &&
        (a_text[i + 1] == 'x' || a_text[i + 1] == 'X') && digit(i + 2) >= 0) {
        i += 2;
    }
    if (digit(i) < 0) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (; digit(i) >= 0; ++i) {
        value = value * static_cast<std::uint64_t>(a_base) + static_cast<std::uint64_t>(digit(i));
        // Tested after every digit, so the 64-bit value stays far from wrapping; "4294967296" is
        // refused.
        if (value > 0xFFFFFFFFull) {
            return std::nullopt;
        }
    }
    const auto result = static_cast<std::uint32_t>(value);
    // A minus sign wraps as in strtoul: "-1" gives 4294967295.
    return negative ? static_cast<std::uint32_t>(0u - result) : result;
}

} // namespace

std::optional<std::uint32_t> ParseHexUInt32(std::string_view a_text)
{
    return ParseUInt32(a_text, 16);
}

std::optional<std::uint32_t> ParseDecimalUInt32(std::string_view a_text)
{
    return ParseUInt32(a_text, 10);
}

std::optional<std::int32_t> ParseDecimalInt32(std::string_view a_text)
{
    std::size_t i = 0;
    while (i < a_text.size() && IsBlankByte(a_text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < a_text.size() && (a_text[i] == '+' || a_text[i] == '-')) {
        negative = a_text[i] == '-';
        ++i;
    }
    if (i >= a_text.size() || DigitValue(a_text[i]) >= 10) {
        return std::nullopt;
    }
    // The negative side reaches one further, so "-2147483648" parses and "2147483648" does not.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    for (; i < a_text.size() && DigitValue(a_text[i]) < 10; ++i) {
        value = value * 10 + DigitValue(a_text[i]);
        if (value > limit) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::optional<float> ParseFloat(const std::string& a_text)
{
    const char* begin = a_text.c_str();
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it, so an older ERANGE would reject a
    // good number.
    errno = 0;
    const float value = std::strtof(begin, &end);
    if (end == begin || errno == ERANGE) {
        return std::nullopt;
    }
    return value;
}

std::string EscapeLogText(std::string_view a_text)
{
    std::string escaped;
    escaped.reserve(a_text.size());
    AppendEscapedLogText(escaped, a_text);
    return escaped;
}

// Keeps one log entry on one line by writing line breaks and null bytes as two visible characters.
void AppendEscapedLogText(std::string& a_out, std::string_view a_text)
{
    for (const char c : a_text) {
        switch (c) {
        case '\r':
            a_out += "\\r";
            break;
        case '\n':
            a_out += "\\n";
            break;
        case '\0':
            a_out += "\\0";
            break;
        default:
            a_out += c;
            break;
        }
    }
}
