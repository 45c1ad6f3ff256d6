// Game events raised in the host reach the scripts registered for them.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SimRunner.h"

namespace {

using vpe::test::RunDefaultSim;
using vpe::test::RunSim;

TEST(Events, DefaultScenarioDeliversFilteredAndUnfilteredEventsUntilTheLoad)
{
    const auto run = RunDefaultSim();
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;

    // the scenario's input frames and route plotting that follow have scripts of their own
    auto scripts = run.Lines("script | ");
    // Lines of the other scripts are removed first, because the comparison below is exact.
    std::erase_if(scripts, [](const std::string& a_line) {
        return a_line.find(".BSInputEvent") != std::string::npos ||
               a_line.find(".OnPlayerPlotRoute") != std::string::npos;
    });
    // Comparing the whole list in order also proves what must not happen: a Watcher line after the
    // first activation, or any line after the load, would make it fail.
    EXPECT_EQ(scripts,
              (std::vector<std::string>{
                  // the first activation: Watcher's filter form is not concerned
                  "MyScript.TESActivateEvent([Form 00000014], [Form 00000014])",
                  // with the player among its filter forms Watcher hears it too
                  "MyScript.TESActivateEvent([Form 00000014], [Form 00000014])",
                  "Watcher.TESActivateEvent([Form 00000014], [Form 00000014])", "MyScript.TESLoadGameEvent()",
                  // after the load nobody is registered: the last activation reaches no script
              }))
        << run.out;

    const auto log = run.LogTexts();
    // Each text has to equal a whole log entry, but the entries may stand anywhere in the log.
    for (const char* want : {"[HandleOnPostDataLoad] registering for events...",
                             "[HandleOnPostDataLoad] registered for 365 native events",
                             "[ProcessEvent] dropping all event registrations on TESLoadGameEvent"}) {
        EXPECT_NE(std::find(log.begin(), log.end(), want), log.end()) << want << "\n" << run.out;
    }
    // Asks the registry directly, so the missing last activation is tied to a dropped
    // registration.
    EXPECT_TRUE(run.Has("call | IsRegisteredForNativeEvent(\"MyScript\", \"TESActivateEvent\") -> false"))
        << run.out;
}

TEST(Events, RaisedFieldsReachTheScriptAndUndefinedScriptsAreDropped)
{
    // Mover is registered for all native events but defines a function for one of them, so the
    // second event finds a registration and no function to call. The scenario names workshop
    // before item.
    const auto run = RunSim("start\n"
                            "script Mover Workshop_ItemMovedEvent\n"
                            "call RegisterForAllNativeEvents \"Mover\"\n"
                            "raise Workshop_ItemMovedEvent workshop=form:0x14 item=none\n"
                            "raise TESFormIDRemapEvent oldID=0x10 newID=17\n"
                            "run\n");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // The arguments arrive as item, then workshop, so their order does not follow the order in the
    // raise line.
    EXPECT_EQ(run.Lines("script | "),
              std::vector<std::string>{"Mover.Workshop_ItemMovedEvent(none, [Form 00000014])"})
        << run.out;
    // The values 0x10 and 17 show that hexadecimal and decimal input both work, as 16 and 17. The
    // dropped call is reported but not counted among the calls that ran.
    EXPECT_EQ(run.Lines("run | "),
              (std::vector<std::string>{
                  "dropped mover.tesformidremapevent(16, 17): no script function of that name",
                  "1 call ran",
              }))
        << run.out;
}

TEST(Events, ABadRaiseNamesItsLine)
{
    // Every scenario has its faulty command on the second line, after start, hence the :2: in each
    // expected text.
    const struct
    {
        const char* scenario;
        const char* error;
    } rows[] = {
        {"start\nraise NoSuchEvent\n", "scenario.txt:2: no event is named 'NoSuchEvent'"},
        {"start\nraise TESEquipEvent weapon=true\n", "scenario.txt:2: TESEquipEvent has no field 'weapon'"},
        {"start\nraise TESEquipEvent actor=form:0x999\n", "scenario.txt:2: the game has no form 0x999"},
        {"start\nraise TESEquipEvent actor=\"text\"\n",
         ":2: field actor needs a form, none, a number or true/false"},
        {"start\nscript OnlyAClass\n", ":2: script needs a class and a function name"},
    };
    for (const auto& row : rows) {
        // The checks do not stop the loop when they fail, so the trace tells which scenario a
        // failure belongs to.
        SCOPED_TRACE(row.scenario);
        const auto run = RunSim(row.scenario);
        EXPECT_NE(run.exitCode, 0);
        // Looks for the text anywhere in the error output, so a row may give just part of the
        // message.
        EXPECT_NE(run.err.find(row.error), std::string::npos) << run.err;
    }
}

} // namespace
