#include "REL/Version.h"

#include <gtest/gtest.h>

namespace {

TEST(Version, JoinsItsPartsWithTheSeparator)
{
    const struct
    {
        REL::Version version;
        char separator;
        const char* want;
    } rows[] = {
        {REL::kRuntime_1_14_70, '.', "1.14.70.0"},
        {REL::kRuntime_1_14_70, '-', "1-14-70-0"},
        {REL::Version(0, 2, 4095, 15), '.', "0.2.4095.15"},
        {REL::Version(65535, 0, 0, 1), '_', "65535_0_0_1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.want);
        EXPECT_EQ(row.version.string(row.separator), row.want);
    }
}

} // namespace
