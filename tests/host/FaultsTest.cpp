// The host's fault rows: which "inject" texts set which option.

#include <gtest/gtest.h>

#include "Faults.h"

namespace {

// Each row pairs a text with whether ApplyFault takes it. A name that takes no value refuses one
// (no-module-handle=1), and a name that needs a value refuses a missing, empty or non-numeric one.
// Numbers may be hexadecimal, so fail-protect=0x10 puts 16 in the set of failing calls. A runtime
// version needs four parts: 1.2.3 and 1.2.3.4.5 are both refused.
TEST(Faults, TextsSetTheirOptionOrAreRefused)
{
    using Options = sim::GameOptions;
    const struct
    {
        const char* text;
        bool applied;
        bool (*check)(const Options&); // nullptr: the options stay as they were
    } rows[] = {
        {"no-module-handle", true, [](const Options& a) { return a.faults.noModuleHandle; }},
        {"no-script-file", true, [](const Options& a) { return !a.writeScriptFile; }},
        {"messaging-version=7", true, [](const Options& a) { return a.faults.messagingVersion == 7u; }},
        {"fail-protect=0x10", true,
         [](const Options& a) { return a.faults.failVirtualProtectCalls.count(16) == 1; }},
        {"runtime-version=1.2.3.4", true,
         [](const Options& a) { return a.runtimeVersion == SFSE::PackVersion(1, 2, 3, 4); }},
        {"refuse-native=IsKeyDown", true,
         [](const Options& a) { return a.faults.refuseNatives.count("IsKeyDown") == 1; }},
        {"no-such-fault", false, nullptr},
        {"no-module-handle=1", false, nullptr},
        {"messaging-version", false, nullptr},
        {"messaging-version=", false, nullptr},
        {"messaging-version=x", false, nullptr},
        {"runtime-version=1.2.3", false, nullptr},
        {"runtime-version=1.2.3.4.5", false, nullptr},
        {"refuse-native=", false, nullptr},
        {"break-plot-site=0", false, nullptr},
        {"break-plot-site=4", false, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // Built anew for each row, so a fault set by one text cannot make a later check pass.
        Options options;
        EXPECT_EQ(host::ApplyFault(row.text, options), row.applied);
        if (row.check) {
            EXPECT_TRUE(row.check(options));
        } else {
            // The defaults come from a second, untouched object instead of being written out here,
            // so this test still holds when a default version changes.
            const Options untouched;
            EXPECT_EQ(options.faults.messagingVersion, untouched.faults.messagingVersion);
            EXPECT_EQ(options.runtimeVersion, untouched.runtimeVersion);
            EXPECT_FALSE(options.faults.noModuleHandle);
            EXPECT_TRUE(options.faults.refuseNatives.empty());
        }
    }
}

} // namespace
