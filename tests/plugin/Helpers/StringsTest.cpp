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
