// What the host does with what a user hands it: files, options and scenario lines it must refuse
// in one line, and the game process ending under it.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "SimRunner.h"
#include "support/TempFolder.h"

namespace {

using vpe::test::RunDefaultSim;
using vpe::test::RunSim;
using vpe::test::TempFolder;

// The empty check has to come first: for empty text find gives npos and size() - 1 wraps round to
// the same value, so the comparison alone would call it one line. For "a\n" both sides are 1. Text
// without a newline, or with one before its end, fails.
bool OneLine(const std::string& a_text)
{
    return !a_text.empty() && a_text.find('\n') == a_text.size() - 1;
}

TEST(Host, ScenarioThatIsNoRegularFileIsRefused)
{
    TempFolder folder;
    // A folder and a device exist but are no regular files, while the last path is missing and has
    // its own message. /dev/zero has no end, so a host that started to read it would not come
    // back.
    const struct
    {
        std::string path;
        std::string error;
    } rows[] = {
        {folder.path().string(), "vpe-sim: scenario '" + folder.path().string() + "': not a regular file\n"},
        {"/dev/zero", "vpe-sim: scenario '/dev/zero': not a regular file\n"},
        {(folder.path() / "none.vpe").string(),
         "vpe-sim: scenario '" + (folder.path() / "none.vpe").string() + "': no such file\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        // The path stands as the only argument here, whereas RunSim takes the scenario's text.
        const auto run = RunDefaultSim({row.path});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, row.error);
        // A refused file must leave standard output empty, so nothing of a run has been printed by
        // then.
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

TEST(Host, BadOptionsGiveOneLine)
{
    TempFolder folder;
    // A plain file blocks both folder rows: it is no folder itself, and no folder can be made
    // beneath it.
    const auto file = folder.Write("file.txt", "x");
    const struct
    {
        std::vector<std::string> args;
        // Only a part of the message, searched for in the error text. The last row stops at the
        // option's name, so the rest of that message is left open.
        std::string error;
    } rows[] = {
        {{"--folder", file.string() + "/game"}, "--folder '" + file.string() + "/game' is no folder"},
        {{"--folder", file.string()}, "--folder '" + file.string() + "' is no folder"},
        {{"--plugin", folder.path().string()}, "--plugin '" + folder.path().string() + "' is no file"},
        {{"--plugin", (folder.path() / "none.so").string()}, "--plugin '"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.args.front() + " " + row.args.back());
        // The scenario is a good one, so exit code 2 can only come from the options.
        const auto run = RunSim("start\n", row.args);
        EXPECT_EQ(run.exitCode, 2);
        // The search below would also be content with a message followed by further lines; this
        // check rules them out.
        EXPECT_TRUE(OneLine(run.err)) << run.err;
        EXPECT_NE(run.err.find(row.error), std::string::npos) << run.err;
    }
}

TEST(Host, LinesItCannotRunNameTheFileAndTheLine)
{
    // Without a closing bracket, a reader that called itself for each one would go 40000 calls
    // deep. The short row with [1, [2]] shows that a second level is enough for the refusal.
    const std::string deep(40000, '[');
    const struct
    {
        std::string scenario;
        // Here 2 goes with words that cannot be read, such as an unknown step or maybe for on|off.
        // 1 goes with lines that read well but are turned down for a value or the state of the
        // game: magic rank with the word high gives 2, with the absent form 0x99 it gives 1.
        int exitCode;
        // Searched for as a part, since the scenario's path comes before it. Rows that break off
        // inside "(it takes ..." keep passing when options are added behind that point. The number
        // after the file name counts from 1, so the line after start is 2.
        std::string error;
    } rows[] = {
        // brackets are refused before they nest
        {"start\ncall IsKeyDown " + deep + "\n", 2, "scenario.txt:2: arrays of arrays are not script values"},
        {"start\nraise TESActivateEvent target=" + deep + "\n", 2,
         "scenario.txt:2: arrays of arrays are not script values"},
        {"start\ncall IsKeyDown [1, [2]]\n", 2, "scenario.txt:2: arrays of arrays are not script values"},
        // bytes that are not printable are shown escaped
        {"start\nfl\x01y\n", 2, "scenario.txt:2: unknown step 'fl\\x01y'"},
        {"start\ncall IsKeyDown \"a\xff\n", 2, "scenario.txt:2: unterminated text"},
        {"start\ncall IsKeyDown z\x7f\n", 2, "scenario.txt:2: not a literal: z\\x7F"},
        // the game cannot open a module it has loaded for writing
        {"start\nwrite Data/SFSE/Plugins/VelmirantePapyrusExtender.so x\n", 1,
         "scenario.txt:2: cannot write Data/SFSE/Plugins/VelmirantePapyrusExtender.so: the game has loaded "
         "it"},
        // actor lines name what they expected
        {"start\nactor state 0x14 speed=3\n", 2,
         "scenario.txt:2: actor state ID does not know speed= (it takes movement=N, "},
        {"start\nactor sees 0x14 0x99\n", 1, "scenario.txt:2: the game has no form 0x99"},
        {"start\nactor show 0x7\n", 1, "scenario.txt:2: form 0x7 is no actor"},
        {"start\nactor high 0x14,x\n", 2,
         "scenario.txt:2: actor high needs a list of form IDs or gone for ID,...|gone, not 0x14,x"},
        {"start\nactor flashlight dim\n", 2,
         "scenario.txt:2: actor flashlight needs on or off for on|off, not dim"},
        // magic and eyes lines too
        {"start\nmagic cast 0x14\n", 2,
         "scenario.txt:2: magic needs spell, effect, faction, perk, active, rank, give, leveled, template or "
         "show"},
        {"start\nmagic rank 0x14 0x99\n", 2, "scenario.txt:2: magic rank needs ACTOR FACTION RANK"},
        {"start\nmagic rank 0x14 0x99 1\n", 1, "scenario.txt:2: the game has no form 0x99"},
        {"start\nmagic rank 0x14 0x14 high\n", 2,
         "scenario.txt:2: magic rank ACTOR FACTION RANK: RANK is no whole number: high"},
        {"start\neyes node 0x7\n", 1, "scenario.txt:2: form 0x7 is no actor"},
        {"start\neyes controller 0x14 maybe\n", 2,
         "scenario.txt:2: eyes controller needs on or off for on|off, not maybe"},
        // persistence and placement lines too
        {"start\npersist flag 0x14 maybe\n", 2,
         "scenario.txt:2: persist flag needs on or off for on|off, not maybe"},
        {"start\npersist show 0x99\n", 1, "scenario.txt:2: the game has no reference 0x99"},
        {"start\nplace fail 0 stale\n", 1, "scenario.txt:2: place fail needs a call number from 1"},
        {"start\nplace keepclear now\n", 2,
         "scenario.txt:2: place keepclear does not know now (it takes none)"},
        // the loader sends its post-data-load message once
        {"start\ndata\n", 1, "scenario.txt:2: the game has already loaded its data"},
        {"load\ndata\nscripts\ndata\n", 1, "scenario.txt:4: the game has already loaded its data"},
        // the ref verb names the word it does not know and what the action takes
        {"start\nref place 0xD001 0xA001 colour=red\n", 2,
         "scenario.txt:2: ref place ID BASE does not know colour= (it takes name=TEXT, at=X,Y,Z, "
         "keywords=ID,..., "
         "deleted, "},
        {"start\nref place 0xD001 0xA001 deleted=yes\n", 2,
         "scenario.txt:2: ref place ID BASE does not know deleted= (it takes"},
        {"start\nref cell 0xE001 name=Hall\n", 2,
         "scenario.txt:2: ref cell ID does not know name= (it takes loaded, refs=ID,..., player, interior, "
         "grid=SLOT)"},
        {"start\nref keyword 0xB001 loaded\n", 2,
         "scenario.txt:2: ref keyword ID does not know loaded (it takes none)"},
    };
    for (const auto& row : rows) {
        // The bracket rows are over 40000 characters long; 60 are enough to tell the rows apart in
        // a failure report.
        SCOPED_TRACE(row.scenario.substr(0, 60));
        const auto run = RunSim(row.scenario);
        EXPECT_EQ(run.exitCode, row.exitCode) << run.err;
        // The error is cut to 200 characters in the report for the same reason: a message that
        // repeated the word would flood it.
        EXPECT_TRUE(OneLine(run.err)) << run.err.substr(0, 200);
        EXPECT_NE(run.err.find(row.error), std::string::npos) << run.err.substr(0, 200);
    }
}

TEST(Host, SecondPostDataLoadReachesNoSinkTwice)
{
    // The second data is refused with exit code 1, as the table above checks. This run looks at
    // the other side of it: what the plugin logged.
    const auto run = RunSim("start\ndata\n");
    std::size_t count = 0;
    for (const auto& line : run.LogTexts()) {
        // Adds one for a log line with the message, however often the text stands in that line.
        count += line.find("registering for events...") != std::string::npos ? 1 : 0;
    }
    // The one registration belongs to the data load that start brings about. A second message
    // reaching the plugin would make it 2.
    EXPECT_EQ(count, 1u) << run.out;
}

TEST(Host, NextRunRemovesTemporaryFoldersOfEndedRuns)
{
    TempFolder temp;
    // The child ends at once and is then waited for, which gives a process number that was real
    // and is now free. Without the wait the ended child would stay as a zombie, and a probe such
    // as kill(pid, 0) would still find it.
    const pid_t child = ::fork();
    // _exit leaves out the exit handlers and the flushing of buffers copied from the parent, so
    // the child cannot print the test's pending output a second time.
    if (child == 0) {
        ::_exit(0);
    }
    // A failed fork gives -1, for which waitpid would wait for any child and the folder name would
    // carry no usable process number.
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const auto stale = temp.path() / ("vpe-sim-" + std::to_string(child) + "-AbCdEf");
    // The test's own process runs until the end, so this folder belongs to a live owner and must
    // stay.
    const auto live = temp.path() / ("vpe-sim-" + std::to_string(::getpid()) + "-AbCdEf");
    // It shares the prefix but has no process number behind it, so no owner can be read from the
    // name and it must be left alone.
    const auto other = temp.path() / "vpe-sim-notapid";
    for (const auto& folder : {stale, live, other}) {
        // The Data folder inside makes each of them non-empty, so removing the stale one takes a
        // recursive delete.
        std::filesystem::create_directories(folder / "Data");
    }
    const auto scenario = temp.Write("scenario.vpe", "echo hello\n");

    // TMPDIR is set for this one command only, so the host looks for old folders in the test's own
    // folder and not in the system's. The single quotes keep blanks in the paths together.
    const std::string command = std::string("TMPDIR='") + temp.path().string() + "' '" + VPE_SIM_EXE + "' '" +
                                scenario.string() + "' >/dev/null 2>&1";
    // Zero means that the shell ran and the host ended with code 0. The checks below say nothing
    // about a host that failed early, so the test stops here otherwise.
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(live));
    EXPECT_TRUE(std::filesystem::exists(other));
    std::size_t left = 0;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path())) {
        // Only the last part of the path is compared, so scenario.vpe is not counted.
        left += entry.path().filename().string().starts_with("vpe-sim-") ? 1 : 0;
    }
    // The two that stay are the live folder and the one without a number. A count of 3 with the
    // stale folder gone would mean that the run left its own behind.
    EXPECT_EQ(left, 2u) << "the run's own folder is removed";
}

} // namespace

