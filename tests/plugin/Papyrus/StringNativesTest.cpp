/*
 * Checks the text, hex and bit natives with tables of inputs and expected results, each passed by
 * script name through Call. The text natives work on bytes, and they differ in how they treat
 * case: some keep it, while splitting and replacing give lower-cased text. Bad input leads to a
 * fixed answer such as an empty text, -1 or 0. The last test looks at the binding table itself, to
 * show that two names lead to one callback.
 */
#include "Papyrus/StringNatives.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "NativesFixture.h"
#include "Papyrus/Binding.h"

namespace {

using vpe::test::NativesTest;

class StringNatives : public NativesTest
{
protected:
    // The element kind is given explicitly, because an empty array has no element that could show
    // it.
    static Value Texts(const std::vector<std::string>& a_texts)
    {
        std::vector<Value> elements;
        for (const auto& text : a_texts) {
            elements.push_back(Value::String(text));
        }
        return Value::Array(Value::Kind::kString, std::move(elements));
    }

    static std::vector<std::string> Strings(const Value& a_array)
    {
        std::vector<std::string> texts;
        for (const auto& element : a_array.elements) {
            texts.push_back(element.s);
        }
        return texts;
    }
};

// SubStr stops at the end of the text: position 4 and length 5 of "abcdef" give "ef". A length of
// 6 or more gives the whole text, but only for a valid position. EraseStr cuts its count to the
// text's length minus one, so erasing 3 of "abc" from 0 removes two and leaves "c".
TEST_F(StringNatives, CharactersAndSubstringsKeepCaseAndRefuseBadPositions)
{
    const struct
    {
        const char* native;
        std::string text;
        std::int32_t position;
        std::int32_t length; // unused by GetCharAt
        const char* want;
    } rows[] = {
        {"GetCharAt", "abc", 1, 0, "b"},
        {"GetCharAt", "aBc", 1, 0, "B"},
        {"GetCharAt", "abc", 3, 0, ""},
        {"GetCharAt", "abc", -1, 0, ""},
        {"GetCharAt", "", 0, 0, ""},
        {"GetCharAt", "\xC3\xA9t\xC3\xA9", 1, 0, "\xA9"}, // bytes, not characters
        {"SubStr", "abcdef", 2, 3, "cde"},
        {"SubStr", "abcdef", 4, 5, "ef"},
        {"SubStr", "abcdef", 2, 10, "abcdef"}, // a length of the whole text or more gives it all
        {"SubStr", "abcdef", 5, 6, "abcdef"},
        {"SubStr", "abcdef", 5, 1, "f"},
        {"SubStr", "abcdef", 2, 0, ""},
        {"SubStr", "abcdef", 6, 10, ""}, // the position is checked before the whole-text rule
        {"SubStr", "abcdef", -1, 10, ""},
        {"SubStr", "abcdef", 0, -1, ""},
        {"SubStr", "", 0, 10, ""},
        {"SubStr", "AbC", 0, 2, "Ab"},
        {"EraseStr", "abcdef", 1, 2, "adef"},
        {"EraseStr", "abc", 0, 3, "c"}, // the count is cut to length - 1
        {"EraseStr", "abc", 1, 9, "a"},
        {"EraseStr", "abc", 2, 1, "ab"},
        {"EraseStr", "abc", 1, 0, "abc"},
        {"EraseStr", "aBC", 0, 1, "BC"},
        {"EraseStr", "abc", 3, 1, ""},
        {"EraseStr", "abc", -1, 1, ""},
        {"EraseStr", "abc", 0, -1, ""},
        {"EraseStr", "", 0, 0, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.native) + " " + row.text + " " + std::to_string(row.position) + " " +
                     std::to_string(row.length));
        std::vector<Value> args{Value::String(row.text), Value::Int(row.position)};
        // GetCharAt takes a text and a position only, so the length is added for the other two.
        if (std::string(row.native) != "GetCharAt") {
            args.push_back(Value::Int(row.length));
        }
        EXPECT_EQ(Call(row.native, args).s, row.want);
    }
}

