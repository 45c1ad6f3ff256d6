// Route plotting and the star map's interface variables, end to end: the plugin loaded by the
// simulated loader hooks the game's route-plotting code, and a script hears "OnPlayerPlotRoute".

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SimRunner.h"

namespace {

using vpe::test::RunDefaultSim;
using vpe::test::RunSim;

// Caption of the message box the test expects. The box is compared as one whole line, caption, " |
// " and text, so one changed character here fails the test.
constexpr const char* kTitle = "Velmirante Papyrus Rerezozu - SFSE Plugin by Quirnoveth v3.2";

// True when at least one line starts with the prefix. rfind with position 0 can match only at the
// line's start, so a message quoted further along in a line does not count, and an empty list
// gives false.
bool Holds(const std::vector<std::string>& a_lines, const std::string& a_prefix)
{
    return std::any_of(a_lines.begin(), a_lines.end(),
                       [&](const std::string& a_line) { return a_line.rfind(a_prefix, 0) == 0; });
}

TEST(PlotRoute, DefaultScenarioDeliversTheRouteWithTheFuelMeter)
{
    const auto run = RunDefaultSim();
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // Lines strips "script | " and keeps the output's order. Deliveries of other events are then
    // dropped, so the default scenario may send more events without touching this test.
    auto scripts = run.Lines("script | ");
    std::erase_if(scripts, [](const std::string& a_line) {
        return a_line.find(".OnPlayerPlotRoute") == std::string::npos;
    });
    // The two deliveries differ only in their last two arguments: 8.5 and 30.0 with the star map
    // open, -1.0 twice with it closed. The vector compare also fixes their order and that there
    // are no more than two.
    EXPECT_EQ(scripts,
              (std::vector<std::string>{
                  // the star map open, its fuel amount set to 8.5 by a native
                  "MyScript.OnPlayerPlotRoute([Form 00005000], 0, 3, 1.5, 12.5, 2.5, 3.5, 8.5, 30.0)",
                  // the star map closed
                  "MyScript.OnPlayerPlotRoute([Form 00005000], 0, 3, 1.5, 12.5, 2.5, 3.5, -1.0, -1.0)",
              }))
        << run.out;
    EXPECT_TRUE(run.Has("call | GetAS3VariableAsString(\"GalaxyStarMapMenu\", "
                        "\"root1.Menu_mc.JumpData_mc.FuelMeter_mc.Data_mc.text_tf.text\") -> \"30 LY\""))
        << run.out;
}

// Breaks one of the three call sites per run, and each run must end in a refused load with a
// message box and two log lines that name the cause.
TEST(PlotRoute, ABrokenCallSiteRefusesTheLoad)
{
    // Kept in the order of the injected site numbers, which start at 1. Site 2 reads sites[1], so
    // its log line must name TargetFunc2.
    const char* sites[] = {"TargetFunc", "TargetFunc2", "TargetFunc3"};
    for (int site = 1; site <= 3; ++site) {
        SCOPED_TRACE(sites[site - 1]);
        const auto run = RunSim("load\nscripts\n", {"--inject", "break-plot-site=" + std::to_string(site)});
        // The refusal is the loader's verdict on the plugin and no failure of the scenario, so the
        // simulator goes on to the scripts step and still exits with 0.
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_EQ(
            run.Lines("loader | "),
            std::vector<std::string>{"VelmirantePapyrusExtender.so | reported as incompatible during load"});
        EXPECT_EQ(run.Lines("message box | "),
                  std::vector<std::string>{std::string(kTitle) +
                                           " | ERROR: event 'OnPlayerPlotRoute' couldn't be registered."});
        const auto log = run.LogTexts();
        EXPECT_TRUE(Holds(log, "[ReadCompareBytes]    (TargetAddress) original Byte value at (0) [F] is not "
                               "equal to byte to compare with [E8]"))
            << run.out;
        // The expected text stops right before the address, so the check does not depend on where
        // the code was placed.
        EXPECT_TRUE(Holds(log, "[RegisterOnPlayerPlotRouteEventDispatcher] signature mismatch at " +
                                   std::string(sites[site - 1]) + " at address: "))
            << run.out;
        // the steps before stay: the script start-up hook still binds the natives
        EXPECT_TRUE(run.Has("[RegisterPapyrusScripts] registering scripts...")) << run.out;
    }
}

// One scenario drives the menu and plot steps together. Order matters: each get or call reads what
// the steps above it left behind, and the interface is taken away last.
TEST(PlotRoute, ScenarioStepsDriveTheInterfaceAndThePlotting)
{
    // 4000000000 is above 2147483647, the largest signed 32-bit value, so the uint must come back
    // unsigned. The menu get right after SetAS3Variable shows whether the refused call changed the
    // text.
    const auto run = RunSim(R"(start
script Nav OnPlayerPlotRoute
call RegisterForNativeEvent "Nav" "OnPlayerPlotRoute" []
menu open TestMenu
menu set TestMenu root1.count_tf.value uint 4000000000
call GetAS3VariableAsString "TestMenu" "root1.count_tf.value"
menu set TestMenu root1.label_tf.text wide "Jump"
call SetAS3Variable "TestMenu" "root1.label_tf.text" "x"
menu get TestMenu root1.label_tf.text
menu get TestMenu root1.nothing
plot form:0x14 result=7 jumps=2 text="no digits"
run
plot none
run
menu no-ui
call GetAS3VariableAsString "TestMenu" "root1.count_tf.value"
)");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // The label line appears twice on purpose. The first comes from menu set, the second from menu
    // get after the native returned false, and the same "Jump" shows that the text was left alone.
    EXPECT_EQ(run.Lines("menu | "), (std::vector<std::string>{
                                        "TestMenu opened",
                                        "TestMenu root1.count_tf.value = 4000000000u",
                                        "TestMenu root1.label_tf.text = wide \"Jump\"",
                                        "TestMenu root1.label_tf.text = wide \"Jump\"",
                                        "TestMenu root1.nothing is not set",
                                        "the game's UI is gone",
                                    }))
        << run.out;
    // The same variable is read twice: "4000000000" while the interface exists, and an empty
    // string once menu no-ui has run. The prefix ends at the function name, so each remainder
    // begins with the arguments.
    EXPECT_EQ(run.Lines("call | GetAS3VariableAsString"),
              (std::vector<std::string>{"(\"TestMenu\", \"root1.count_tf.value\") -> \"4000000000\"",
                                        "(\"TestMenu\", \"root1.count_tf.value\") -> \"\""}))
        << run.out;
    EXPECT_TRUE(run.Has("call | SetAS3Variable(\"TestMenu\", \"root1.label_tf.text\", \"x\") -> false"))
        << run.out;
    // the player's base is no star-map destination, and 7 is no result the plugin keeps
    EXPECT_EQ(run.Lines("script | "),
              std::vector<std::string>{
                  "Nav.OnPlayerPlotRoute([Form 00000014], 0, 2, 0.0, 0.0, 0.0, 0.0, -1.0, -1.0)"})
        << run.out;
    // The host prints the raw result 7, while the script above received 0 in its second argument.
    // Plotting to none is printed too, yet the script's list holds no second delivery for it.
    EXPECT_EQ(run.Lines("plot | "),
              (std::vector<std::string>{"route to [Form 00000014]: search result 7, 2 jumps",
                                        "route to none: search result 0, 0 jumps"}))
        << run.out;
}

// Separates the two kinds of failure by exit code: 2 for a step that cannot be read, 1 for a step
// that reads well but fails when it runs.
TEST(PlotRoute, MalformedStepsNameTheirLine)
{
    // Each scenario puts its bad step after start, hence ":2:" in every row. Rows without a
    // closing newline give only the beginning of the message, which is enough because the error is
    // searched for inside stderr.
    const struct
    {
        const char* scenario;
        const char* error;
    } rows[] = {
        {"start\nmenu open\n", ":2: menu open needs NAME\n"},
        {"start\nmenu set A root1.x\n", ":2: menu set needs NAME PATH VALUE\n"},
        {"start\nmenu open A.B\n", ":2: menu open needs a NAME of letters, digits and _, not A.B\n"},
        {"start\nmenu close A B\n", ":2: menu close NAME does not know B (it takes none)\n"},
        {"start\nphotomode form:14 player\n", ":2: photomode takes form:0xID or none for each entry\n"},
        {"start\nmenu set A root1.x plain 12\n", ":2: not an interface value"},
        {"start\nplot somewhere\n", ":2: plot needs a destination"},
        {"start\nplot none speed=3\n", ":2: plot takes result=N"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.scenario);
        const auto run = RunSim(row.scenario);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(row.error), std::string::npos) << run.err;
    }
    // This step is well formed, but TestMenu was never opened, so the error comes only when the
    // step runs.
    const auto late = RunSim("start\nmenu close TestMenu\n");
    EXPECT_EQ(late.exitCode, 1);
    EXPECT_NE(late.err.find("scenario.txt:2: no open menu TestMenu"), std::string::npos) << late.err;
}

} // namespace
