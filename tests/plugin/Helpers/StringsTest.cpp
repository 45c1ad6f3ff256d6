#include "Helpers/Strings.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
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
        // the search finds the needle's first byte first, then compares the rest
        {"wall WIN wide"sv, "window"sv, false, false},
        {"wWwwWinDow"sv, "window"sv, false, true},
        {"WxwxwindoW"sv, "window"sv, false, true},
        {"xxxWINDOW"sv, "window"sv, false, true},
        {"xyZ"sv, "z"sv, false, true},
        {"xxW"sv, "wi"sv, false, false},
        {"Door"sv, "Door"sv, false, false},
        {"`A@a"sv, "`a@a"sv, true, true},
        {"[@`a"sv, "@`a"sv, false, true},
        {"ab\xC4RG\xC4rger"sv, "\xC4rger"sv, false, true},
        {"\xE4RGER \xC4rg"sv, "\xC4rger"sv, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.text) + " / " + std::string(row.lowered));
        EXPECT_EQ(EqualsLowered(row.text, row.lowered), row.equal);
        EXPECT_EQ(ContainsLowered(row.text, row.lowered), row.contains);
        // searched in a buffer exactly as long as the text, so a read past its end is caught
        const auto exact = std::make_unique<char[]>(row.text.size());
        std::memcpy(exact.get(), row.text.data(), row.text.size());
        EXPECT_EQ(ContainsLowered(std::string_view(exact.get(), row.text.size()), row.lowered), row.contains);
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

TEST(LoweredCompare, WordFoldChangesOnlyAsciiCapitalsInEveryBytePosition)
{
    // every byte value in every position of the word, beside neighbours that are capitals, high bytes or
    // zero, so that a carry or borrow between bytes shows
    const unsigned char neighbours[] = {'A', 'Z', 0xFF, 0x00, 0x80, '@', '['};
    for (const unsigned char neighbour : neighbours) {
        for (unsigned position = 0; position < 8; ++position) {
            for (unsigned value = 0; value < 256; ++value) {
                unsigned char bytes[8];
                std::memset(bytes, neighbour, sizeof(bytes));
                bytes[position] = static_cast<unsigned char>(value);
                std::uint64_t word;
                std::memcpy(&word, bytes, sizeof(word));
                const std::uint64_t folded = strings_detail::ToLowerAsciiWord(word);
                unsigned char got[8];
                std::memcpy(got, &folded, sizeof(got));
                for (unsigned i = 0; i < 8; ++i) {
                    ASSERT_EQ(got[i], static_cast<unsigned char>(ToLowerAscii(static_cast<char>(bytes[i]))))
                        << "byte " << value << " at " << position << " beside " << unsigned{neighbour};
                }
            }
        }
    }
}

TEST(LoweredCompare, SearchFindsTheNeedleOnlyWhereTheByteRuleDoesAtEveryPosition)
{
    // the needle, in mixed case, at every position of texts around the word size, among fillers that hold
    // its first byte in either case without the rest (or hold nothing like it); each text in storage of
    // exactly its own bytes, so that a read past its end shows under AddressSanitizer
    const std::string_view needles[] = {"w"sv, "wi"sv, "window"sv, "windowsill"sv, "\xC4rger"sv, "@`a"sv};
    const std::string_view fillers[] = {"Wi\xC4r@`wIx[Aw\xE4"sv, "xyz\x80"sv};
    for (const std::string_view needle : needles) {
        std::string mixed(needle);
        for (std::size_t i = 0; i < mixed.size(); i += 2) {
            mixed[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(mixed[i])));
        }
        for (const std::string_view filler : fillers) {
            for (std::size_t length = 1; length <= 40; ++length) {
                std::string base;
                while (base.size() < length) {
                    base += filler;
                }
                base.resize(length);
                // length + 1 placements: the needle at each position it fits at, or nowhere
                for (std::size_t at = 0; at <= length; ++at) {
                    std::string text = base;
                    if (at + mixed.size() <= length) {
                        text.replace(at, mixed.size(), mixed);
                    } else if (at != length) {
                        continue;
                    }
                    SCOPED_TRACE(text + " / " + std::string(needle));
                    const auto exact = std::make_unique<char[]>(length);
                    std::memcpy(exact.get(), text.data(), length);
                    EXPECT_EQ(ContainsLowered(std::string_view(exact.get(), length), needle),
                              ToLowerCopy(text).find(needle) != std::string::npos);
                }
            }
        }
    }
}

