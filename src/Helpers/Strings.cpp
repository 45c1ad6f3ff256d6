#include "Helpers/Strings.h"

std::string ToLowerCopy(std::string a_text)
{
    for (char& c : a_text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return a_text;
}

std::optional<std::uint32_t> ParseHexUInt32(std::string_view a_text)
{
    std::size_t i = 0;
    while (i < a_text.size() && (a_text[i] == ' ' || (a_text[i] >= '\t' && a_text[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < a_text.size() && (a_text[i] == '+' || a_text[i] == '-')) {
        negative = a_text[i] == '-';
        ++i;
    }
    const auto digit = [&](std::size_t a_at) -> int {
        if (a_at >= a_text.size()) {
            return -1;
        }
        const char c = a_text[a_at];
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    };
    // "0x" counts as a prefix only when a digit follows it; otherwise the "0" is the number
    if (digit(i) == 0 && i + 1 < a_text.size() && (a_text[i + 1] == 'x' || a_text[i + 1] == 'X') &&
        digit(i + 2) >= 0) {
        i += 2;
    }
    if (digit(i) < 0) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (; digit(i) >= 0; ++i) {
        value = value * 16 + static_cast<std::uint64_t>(digit(i));
        if (value > 0xFFFFFFFFull) {
            return std::nullopt;
        }
    }
    const auto result = static_cast<std::uint32_t>(value);
    return negative ? static_cast<std::uint32_t>(0u - result) : result;
}

std::string EscapeLogText(std::string_view a_text)
{
    std::string escaped;
    escaped.reserve(a_text.size());
    for (const char c : a_text) {
        switch (c) {
        case '\r':
            escaped += "\\r";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\0':
            escaped += "\\0";
            break;
        default:
            escaped += c;
            break;
        }
    }
    return escaped;
}
