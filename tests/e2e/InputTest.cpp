// The input hook of the plugin the loader loaded, driven by the host's input frames.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SimRunner.h"

namespace {

using vpe::test::RunDefaultSim;
using vpe::test::RunSim;

// The text begins right behind the opening bracket, so start is the first line. 0x41 is 65, the
// number seen in the expected lines, and hold 0.5 is where the expected hold time of 0.5 comes
// from.
constexpr const char* kPressA = R"(start
script Listener BSInputEvent
call RegisterForNativeEvent "Listener" "BSInputEvent" []
press key 0x41
frame
hold 0.5
run
call IsKeyDown 0x41
call GetHoldTimeByKeyCode 0x41
)";

bool Contains(const std::vector<std::string>& a_lines, const std::string& a_want)
{
    // Compares whole lines, so a different argument or result does not pass as a match.
    return std::find(a_lines.begin(), a_lines.end(), a_want) != a_lines.end();
}

TEST(Input, AProtectionFailureAtLoadLeavesTheGameUnhooked)
{
    const struct
    {
        const char* name;
        std::vector<std::string> args;
        bool hooked;
    } rows[] = {
        {"hooked", {}, true},
        // the first two protection changes patch the script start-up; the third is the table's
        {"the table's page keeps its protection", {"--inject", "fail-protect=3"}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto run = RunSim(kPressA, row.args);
        // Both rows must end well: a hook that could not be set neither stops the run nor, by the
        // next two checks, keeps the plugin from loading or brings up a message box.
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_EQ(run.Lines("loader | "), std::vector<std::string>{"VelmirantePapyrusExtender.so | loaded"});
        EXPECT_TRUE(run.Lines("message box | ").empty());

        const auto scripts = run.Lines("script | ");
        // Comparing with row.hooked checks both ways: the event must reach the script in the first
        // row and must be absent in the second.
        EXPECT_EQ(Contains(scripts, "Listener.BSInputEvent(65, \"StrafeLeft\", \"A\", true, 0.0)"),
                  row.hooked)
            << run.out;
        const auto calls = run.Lines("call | ");
        EXPECT_TRUE(Contains(calls, "IsKeyDown(65) -> true")) << "the OS still reports the key\n" << run.out;
        // The hold time depends on the hook having seen the key go down, so without it the answer
        // is -1.0, although IsKeyDown is still true.
        EXPECT_TRUE(Contains(calls, row.hooked ? "GetHoldTimeByKeyCode(65) -> 0.5"
                                               : "GetHoldTimeByKeyCode(65) -> -1.0"))
            << run.out;
        const auto lines = run.LogTexts();
        EXPECT_EQ(std::any_of(lines.begin(), lines.end(),
                              [](const std::string& a_line) {
                                  // rfind from position 0 can match only at the start, which makes
                                  // this a test for a prefix; what follows it in the log line is
                                  // left open.
                                  return a_line.rfind("[SendVelmiranteBSInputEvent] received BSInputEvent",
                                                      0) == 0;
                              }),
                  row.hooked);
    }
}

TEST(Input, DefaultScenarioShowsAScriptReceivingInput)
{
    const auto run = RunDefaultSim();
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const auto scripts = run.Lines("script | ");
    // A press carries 0.0 and a release the time held: W is released after 0.75, the value
    // GetHoldTimeByKeyCode(87) gives below. Code 276 is named "A" like key 65 in the test above,
    // so only the number tells them apart.
    for (const char* want : {
             "MyScript.BSInputEvent(87, \"Forward\", \"W\", true, 0.0)",
             "MyScript.BSInputEvent(87, \"Forward\", \"W\", false, 0.75)",
             "MyScript.BSInputEvent(256, \"PrimaryAttack\", \"Left Button\", true, 0.0)",
             "MyScript.BSInputEvent(276, \"Jump\", \"A\", false, 0.1)",
         }) {
        EXPECT_TRUE(Contains(scripts, want)) << want << "\n" << run.out;
    }
    const auto calls = run.Lines("call | ");
    for (const char* want : {"IsKeyDown(87) -> true", "IsControlDown(\"forward\") -> true",
                             "GetHoldTimeByKeyCode(87) -> 0.75", "GetKeyNameByKeyCode(264) -> \"\"",
                             "GetControlNameByKeyCode(13, -1) -> \"Accept\"", "IsKeyDown(160) -> false"}) {
        EXPECT_TRUE(Contains(calls, want)) << want << "\n" << run.out;
    }
    // This explains the false answer for key 160 above: the plugin had the key on record and
    // dropped it on finding it not pressed.
    EXPECT_TRUE(Contains(run.LogTexts(), "[HandleInputEvent] removed non pressed key [160]")) << run.out;
}

TEST(Input, ABadInputLineNamesItsLine)
{
    const struct
    {
        const char* scenario;
        // Searched for, as the path comes first. Rows with a closing newline fix the message to
        // its end; the hold row leaves its end open.
        const char* error;
    } rows[] = {
        {"start\npress key\n", "scenario.txt:2: press needs key|mouse|gamepad CODE\n"},
        {"start\nrelease pad 1\n", "scenario.txt:2: release needs key, mouse or gamepad for key|mouse|gamepad, not pad\n"},
        {"start\npress key zz\n", "scenario.txt:2: press key|mouse|gamepad CODE: CODE is not a 32-bit number: zz\n"},
        {"start\nhold -1\n", "scenario.txt:2: hold needs a number of seconds"},
        {"start\nkeystate maybe\n", "scenario.txt:2: keystate needs off or on for off|on, not maybe\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.scenario);
        const auto run = RunSim(row.scenario);
        // Each of these lines fails while it is read, which gives 2. That includes hold -1, a
        // number that is readable but below zero.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(row.error), std::string::npos) << run.err;
    }
}

} // namespace
