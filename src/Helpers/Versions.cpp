/*
 * Formats a version as four dotted numbers and packs the digits of a version text into one
 * integer.
 */
#include "Helpers/Versions.h"

#include <charconv>

#include <fmt/format.h>

std::string GetVersionText(const REL::Version& a_version)
{
    return fmt::format("{}.{}.{}.{}", a_version.major(), a_version.minor(), a_version.build(),
                       a_version.sub());
}

// "1.14.70" becomes 11470. No digits, or a number above 2147483647, gives -1.
std::int32_t GetVersionDigitsAsInt(std::string_view a_text)
{
    std::string digits;
    for (const char c : a_text) {
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
        }
    }
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
        return -1;
    }
    return value;
}