namespace {

// The error line a scenario gives, without the scenario's path: ":2: message".
std::string ErrorOf(const vpe::test::SimRun& a_run)
{
    // Adding 4 skips ".txt" and keeps the colon. An error without that marker comes back whole, so
    // a failed comparison shows all of it.
    const auto colon = a_run.err.find(".txt:");
    return colon == std::string::npos ? a_run.err : a_run.err.substr(colon + 4);
}

TEST(Host, FormIDsAreHexadecimalInLiteralsAndVerbs)
{
    // the console's habit: eight digits without 0x
    for (const std::string form : {"form:14", "form:0x14", "form:00000014"}) {
        SCOPED_TRACE(form);
        const auto run = RunSim("start\ncall GetFormTypeAsInt " + form + "\n");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.Lines("call | "),
                  (std::vector<std::string>{"GetFormTypeAsInt([Form 00000014]) -> 75"}));
    }
    // B001 and A200 are given bare to the verbs and to the keywords= option, then looked up once
    // bare and once with 0x. Both spellings must lead to the forms made here.
    const auto run = RunSim("start\nform keyword B001\nform add A200 0x22 keywords=B001\n"
                            "call GetFormTypeAsInt form:A200\ncall GetFormTypeAsInt form:0xB001\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The type given as 0x22 comes back as 34, its decimal value, since calls print whole numbers
    // in decimal.
    EXPECT_EQ(run.Lines("call | "), (std::vector<std::string>{"GetFormTypeAsInt([Form 0000A200]) -> 34",
                                                              "GetFormTypeAsInt([Form 0000B001]) -> 4"}));
}

TEST(Host, WordsAreReadOneWayInEveryVerb)
{
    // quotes hold blanks and escapes, "_" is an ordinary character, "#" after a blank starts a comment
    const auto run = RunSim("start # the game\n"
                            "echo \"two  blanks\" and_one # not printed\n"
                            "write notes.txt \"a \\\"b\\\" \\\\ c\\nd\"\n"
                            "call DoesFileExist \".\\\\\" \"notes.txt\" # a comment after a call\n"
                            "call IsMenuOpen \"a #1\"\n"
                            "quest add 0xB200 aliases=\"1:Town Guard,2:Night_Watch\"\n"
                            "call GetAliasName alias:B200/1\ncall GetAliasName alias:B200/2\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The newlines on both sides make this a match of the whole line: the two blanks inside the
    // quotes are kept, and the comment behind the words is gone.
    EXPECT_TRUE(run.Has("\ntwo  blanks and_one\n")) << run.out;
    // Four calls must have run. Had "#" inside the quotes of "a #1" begun a comment, that call
    // would have been an unterminated text and the run would have failed.
    EXPECT_EQ(run.Lines("call | ").size(), 4u) << run.out;
    EXPECT_TRUE(run.Has("GetAliasName([Alias 0000B200/1]) -> \"Town Guard\"")) << run.out;
    EXPECT_TRUE(run.Has("GetAliasName([Alias 0000B200/2]) -> \"Night_Watch\"")) << run.out;
}

TEST(Host, LinesThatAreMisreadTodayAreRefused)
{
    // The range rows lie just past a limit or far beyond it: 2147483648 is 2^31, one more than a
    // signed 32-bit number holds; 0x100000000 needs 33 bits; 1e99 is far above the largest 32-bit
    // float, about 3.4e38; and the form ID 123456789 has nine hexadecimal digits where eight fit.
    const struct
    {
        // Comment text does not shift the count: run all stands in the third line and is reported
        // as 3.
        std::string scenario;
        // A word of the wrong kind gives 2, while readable words with an unusable value or
        // combination give 1. So camera first is 2 and camera 300 is 1, and clock limit=long is 2
        // while clock day=3 without planet= is 1.
        int exitCode;
        // Compared whole, with its closing newline, so a change of wording in the host needs the
        // same change here, and a second line of output fails the row.
        std::string error;
    } rows[] = {
        {"start\ncall IsKeyDown 99999999999\n", 2, ":2: 99999999999 is out of the Int range\n"},
        {"start\ncall IsKeyDown 2147483648\n", 2, ":2: 2147483648 is out of the Int range\n"},
        {"start\ncall IsKeyDown 0x100000000\n", 2, ":2: 0x100000000 is out of the Int range\n"},
        {"start\ncall SetGlobalTimeMultiplier 1e99 1.0\n", 2, ":2: 1e99 is out of the Float range\n"},
        {"start\ncall GetFormTypeAsInt form:123456789\n", 2, ":2: 123456789 is out of the form ID range\n"},
        {"start\ncall GetFormTypeAsInt form:0xZZ\n", 2, ":2: not a form ID: 0xZZ\n"},
        {"start\nform keyword 0xB001 name=\"A\n", 2, ":2: form: unterminated text\n"},
        {"start\nframe 3\n", 2, ":2: frame takes no words: 3\n"},
        {"start now\n", 2, ":1: start takes no words: now\n"},
        {"start\nqueued # only a comment follows\nrun all\n", 2, ":3: run takes no words: all\n"},
        {"start\nforms keyword 0xB001\n", 2, ":2: unknown step 'forms' (did you mean form?)\n"},
        {"start\ninventory ad 0xC001 0xA100\n", 2,
         ":2: inventory needs keyword, item, container, actor, add or show (did you mean add?)\n"},
        {"start\ninventory add 0xC001 count=2\n", 2, ":2: inventory add needs REF ITEM\n"},
        // option values are checked by what the usage says they take, when the line is read
        {"start\ninventory container C001\ninventory add C001 0 count=many\n", 2,
         ":3: count= needs a number: not a 32-bit number: many\n"},
        {"start\ninventory add C001 0 ref=0xZ\n", 2, ":2: ref= needs a form ID: not a form ID: 0xZ\n"},
        {"start\nactor state 14 knock=fast\n", 2, ":2: knock= needs a number or none, not fast\n"},
        {"start\nactor state 14 helmet=maybe\n", 2, ":2: helmet= needs on, off or none, not maybe\n"},
        // verbs without an action word read their words by the same rows
        {"start\nclock day=3\n", 1, ":2: clock day= needs planet= for the planet whose day it is\n"},
        {"start\nclock limit=long\n", 2, ":2: limit= needs a number: long\n"},
        {"start\ncalendar\n", 1,
         ":2: calendar needs gone, or one or more of year=, month=, day= and hour=\n"},
        {"start\ncalendar year=soon\n", 2, ":2: year= needs a number or none, not soon\n"},
        {"start\ncamera 300\n", 1, ":2: camera needs a state number from 0 to 255\n"},
        {"start\ncamera first\n", 2, ":2: camera STATE: STATE is not a 32-bit number: first\n"},
        {"start\nbutton key 0x41\n", 1, ":2: button needs held=SECONDS or no-record after the button\n"},
        {"start\nbutton pad 1 no-record\n", 2, ":2: button needs key, mouse or gamepad\n"},
        {"start\nbutton key 0x41 held=-1\n", 1, ":2: held= needs a number of seconds, 0 or more\n"},
        {"start\nmenuflags InventoryMenu\n", 2, ":2: menuflags needs NAME FLAGS\n"},
        {"start\nsetting game sName Captain\n", 2, ":2: a text setting's value is a quoted \"text\"\n"},
        {"start\nsetting game iCount 1 2\n", 2,
         ":2: setting takes a collection, a name and a value: setting game sName \"text\"\n"},
        {"start\nsetting game\n", 2, ":2: setting needs game|ini|pref NAME [VALUE]\n"},
        {"start\nsetting gam sX\n", 2, ":2: setting needs game, ini or pref for game|ini|pref, not gam\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.scenario);
        // The row with ref=0xZ adds to C001 without having made that container, and still the
        // option's value is what is reported: reading the line fails before the game is asked
        // about it.
        const auto run = RunSim(row.scenario);
        EXPECT_EQ(run.exitCode, row.exitCode);
        EXPECT_EQ(ErrorOf(run), row.error);
    }
}

} // namespace

namespace {

// The temporary game folders of vpe-sim runs in the folder.
std::size_t GameFolders(const std::filesystem::path& a_temp)
{
    std::size_t count = 0;
    // Looks at direct entries only, so whatever a game folder holds inside does not add to the
    // count.
    for (const auto& entry : std::filesystem::directory_iterator(a_temp)) {
        // Goes by the name alone, whether or not the run that made the folder is still going.
        count += entry.path().filename().string().starts_with("vpe-sim-") ? 1 : 0;
    }
    return count;
}

TEST(Host, AGameThatAbortsEndsTheHostWithCodeThreeAndNoFolderLeft)
{
    // Code 3 sets the game's own death apart from codes 1 and 2, which the tables above expect for
    // scenario lines and options the host turns down.
    const auto run = RunSim("start\n", {"--inject", "heap-exhausted"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("the game heap has no room"), std::string::npos) << run.err;
    EXPECT_TRUE(run.err.ends_with(".txt:1: the game process aborted\n")) << run.err;

    // A second run goes through the shell with its own TMPDIR, so that the folders it leaves can
    // be counted where nothing else puts any.
    TempFolder temp;
    const auto scenario = temp.Write("scenario.vpe", "start\n");
    const std::string command = std::string("TMPDIR='") + temp.path().string() + "' '" + VPE_SIM_EXE +
                                "' --inject heap-exhausted '" + scenario.string() + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // std::system gives a wait status and not the exit code, so the code has to be taken out with
    // the macros, and WEXITSTATUS means something only once WIFEXITED holds.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
    EXPECT_EQ(GameFolders(temp.path()), 0u);
}

TEST(Host, AStoppedRunRemovesItsTemporaryFolder)
{
    // Each signal gets a fresh folder, pipe and process, so what the first round leaves cannot
    // hide a failure in the second.
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        TempFolder temp;
        // more output than a pipe holds: the host waits on its output, which nobody reads, until stopped
        std::string scenario = "start\n";
        // Each echo prints 101 bytes with its newline, about 202000 in all, while a Linux pipe
        // holds 65536 by default. With fewer lines the host could finish before the signal
        // arrives.
        for (int i = 0; i < 2000; ++i) {
            scenario += "echo " + std::string(100, 'x') + "\n";
        }
        const auto file = temp.Write("scenario.vpe", scenario);
        // The parent keeps the read end open without reading. If no read end were open, the host's
        // write would fail or end it with SIGPIPE, and not the signal under test.
        int output[2];
        ASSERT_EQ(::pipe(output), 0);
        // Forking and running the host directly makes child the host's own number. With
        // std::system a shell would stand between, and its process number would not be known here.
        const pid_t child = ::fork();
        // If execl fails the child leaves with 127, an ordinary exit, which the WIFSIGNALED check
        // below then reports.
        if (child == 0) {
            ::dup2(output[1], STDOUT_FILENO);
            ::setenv("TMPDIR", temp.path().c_str(), 1);
            ::execl(VPE_SIM_EXE, VPE_SIM_EXE, file.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // This must stop the test: with -1 as the process number, the kill below would signal
        // every process the user may signal.
        ASSERT_GT(child, 0);
        ::close(output[1]);
        // the game is laid out in its folder once the steps run
        const auto laidOut = [&] {
            // scenario.vpe is an entry too. A path beneath a plain file counts as not existing, so
            // it is passed over without an error.
            for (const auto& entry : std::filesystem::directory_iterator(temp.path())) {
                if (std::filesystem::exists(entry.path() / "Data" / "SFSE" / "Plugins" /
                                            "VelmirantePapyrusExtender.ini")) {
                    return true;
                }
            }
            return false;
        };
        // Polls for up to 2000 times 10 ms, about 20 seconds, and goes on as soon as the file is
        // there. A signal sent at once could reach the host before it had made a folder, leaving
        // nothing to clean up.
        for (int wait = 0; wait < 2000 && !laidOut(); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Shows that there was a folder to remove; without this, the zero at the end would also
        // hold for a run that never made one.
        EXPECT_EQ(GameFolders(temp.path()), 1u);
        ::kill(child, signal);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(output[0]);
        // The host must end by the signal itself. Cleaning up and then leaving with an ordinary
        // exit code would fail here, as the parent could not tell that the run was stopped.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        // Counted only after waitpid has returned, when the host can no longer be busy deleting.
        EXPECT_EQ(GameFolders(temp.path()), 0u);
    }
}

} // namespace

namespace {

TEST(Host, AFolderOfTheUsersKeepsItsPluginIni)
{
    // The comment, the \r\n line ends and bDebugLogging=1 all differ from the default text checked
    // further down, so writing the file anew, even with the same settings, would show.
    const std::string own = "; my settings\r\n[Settings]\r\nbLogging=1\r\nbDebugLogging=1\r\n";
    const std::filesystem::path ini = "Data/SFSE/Plugins/VelmirantePapyrusExtender.ini";
    TempFolder temp;
    const auto game = temp.path() / "game";
    temp.Write("game" / ini, own);
    const std::vector<std::string> folder = {"--folder", game.string()};

    // used as it stands, also by a second run
    for (int run = 0; run < 2; ++run) {
        // The second round meets a folder that a run has already used, and must again leave the
        // INI byte for byte as it was.
        const auto done = RunSim("start\n", folder);
        EXPECT_EQ(done.exitCode, 0) << done.err;
        EXPECT_EQ(vpe::test::ReadFile(game / ini), own);
    }
    // no-ini would delete it: refused, the file stays
    const auto step = RunSim("no-ini\nstart\n", folder);
    // As a step of the scenario the refusal gives 1 and names the line; as an option, below, the
    // same reason gives 2 without a line.
    EXPECT_EQ(step.exitCode, 1);
    EXPECT_TRUE(step.err.ends_with(
        ".txt:1: the game folder holds its own plugin INI (Data/SFSE/Plugins/VelmirantePapyrusExtender.ini), "
        "which no-ini would delete; remove it first, or give ini to replace it\n"))
        << step.err;
    auto options = folder;
    options.push_back("--no-ini");
    const auto option = RunSim("start\n", options);
    EXPECT_EQ(option.exitCode, 2);
    // No path of the test's folder appears in this message, so it can be compared whole.
    EXPECT_EQ(option.err, "vpe-sim: --no-ini: the game folder holds its own plugin INI "
                          "(Data/SFSE/Plugins/VelmirantePapyrusExtender.ini), which no-ini would delete; "
                          "remove it first, or give ini to replace it\n");
    // One look after both refusals: neither the step nor the option may have touched the file.
    EXPECT_EQ(vpe::test::ReadFile(game / ini), own);

    // ini asks for its text
    const auto replaced = RunSim("ini \"[Settings]\\nbLogging=0\"\nstart\n", folder);
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
    // No newline is added at the end: the file holds just the text that was given.
    EXPECT_EQ(vpe::test::ReadFile(game / ini), "[Settings]\nbLogging=0");

    // a folder without one gets the default, and no-ini then makes none
    TempFolder fresh;
    // The game folder does not exist yet, so the host has to make it. That works here because its
    // parent is a folder, unlike the file in BadOptionsGiveOneLine.
    const std::vector<std::string> freshFolder = {"--folder", (fresh.path() / "game").string()};
    EXPECT_EQ(RunSim("start\n", freshFolder).exitCode, 0);
    EXPECT_EQ(vpe::test::ReadFile(fresh.path() / "game" / ini), "[Settings]\nbLogging=1\nbDebugLogging=0\n");
    TempFolder none;
    // With no INI of the user's in place there is nothing to lose, so no-ini is accepted and the
    // run succeeds.
    EXPECT_EQ(RunSim("no-ini\nstart\n", {"--folder", (none.path() / "game").string()}).exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(none.path() / "game" / ini));
}

} // namespace

namespace {

TEST(Host, PrintedValuesAreUnambiguous)
{
    // 250 bytes are more than the 200 that are printed, and the 25 entries built below are more
    // than the 20 shown of a list, so both kinds of shortening take place.
    const std::string longText(250, 'a');
    std::string names;
    std::string weights;
    for (int i = 0; i < 25; ++i) {
        // The separator goes before each entry but the first, which gives "m0", "m1" and so on up
        // to "m24".
        names += std::string(i ? ", " : "") + "\"m" + std::to_string(i) + "\"";
        weights += std::string(i ? ", " : "") + "0.5";
    }
    const auto run =
        RunSim("start\nquest add 0xB200 aliases=\"1:a\\\"b\\\\c\\nd\\te\"\ncall GetAliasName alias:B200/1\n"
               "call IsMenuOpen \"" +
               longText + "\"\ncall SetMorphValues form:14 [" + names + "] [" + weights + "]\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto calls = run.Lines("call | ");
    // The lines are picked by index below, so a missing one has to end the test first.
    ASSERT_EQ(calls.size(), 3u) << run.out;
    // The value is printed with the same escapes it was written with. Its newline therefore stays
    // inside the line and cannot pass for the start of another line of output.
    EXPECT_EQ(calls[0], "GetAliasName([Alias 0000B200/1]) -> \"a\\\"b\\\\c\\nd\\te\"");
    // The dots and the full length stand outside the closing quote, so a shortened text cannot be
    // mistaken for one that itself ends in dots.
    EXPECT_EQ(calls[1], "IsMenuOpen(\"" + std::string(200, 'a') + "\"... (250 bytes)) -> false");
    EXPECT_TRUE(calls[2].starts_with("SetMorphValues([Form 00000014], [\"m0\", \"m1\", ")) << calls[2];
    // Entries m0 to m19 make the 20 that are shown; the count behind the dots is that of the whole
    // list.
    EXPECT_NE(calls[2].find(", \"m19\", ... (25 entries)], [0.5, "), std::string::npos) << calls[2];
    EXPECT_NE(calls[2].find(", 0.5, ... (25 entries)])"), std::string::npos) << calls[2];
}

// Texts of settings and interface variables print as every other text value does.
TEST(Host, SettingAndMenuTextsArePrintedQuotedAndEscaped)
{
    const std::string longText(250, 'a');
    // The setting's text ends in a raw byte of value 1, which the scenario file holds as it is.
    // The expected output shows it as the four characters \x01.
    const auto run = RunSim("start\nsetting game sTitle \"a \\\"b\\\" c\\\\d\\ne\x01\"\nsetting ini sLong \"" +
                            longText +
                            "\"\nsetting game fJump 1.5\nmenu open TestMenu\n"
                            "menu set TestMenu root1.a \"x\\ty\"\nmenu set TestMenu root1.b plain \"q\\\"\"\n"
                            "menu set TestMenu root1.c wide \"w\\r\"\nmenu get TestMenu root1.a\n"
                            "menu get TestMenu root1.b\nmenu get TestMenu root1.c\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The number stands without quotes, which sets it apart from a text value.
    EXPECT_EQ(run.Lines("setting | "),
              (std::vector<std::string>{"game sTitle = \"a \\\"b\\\" c\\\\d\\ne\\x01\"",
                                        "ini sLong = \"" + std::string(200, 'a') + "\"... (250 bytes)",
                                        "game fJump = 1.500000"}));
    // Opening prints one line and the three sets and three gets one each, seven in all. The words
    // plain and wide are part of what is printed, and each get repeats the line of its set.
    EXPECT_EQ(run.Lines("menu | "), (std::vector<std::string>{
                                        "TestMenu opened",
                                        "TestMenu root1.a = \"x\\ty\"",
                                        "TestMenu root1.b = plain \"q\\\"\"",
                                        "TestMenu root1.c = wide \"w\\r\"",
                                        "TestMenu root1.a = \"x\\ty\"",
                                        "TestMenu root1.b = plain \"q\\\"\"",
                                        "TestMenu root1.c = wide \"w\\r\"",
                                    }))
        << run.out;
}

TEST(Host, AFileWithAByteOrderMarkIsRead)
{
    // The literal is split because a hexadecimal escape takes in every hexadecimal digit that
    // follows: joined up, the e of echo would become part of \xBF.
    const auto run = RunSim("\xEF\xBB\xBF"
                            "echo hello\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Compared whole: the mark is neither printed nor taken as part of the first word, which would
    // make echo an unknown step.
    EXPECT_EQ(run.out, "hello\n");
}

TEST(Host, SwitchPrintsTheSwitchItChanged)
{
    const auto run = RunSim("start\nswitch godmode on\nswitch detection off\nswitch lod off\nswitch show\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The first three lines come from the changes, one each; switch show then prints the state of
    // all three again.
    EXPECT_EQ(run.Lines("switch | "),
              (std::vector<std::string>{"god mode on", "AI detection off", "distant LOD off", "god mode on",
                                        "AI detection off", "distant LOD off"}));
}

TEST(Host, QuietHidesTheLogLinesOnly)
{
    TempFolder temp;
    const auto game = temp.path() / "game";
    // The folder is named so that the game's files are still there to be searched after the run.
    const auto quiet =
        RunSim("start\ncall GetSFSEVersionAsInt\ncall GetSex none\n", {"--quiet", "--folder", game.string()});
    EXPECT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_TRUE(quiet.Lines("log | ").empty()) << quiet.out;
    EXPECT_EQ(quiet.Lines("call | ").size(), 2u) << quiet.out;
    EXPECT_EQ(quiet.Lines("loader | ").size(), 1u) << quiet.out;
    std::size_t logLines = 0;
    // The log is found by its extension, so its place and name are left open. If there is none the
    // count stays 0 and the last check fails.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game)) {
        if (entry.path().extension() == ".log") {
            const auto text = vpe::test::ReadFile(entry.path());
            logLines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        }
    }
    EXPECT_GT(logLines, 5u) << "the log file is still written";
}

} // namespace
