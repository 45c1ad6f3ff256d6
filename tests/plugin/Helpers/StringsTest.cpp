#include "Helpers/Strings.h"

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

} // namespace
