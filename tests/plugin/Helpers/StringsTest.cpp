#include "Helpers/Strings.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

using namespace std::string_view_literals;

TEST(EscapeLogText, EscapesOnlyLineBreaksAndNul)
{
    const struct
    {
        std::string_view text;
        std::string want;
    } rows[] = {
        {""sv, ""},
        {"OnMenuOpen"sv, "OnMenuOpen"},
        {"tab\tand \\n stay"sv, "tab\tand \\n stay"},
        {"a\r\nb"sv, "a\\r\\nb"},
        {"\n"sv, "\\n"},
        {"x\0y"sv, "x\\0y"},
        {"\0\0"sv, "\\0\\0"},
        {"end\r"sv, "end\\r"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.want);
        EXPECT_EQ(EscapeLogText(row.text), row.want);
    }
}

TEST(LoweredCompare, IgnoresOnlyAsciiLetterCaseOfTheText)
{
    const struct
    {
        std::string_view text;
        std::string_view lowered; // the needle, lower-cased once
        bool equal;
        bool contains;
    } rows[] = {
        {"DoorFrame"sv, "doorframe"sv, true, true},
        {"DOOR"sv, "door"sv, true, true},
        {"Iron Door 12"sv, "door"sv, false, true},
        {"Doo"sv, "door"sv, false, false},
        {"Doors"sv, "door"sv, false, true},
        {"dOoR"sv, "door"sv, true, true},
        {"xxdodoorx"sv, "door"sv, false, true},
        {""sv, "door"sv, false, false},
        {"any"sv, ""sv, false, true},
        {""sv, ""sv, true, true},
        // only A to Z change: bytes above 0x7F and the neighbours of the letters stay as they are
        {"\xC4RGER"sv, "\xC4rger"sv, true, true},
        {"\xC4rger"sv, "\xE4rger"sv, false, false},
        {"[@]"sv, "{`}"sv, false, false},
        {"a\0b"sv, "a\0b"sv, true, true},
        {"A\0B"sv, "a"sv, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.text) + " / " + std::string(row.lowered));
        EXPECT_EQ(EqualsLowered(row.text, row.lowered), row.equal);
        EXPECT_EQ(ContainsLowered(row.text, row.lowered), row.contains);
        // read in place as a zero-terminated text, and in a fixed field the text fills
        if (row.text.find('\0') == std::string_view::npos) {
            EXPECT_EQ(EqualsLowered(std::string(row.text).c_str(), row.lowered), row.equal);
            EXPECT_EQ(EqualsLowered(row.text.data(), row.text.size(), row.lowered), row.equal);
        }
        // the rule of lower-casing a copy of the text first
        const std::string copy = ToLowerCopy(std::string(row.text));
        EXPECT_EQ(copy == row.lowered, row.equal);
        EXPECT_EQ(copy.find(row.lowered) != std::string::npos, row.contains);
    }
}

TEST(LoweredCompare, ZeroTerminatedTextEndsAtItsZeroByteOrItsBound)
{
    const char field[4] = {'A', 'B', 'C', 'D'}; // fills its field: no zero byte
    EXPECT_TRUE(EqualsLowered(field, sizeof(field), "abcd"));
    EXPECT_FALSE(EqualsLowered(field, sizeof(field), "abcde"));
    EXPECT_FALSE(EqualsLowered(field, sizeof(field), "abc"));
    const char shorter[8] = {'A', 'b', '\0', 'C'}; // what follows the zero byte is not the name's
    EXPECT_TRUE(EqualsLowered(shorter, sizeof(shorter), "ab"));
    EXPECT_FALSE(EqualsLowered(shorter, sizeof(shorter), "abc"));
    EXPECT_FALSE(EqualsLowered(shorter, sizeof(shorter), std::string_view("ab\0c", 4)));
    EXPECT_FALSE(EqualsLowered(shorter, sizeof(shorter), "abcdefghi")) << "longer than the field";
    EXPECT_FALSE(EqualsLowered(nullptr, sizeof(shorter), "a"));
    EXPECT_TRUE(EqualsLowered("Ab", "ab"));
    EXPECT_FALSE(EqualsLowered("Ab", std::string_view("ab\0", 3))) << "the text ends before the needle";
    EXPECT_FALSE(EqualsLowered(nullptr, "a"));
    EXPECT_TRUE(EqualsLowered(nullptr, ""));
}

TEST(DecimalText, ReadsThirtyTwoBitsAsTheWindowsConversionsDo)
{
    const struct
    {
        const char* text;
        std::optional<std::uint32_t> unsignedValue; // as std::stoul reads it
        std::optional<std::int32_t> signedValue;    // as std::stoi reads it
    } rows[] = {
        {"0", 0u, 0},
        {"  42 apples", 42u, 42},
        {"+7", 7u, 7},
        {"-5", 0xFFFFFFFBu, -5},
        {"2147483647", 2147483647u, 2147483647},
        {"2147483648", 2147483648u, std::nullopt},
        {"-2147483648", 2147483648u, -2147483647 - 1},
        {"-2147483649", 0x7FFFFFFFu, std::nullopt},
        {"4294967295", 4294967295u, std::nullopt},
        {"4294967296", std::nullopt, std::nullopt},
        {"-4294967296", std::nullopt, std::nullopt},
        {"0x10", 0u, 0}, // no prefix in base 10
        {"", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ParseDecimalUInt32(row.text), row.unsignedValue);
        EXPECT_EQ(ParseDecimalInt32(row.text), row.signedValue);
    }
}

TEST(FloatText, ReadsAsStofReads)
{
    EXPECT_EQ(ParseFloat(" 1.500000"), 1.5f);
    EXPECT_EQ(ParseFloat("-0.25x"), -0.25f);
    EXPECT_EQ(ParseFloat("1e3"), 1000.0f);
    EXPECT_TRUE(std::isnan(ParseFloat("nan").value_or(0.0f)));
    EXPECT_TRUE(std::isinf(ParseFloat("-inf").value_or(0.0f)));
    EXPECT_EQ(ParseFloat("1e39"), std::nullopt); // out of float range
    EXPECT_EQ(ParseFloat("x1"), std::nullopt);
    EXPECT_EQ(ParseFloat(""), std::nullopt);
}

} // namespace