TEST(LoweredCompare, WordWiseCompareKeepsTheByteRuleAtEveryLengthAndPosition)
{
    // texts around the word size, each held in storage of exactly its own bytes (a zero-terminated one
    // with its zero byte) so that a read past either end shows under AddressSanitizer
    const std::size_t lengths[] = {0, 1, 7, 8, 9, 15, 16, 17, 24, 31};
    // a byte of the text against a byte of the needle in the same place, the rest equal: capitals fold,
    // bytes from 0x80 up and the neighbours of the letters do not
    const struct
    {
        char text;
        char lowered;
        bool equal;
    } swaps[] = {
        {'Q', 'q', true},       {'q', 'q', true},  {'Q', 'r', false}, {'\xC4', '\xE4', false},
        {'\xC4', '\xC4', true}, {'@', '`', false}, {'[', '{', false}, {'\xDA', '\xFA', false},
        {'7', '7', true},       {'A', 'b', false},
    };
    const std::string pattern = "FaceArchetype\xC9tude_0123456789ABCDEFabcdef";
    for (const std::size_t length : lengths) {
        const std::string text = pattern.substr(0, length);
        const std::string lowered = ToLowerCopy(text);
        // the place of the one changed byte; the length itself for none
        for (std::size_t at = 0; at <= length; ++at) {
            for (const auto& swap : swaps) {
                std::string changedText = text;
                std::string changedNeedle = lowered;
                if (at < length) {
                    changedText[at] = swap.text;
                    changedNeedle[at] = swap.lowered;
                }
                const bool want = ToLowerCopy(changedText) == changedNeedle;
                ASSERT_EQ(want, at == length || swap.equal);
                SCOPED_TRACE("length " + std::to_string(length) + " at " + std::to_string(at));

                const auto view = std::make_unique<char[]>(length ? length : 1);
                std::memcpy(view.get(), changedText.data(), length);
                EXPECT_EQ(EqualsLowered(std::string_view(view.get(), length), changedNeedle), want);
                EXPECT_EQ(EqualsLoweredBytes(view.get(), changedNeedle.data(), length), want);
                // a fixed field the name fills, without a zero byte
                EXPECT_EQ(EqualsLowered(view.get(), length, changedNeedle), want);

                const auto terminated = std::make_unique<char[]>(length + 1);
                std::memcpy(terminated.get(), changedText.c_str(), length + 1);
                EXPECT_EQ(EqualsLowered(terminated.get(), changedNeedle), want);
                EXPECT_EQ(EqualsLowered(terminated.get(), length + 1, changedNeedle), want);
            }
        }
        // one byte shorter or longer than the needle, the other bytes equal
        const auto terminated = std::make_unique<char[]>(length + 1);
        std::memcpy(terminated.get(), text.c_str(), length + 1);
        EXPECT_FALSE(EqualsLowered(terminated.get(), lowered + "x"));
        EXPECT_FALSE(EqualsLowered(terminated.get(), length + 1, lowered + "x"));
        EXPECT_FALSE(EqualsLowered(std::string_view(terminated.get(), length), lowered + "x"));
        if (length > 0) {
            const std::string_view shorter(lowered.data(), length - 1);
            EXPECT_FALSE(EqualsLowered(terminated.get(), shorter));
            EXPECT_FALSE(EqualsLowered(terminated.get(), length + 1, shorter));
            EXPECT_FALSE(EqualsLowered(std::string_view(terminated.get(), length), shorter));
            EXPECT_EQ(ContainsLowered(std::string_view(terminated.get(), length), shorter), true);
            // a zero byte in the needle never matches a zero-terminated text, whatever follows its end
            std::string withZero = lowered;
            withZero[length - 1] = '\0';
            EXPECT_FALSE(EqualsLowered(terminated.get(), withZero));
        }
        EXPECT_TRUE(ContainsLowered(std::string_view(terminated.get(), length), lowered));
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