// The result is the byte position of the first match, counted from 0: "o" in "Hello World" gives
// 4. An empty search text counts as not found, not as a match at 0.
TEST_F(StringNatives, FindIgnoresCaseAndGivesMinusOneForNothing)
{
    const struct
    {
        std::string text;
        std::string sought;
        std::int32_t want;
    } rows[] = {
        {"Hello World", "WORLD", 6},
        {"Hello World", "o", 4},
        {"abc", "abc", 0},
        {"abc", "abcd", -1},
        {"abc", "", -1},
        {"", "a", -1},
        {"abc", "x", -1},
        {"x\xC3\x89", "\xC3\x89", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text + " / " + row.sought);
        EXPECT_EQ(Call("FindStr", {Value::String(row.text), Value::String(row.sought)}).i, row.want);
    }
}

TEST_F(StringNatives, MergeJoinsWithoutSeparator)
{
    EXPECT_EQ(Call("MergeStr", {Texts({"ab", "", "Cd"})}).s, "abCd");
    EXPECT_EQ(Call("MergeStr", {Texts({})}).s, "");
}

// A delimiter at either end yields an empty part there, so "," alone gives two. The search goes on
// behind each match: "aaa" split at "aa" matches at 0 and leaves "a". An empty text or delimiter
// gives no parts at all.
TEST_F(StringNatives, SplitLowerCasesAndKeepsEmptyParts)
{
    const struct
    {
        std::string text;
        std::string delimiter;
        std::vector<std::string> want;
    } rows[] = {
        {"A,B,,C,", ",", {"a", "b", "", "c", ""}},
        {"One", ",", {"one"}},
        {",", ",", {"", ""}},
        {"aXXbxxC", "xx", {"a", "b", "c"}}, // the delimiter is lower-cased too
        {"aaa", "aa", {"", "a"}},           // occurrences do not overlap
        {"", ",", {}},
        {"a,b", "", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text + " / " + row.delimiter);
        const auto result = Call("SplitStr", {Value::String(row.text), Value::String(row.delimiter)});
        // Checked on its own because Strings would also give an empty list for a result that is no
        // array.
        EXPECT_EQ(result.kind, Value::Kind::kArray);
        EXPECT_EQ(Strings(result), row.want);
    }
}

// The search resumes behind the inserted text, so "aaa" with "a" to "aa" grows to six letters and
// ends. The replacement comes out in lower case too, as "There" shows. An empty search text
// returns the input with its case kept.
TEST_F(StringNatives, ReplaceResumesAfterEachOccurrenceAndErasesOnlyTheFirst)
{
    const struct
    {
        std::string text;
        std::string sought;
        std::string replacement;
        const char* want;
    } rows[] = {
        {"Aaa", "a", "b", "bbb"},
        {"Aaa", "a", "", "aa"}, // an empty replacement erases the first occurrence only
        {"Aaa", "", "b", "Aaa"},
        {"aaa", "a", "aa", "aaaaaa"}, // a replacement holding what it replaces is not searched again
        {"abab", "ab", "xaby", "xabyxaby"},
        {"aaaa", "aa", "b", "bb"},
        {"Hello World", "WORLD", "There", "hello there"},
        {"Hello", "x", "y", "hello"}, // no occurrence: the lower-cased text
        {"", "a", "b", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text + " / " + row.sought + " / " + row.replacement);
        EXPECT_EQ(Call("ReplaceStr",
                       {Value::String(row.text), Value::String(row.sought), Value::String(row.replacement)})
                      .s,
                  row.want);
    }
}

