/*
 * Holds a four-part version number and turns it into a packed 32-bit word and back. The parts sit
 * in one array from most to least significant, and packing, unpacking and comparison all rely on
 * that order.
 */
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>

namespace REL {

class Version
{
public:
    constexpr Version() noexcept = default;
    constexpr Version(std::uint16_t a_major, std::uint16_t a_minor, std::uint16_t a_build,
                      std::uint16_t a_sub) noexcept
        : parts_{a_major, a_minor, a_build, a_sub}
    {
    }

    // major << 24 | minor << 16 | build << 4 | sub
    static constexpr Version unpack(std::uint32_t a_packed) noexcept
    {
        // For example 0x010E0460 gives 1, 14, 0x046 = 70 and 0, which is 1.14.70.0.
        return Version(
            static_cast<std::uint16_t>(a_packed >> 24), static_cast<std::uint16_t>((a_packed >> 16) & 0xFF),
            static_cast<std::uint16_t>((a_packed >> 4) & 0xFFF), static_cast<std::uint16_t>(a_packed & 0xF));
    }

    constexpr std::uint32_t pack() const noexcept
    {
        // Each part is cut to its field, so a round trip needs major and minor up to 255, build up
        // to 4095 and sub up to 15; a sub of 16 would pack as 0.
        return static_cast<std::uint32_t>((parts_[0] & 0xFF) << 24 | (parts_[1] & 0xFF) << 16 |
                                          (parts_[2] & 0xFFF) << 4 | (parts_[3] & 0xF));
    }

    constexpr std::uint16_t major() const noexcept { return parts_[0]; }
    constexpr std::uint16_t minor() const noexcept { return parts_[1]; }
    constexpr std::uint16_t build() const noexcept { return parts_[2]; }
    constexpr std::uint16_t sub() const noexcept { return parts_[3]; }
    // The index is not checked and must be below 4.
    constexpr std::uint16_t operator[](std::size_t a_index) const noexcept { return parts_[a_index]; }

    // "1.14.70.0", or with a separator of choice ("1-14-70-0")
    std::string string(char a_separator = '.') const;

    constexpr auto operator<=>(const Version&) const noexcept = default;

private:
    std::array<std::uint16_t, 4> parts_{};
};

inline constexpr Version kRuntime_1_14_70{1, 14, 70, 0};

} // namespace REL
