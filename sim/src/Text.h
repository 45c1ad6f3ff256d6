#pragma once

#include <cstddef>
#include <string_view>

namespace sim {

constexpr char LowerAscii(char a_c) noexcept
{
    return a_c >= 'A' && a_c <= 'Z' ? static_cast<char>(a_c - 'A' + 'a') : a_c;
}

// Script names, loader senders and menu names compare without regard to ASCII letter case.
constexpr bool EqualsNoCase(std::string_view a_left, std::string_view a_right) noexcept
{
    if (a_left.size() != a_right.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a_left.size(); ++i) {
        if (LowerAscii(a_left[i]) != LowerAscii(a_right[i])) {
            return false;
        }
    }
    return true;
}

} // namespace sim