// What counts is the value, not the number of digits: leading zeros before FFFFFFFF are fine,
// while 100000000 needs a 33rd bit and gives 0. A minus sign negates within 32 bits, so -FFFFFFFF
// gives 1. Zero is also the answer for unreadable text, so a caller cannot tell the two apart.
TEST_F(StringNatives, HexToIntReadsThirtyTwoBitsAndGivesZeroOtherwise)
{
    const struct
    {
        std::string text;
        std::int32_t want;
    } rows[] = {
        {" 0x1f ", 31},
        {"1 A", 26}, // blanks anywhere are removed
        {"\t0X\n1\r", 1},
        {"ff", 255},
        {"7FFFFFFF", 2147483647},
        {"80000000", -2147483647 - 1},
        {"FFFFFFFF", -1},
        {"00000000FFFFFFFF", -1},
        {"100000000", 0}, // does not fit in 32 bits
        {"-1", -1},
        {"-FFFFFFFF", 1},
        {"-100000000", 0},
        {"+10", 16},
        {"12zz", 0x12}, // digits up to the first other byte
        {"0x", 0},
        {"zz", 0},
        {"-", 0},
        {"", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Call("HexToInt", {Value::String(row.text)}).i, row.want);
    }
    EXPECT_TRUE(Lines().empty());
}

// SetBit and UnsetBit take a mask, not a bit number: 5 with 2 is 101 or 010, so 7, and clearing 2
// from 7 leaves 5. Shift counts keep their low five bits, so 36 acts as 4 and 16 shifted right by
// it gives 1.
TEST_F(StringNatives, BitsOnThirtyTwoBitValues)
{
    // Written as a subtraction because 2147483648 does not fit in an int.
    const std::int32_t kMin = -2147483647 - 1;
    const struct
    {
        const char* native;
        // One or two numbers, as the native takes them; BitwiseNot has one.
        std::vector<std::int32_t> args;
        std::int32_t want;
    } rows[] = {
        {"SetBit", {5, 2}, 7},
        {"BitwiseOr", {5, 2}, 7},
        {"SetBit", {0, kMin}, kMin},
        {"UnsetBit", {7, 2}, 5},
        {"UnsetBit", {-1, kMin}, 2147483647},
        {"BitwiseAnd", {6, 3}, 2},
        {"BitwiseXor", {6, 3}, 5},
        {"BitwiseNot", {0}, -1},
        {"BitwiseNot", {kMin}, 2147483647},
        {"BitwiseLeftShift", {1, 33}, 2}, // the count is taken AND 31
        {"BitwiseLeftShift", {1, 31}, kMin},
        {"BitwiseLeftShift", {-1, 4}, -16},
        {"BitwiseLeftShift", {3, -1}, kMin}, // -1 AND 31 is 31
        {"BitwiseLeftShift", {7, 32}, 7},
        {"BitwiseRightShift", {-8, 1}, -4}, // arithmetic: the sign bit comes in
        {"BitwiseRightShift", {kMin, 31}, -1},
        {"BitwiseRightShift", {2147483647, 30}, 1},
        {"BitwiseRightShift", {-8, 32}, -8},
        {"BitwiseRightShift", {16, 36}, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.native) + " " + std::to_string(row.args[0]));
        std::vector<Value> args;
        for (const auto arg : row.args) {
            args.push_back(Value::Int(arg));
        }
        EXPECT_EQ(Call(row.native, args).i, row.want);
    }
}

TEST_F(StringNatives, SetBitAndBitwiseOrShareOneCallback)
{
    const auto bindings = Velmirante::GetNativeBindings();
    const auto bind = [&](std::string_view a_name) {
        for (const auto& binding : bindings) {
            if (binding.name == a_name) {
                return binding.bind;
            }
        }
        // An unknown name gives a null callback of the same type as the one returned in the loop.
        return decltype(bindings[0].bind){nullptr};
    };
    // Needed before the comparison: if both names were unknown, two nulls would compare equal and
    // the test would pass.
    ASSERT_NE(bind("SetBit"), nullptr);
    EXPECT_EQ(bind("SetBit"), bind("BitwiseOr"));
}

} // namespace
