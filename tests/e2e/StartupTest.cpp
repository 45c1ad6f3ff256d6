// The plugin loaded by the simulated loader, started and given its messages, end to end.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Faults.h"
#include "QuestVerbs.h"
#include "SimRunner.h"
#include "Verbs.h"
#include "support/TempFolder.h"

namespace {

using vpe::test::RunDefaultSim;
using vpe::test::RunSim;

// Caption of the boxes about a missing script file, and also the text of the log banner. It
// carries the version, unlike the name below.
constexpr const char* kTitle = "Velmirante Papyrus Rerezozu - SFSE Plugin by Quirnoveth v3.2";
// Caption of the boxes shown when an interface is null or out of date or memory runs out. These
// are the failures that end the process with code 1.
constexpr const char* kPluginName = "Velmirante Papyrus Rerezozu - SFSE Plugin by Quirnoveth";

// True when the wanted lines occur in this order, with other lines allowed between them. For lines
// A, X, B the wanted A, B holds and B, A does not. An empty wish list holds too.
bool InOrder(const std::vector<std::string>& a_lines, const std::vector<std::string>& a_want)
{
    auto at = a_lines.begin();
    for (const auto& want : a_want) {
        at = std::find(at, a_lines.end(), want);
        if (at == a_lines.end()) {
            return false;
        }
        // Steps past the match, so a line wanted twice must also occur twice.
        ++at;
    }
    return true;
}

// Loads the plugin, starts the scripts and sends the data message, then checks the banner, the
// order of the post-load lines, the loader's verdict and that no message box appeared.
TEST(Startup, DefaultRunLogsStartupThenPostDataLoad)
{
    const auto run = RunSim("load\nscripts\ndata\n");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const auto lines = run.LogTexts();
    ASSERT_FALSE(lines.empty()) << run.out;
    EXPECT_EQ(lines.front(), std::string("[SFSEPlugin_Load] ") + kTitle) << "the banner is the first line";
    // Event data has to be built before the events are registered, and both lines must give the
    // same count. The 365 is also the number of names that --list-events prints, so a new event
    // changes both tests.
    EXPECT_TRUE(InOrder(lines,
                        {
                            "[HandleOnPostDataLoad] kPostDataLoad",
                            "[HandleOnPostDataLoad] built event data for 365 native events",
                            "[HandleOnPostDataLoad] registering for events...",
                            "[HandleOnPostDataLoad] registered for 365 native events",
                            "[HandleOnPostDataLoad] settings   --->   INI detected | bLogging [1] | "
                            "bDebugLogging [0]",
                        }))
        << run.out;
    EXPECT_EQ(run.Lines("loader | "), std::vector<std::string>{"VelmirantePapyrusExtender.so | loaded"});
    EXPECT_TRUE(run.Lines("message box | ").empty());
}

// Checks the layout by position, because the LogTexts helper finds a message only by counting the
// bracketed fields in front of it.
TEST(Startup, LogLinesFollowTheLogPattern)
{
    const auto run = RunSim("load\n");
    const auto lines = run.Lines("log | ");
    ASSERT_FALSE(lines.empty()) << run.out;
    // [%Y-%m-%d %H:%M:%S.%f] [%n] [%l] [%s:%#] %v
    const std::string& first = lines.front();
    // Guards the fixed positions below: indexing past the end is undefined, and substr throws when
    // its start lies beyond the string.
    ASSERT_GE(first.size(), 29u);
    EXPECT_EQ(first[0], '[');
    EXPECT_EQ(first[5], '-');
    EXPECT_EQ(first[11], ' ');
    EXPECT_EQ(first[20], '.');
    // The date takes positions 1 to 10, the time 12 to 19 and six digits of microseconds 21 to 26,
    // so the closing bracket stands at 27. The 17 characters from there reach the bracket that
    // opens the file name.
    EXPECT_EQ(first.substr(27, 17), "] [SFSE] [info] [");
    EXPECT_NE(first.find("Main.cpp:"), std::string::npos);
}

// One row per injected fault. The rows fall into three groups: the plugin declines and is reported
// as incompatible, it loads in spite of the fault, or the process ends during the load.
TEST(Startup, FailuresAtLoad)
{
    const struct
    {
        const char* name;
        std::vector<std::string> args;
        int exitCode;           // 3: the game process ended during the scenario
        std::string loader;     // the loader's verdict, "" when the process stopped during the load
        std::string messageBox; // "caption | text", "" for none
        std::string logLine;    // a line the log must hold, "" for none
        bool hooked;            // the script start-up hook stays in place and binds at script start-up
    } rows[] = {
        {"no module handle",
         {"--inject", "no-module-handle"},
         0,
         "reported as incompatible during load",
         "",
         "[SFSEPlugin_Load] Starfield.exe handle couldn't be acquired, shutting down",
         false},
        {"missing script file",
         {"--inject", "no-script-file"},
         0,
         "reported as incompatible during load",
         std::string(kTitle) + " | ERROR: 'Data/Scripts/VelmirantePapyrusExtender.pex' couldn't be found.",
         "",
         false},
        {"script file is a folder",
         {"--inject", "script-file-folder"},
         0,
         "reported as incompatible during load",
         std::string(kTitle) + " | ERROR: 'Data/Scripts/VelmirantePapyrusExtender.pex' couldn't be found.",
         "",
         false},
        {"refused listener",
         {"--inject", "refuse-listener"},
         0,
         "loaded",
         "",
         "Failed to register messaging listener for SFSE",
         true},
        {"no branch pool", {"--inject", "no-branch-pool"}, 0, "loaded", "", "", true},
        {"no trampoline interface", {"--inject", "no-trampoline-interface"}, 0, "loaded", "", "", true},
        {"null interface",
         {"--inject", "null-interface"},
         3,
         "",
         std::string(kPluginName) + " | interface is null",
         "",
         false},
        {"messaging out of date",
         {"--inject", "messaging-version=2"},
         3,
         "",
         std::string(kPluginName) + " | interface definition is out of date",
         "",
         false},
        {"trampoline out of date",
         {"--inject", "trampoline-version=2"},
         3,
         "",
         std::string(kPluginName) + " | interface definition is out of date",
         "",
         false},
        {"menu out of date",
         {"--inject", "menu-version=3"},
         3,
         "",
         std::string(kPluginName) + " | interface definition is out of date",
         "",
         false},
        {"task out of date",
         {"--inject", "task-version=2"},
         3,
         "",
         std::string(kPluginName) + " | interface definition is out of date",
         "",
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The scripts step is there for the hooked column, since the hook shows itself only when
        // the scripts start.
        const auto run = RunSim("load\nscripts\n", row.args);
        EXPECT_EQ(run.exitCode, row.exitCode) << run.out << run.err;
        const auto loader = run.Lines("loader | ");
        if (row.loader.empty()) {
            EXPECT_TRUE(loader.empty()) << run.out;
            EXPECT_TRUE(run.Has("process | exited with code 1")) << run.out;
            EXPECT_NE(run.err.find("scenario.txt:1: the game process ended with exit code 1"),
                      std::string::npos)
                << run.err;
        } else {
            EXPECT_EQ(loader, std::vector<std::string>{"VelmirantePapyrusExtender.so | " + row.loader})
                << run.out;
        }
        const auto boxes = run.Lines("message box | ");
        if (row.messageBox.empty()) {
            EXPECT_TRUE(boxes.empty()) << run.out;
        } else {
            EXPECT_EQ(boxes, std::vector<std::string>{row.messageBox}) << run.out;
        }
        // Compares both ways: a row with hooked false fails if the line does appear.
        EXPECT_EQ(run.Has("[RegisterPapyrusScripts] registering scripts..."), row.hooked) << run.out;
        // The text must equal a whole log message; a part of one is not enough.
        if (!row.logLine.empty()) {
            const auto lines = run.LogTexts();
            EXPECT_NE(std::find(lines.begin(), lines.end(), row.logLine), lines.end()) << run.out;
        }
    }
}

// Memory runs out while the natives are being bound. The process must end there with a message box
// and a critical log line, before the binding is reported as done.
TEST(Startup, HeapExhaustedAtScriptStartupStopsTheBinding)
{
    const auto run = RunSim("load\nscripts\n", {"--inject", "heap-exhausted-at-scripts"});
    EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
    EXPECT_EQ(run.Lines("message box | "),
              std::vector<std::string>{std::string(kPluginName) + " | out of memory"})
        << run.out;
    // The raw lines are needed here because LogTexts removes the level and the file name, which
    // the next check looks for.
    const auto log = run.Lines("log | ");
    ASSERT_FALSE(log.empty()) << run.out;
    EXPECT_NE(log.back().find("[critical] [MemoryManager.cpp:"), std::string::npos) << log.back();
    EXPECT_EQ(run.LogTexts().back(), "out of memory");
    // The summary that counts the native functions must not be there, which shows that the binding
    // did not run to its end.
    EXPECT_FALSE(run.Has(" native functions")) << run.out;
    EXPECT_TRUE(run.Has("process | exited with code 1")) << run.out;
}

// The plugin still loads when its listener is refused, so the run exits with 0. The data step is
// run as usual, and the absent log text proves that the message did not reach the plugin's
// handler.
TEST(Startup, RefusedListenerMeansNoPostDataLoad)
{
    const auto run = RunSim("load\nscripts\ndata\n", {"--inject", "refuse-listener"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(run.Has("kPostDataLoad")) << run.out;
}

// Without the INI the notice about turning logging off has to be the very last line. Anything
// logged after it would take its place at the back and fail the test.
TEST(Startup, WithoutIniLoggingEndsAtPostDataLoad)
{
    const auto run = RunSim("load\ndata\n", {"--no-ini"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = run.LogTexts();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "[HandleOnPostDataLoad] turning off logging");
}

TEST(Scenario, ErrorsNameTheLine)
{
    const auto run = RunSim("load\n\nfly away\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(":3: unknown step 'fly'"), std::string::npos) << run.err;

    // The inject step can be read, so the exit code is 1 and not 2. It fails because load has
    // already started the game.
    const auto late = RunSim("load\ninject no-module-handle\n");
    EXPECT_EQ(late.exitCode, 1);
    EXPECT_NE(late.err.find("scenario.txt:2: 'inject' must come before the game starts"), std::string::npos)
        << late.err;
}

// Walks the same tables of verbs and faults that the host code offers, so a new entry without its
// help line fails here with no edit to the test.
TEST(Scenario, HelpListsEveryVerbAndFault)
{
    const auto run = RunDefaultSim({"--help"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const auto& verb : host::AllVerbs()) {
        SCOPED_TRACE(verb.name);
        // The name must be followed by a space or a line end. Without that, the line for menuflags
        // would also satisfy the check for menu.
        EXPECT_TRUE(run.Has("\n  " + std::string(verb.name) + " ") ||
                    run.Has("\n  " + std::string(verb.name) + "\n"))
            << run.out;
    }
    // one line per verb: the details are --help VERB's
    EXPECT_FALSE(run.Has("fill QUEST ALIAS")) << run.out;
    const auto inject = RunDefaultSim({"--help", "inject"});
    ASSERT_EQ(inject.exitCode, 0) << inject.err;
    for (const auto& fault : host::AllFaults()) {
        SCOPED_TRACE(fault.name);
        EXPECT_TRUE(inject.Has("\n  " + std::string(fault.name) + " ")) << inject.out;
    }
}

// Checks that the detailed help is built from the rows that describe each verb's actions, and that
// a mistyped verb gets a suggestion.
TEST(Scenario, HelpOfAVerbShowsItsActionsFromTheirRows)
{
    const auto quest = RunDefaultSim({"--help", "quest"});
    ASSERT_EQ(quest.exitCode, 0) << quest.err;
    EXPECT_TRUE(quest.out.starts_with("usage: quest ACTION ...\nafter a load or start step\n")) << quest.out;
    // The expected text comes from the host's own ActionUsage, so this proves that each action is
    // listed on a line of its own, not that its wording is right.
    for (const auto& rule : host::QuestVerbs::Actions()) {
        SCOPED_TRACE(rule.action);
        EXPECT_TRUE(quest.Has("\n  " + host::ActionUsage("quest", rule) + "\n")) << quest.out;
    }
    // a verb's usage is made from its rows: one row's words, the first words of rows naming no action
    const struct
    {
        const char* verb;
        const char* usage;
    } usages[] = {
        {"menuflags", "usage: menuflags NAME FLAGS\n"},
        {"camera", "usage: camera STATE|none|gone\n"},
        {"calendar", "usage: calendar [OPTIONS...]|gone\n"},
        {"console", "usage: console ACTION\n"},
        {"photomode", "usage: photomode [ENTRIES...]\n"},
    };
    // Only the start is compared, so the details below the usage line can change freely.
    for (const auto& row : usages) {
        const auto help = RunDefaultSim({"--help", row.verb});
        EXPECT_TRUE(help.out.starts_with(row.usage)) << help.out;
    }
    // Stderr is compared whole, so the error must be this one line, and a wrong --help argument
    // exits with 2 like an unreadable step.
    const auto unknown = RunDefaultSim({"--help", "qest"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.err, "vpe-sim: --help: no verb 'qest' (did you mean quest?)\n");
}

TEST(Scenario, ListsOfTheDeclaredNativesAndTheEventNames)
{
    const auto natives = RunDefaultSim({"--list-natives"});
    ASSERT_EQ(natives.exitCode, 0) << natives.err;
    // Every entry ends with a line break, so counting breaks counts entries. Declaring or removing
    // a native means changing this number.
    EXPECT_EQ(std::count(natives.out.begin(), natives.out.end(), '\n'), 302);
    EXPECT_TRUE(natives.Has("\nInt GetSex(Actor akActor)\n")) << natives.out;
    const auto events = RunDefaultSim({"--list-events"});
    ASSERT_EQ(events.exitCode, 0) << events.err;
    EXPECT_EQ(std::count(events.out.begin(), events.out.end(), '\n'), 365);
    // A name in first place has no line break before it, so both forms are accepted. Matching
    // whole lines keeps a longer name with the same ending from passing.
    EXPECT_TRUE(events.out.starts_with("TESActivateEvent\n") || events.Has("\nTESActivateEvent\n"))
        << events.out;
    EXPECT_TRUE(events.Has("\nOnPlayerPlotRoute\n") || events.out.ends_with("\nOnPlayerPlotRoute\n"))
        << events.out;
}

// The printed scenario must equal the source file byte for byte, comments and blank lines
// included.
TEST(Scenario, DefaultScenarioIsItsFileAsWritten)
{
    const auto run = RunDefaultSim({"--print-default"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, vpe::test::ReadFile(VPE_DEFAULT_SCENARIO_FILE));
}

} // namespace
