// Natives called from scenario lines through the simulated script machine.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SimRunner.h"

namespace {

using vpe::test::RunDefaultSim;
using vpe::test::RunSim;

TEST(Natives, DefaultScenarioBindsAndCallsTheVersionNatives)
{
    const auto run = RunDefaultSim();
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const auto lines = run.LogTexts();
    // Counting instead of searching also catches a second registration. The 302 is the number of
    // natives the plugin binds, so adding or removing one means changing it here.
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(), "[RegisterPapyrusScripts] registered 302 native functions"), 1)
        << run.out;
    // A native that was refused would be named in the output, which points to the cause faster
    // than a wrong total does.
    EXPECT_EQ(run.out.find("failed to register method"), std::string::npos) << "no native refused\n"
                                                                            << run.out;
    for (const char* want : {"[RegisterPapyrusScripts] registering scripts...",
                             "[RegisterPapyrusObjectTypes] registered Papyrus object type ArmorAddon",
                             "[RegisterPapyrusObjectTypes] registered Papyrus object type Biome"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), want), lines.end()) << want;
    }
    const auto calls = run.Lines("call | ");
    for (const char* want :
         {"GetSFSEVersionAsString() -> \"0.2.15.0\"", "GetSFSEVersionAsInt() -> 2150",
          "GetStarfieldVersionAsString() -> \"1.14.70.0\"", "GetStarfieldVersionAsInt() -> 114700",
          "GetVelmirantePapyrusExtenderVersion() -> 32"}) {
        EXPECT_NE(std::find(calls.begin(), calls.end(), want), calls.end()) << want << "\n" << run.out;
    }
}

TEST(Natives, CallsTakeLiteralsOfEveryKind)
{
    // Covers a call without arguments, one with a text and one with a Bool.
    const auto run = RunSim("start\n"
                            "call GetStarfieldVersionAsInt\n"
                            "call ConvertAddressFromFileToRelocationID \"missing.txt\"\n"
                            "call EnableLogging false\n",
                            {"--inject", "runtime-version=1.14.70.0"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // A file that is not there is an answer of false and not an error, so the run goes on to the
    // next call.
    EXPECT_TRUE(run.Has("call | ConvertAddressFromFileToRelocationID(\"missing.txt\") -> false")) << run.out;
    // A native that returns nothing is printed with none as its result.
    EXPECT_TRUE(run.Has("call | EnableLogging(false) -> none")) << run.out;
}

TEST(Natives, ABadCallNamesItsLine)
{
    const auto wrongType = RunSim("start\ncall EnableLogging 12\n");
    // A wrong argument type is found only when the call runs, hence 1, while a wrong name or
    // number of arguments below gives 2.
    EXPECT_EQ(wrongType.exitCode, 1);
    EXPECT_NE(wrongType.err.find("scenario.txt:2: argument 1: expected Bool, got Int"), std::string::npos)
        << wrongType.err;

    // calls the script does not declare are refused when the file is read, before anything runs
    const struct
    {
        const char* scenario;
        // The third row writes getsex in small letters and is answered with GetSex, so names are
        // matched without regard to case. The last row stops inside the list of parameters and
        // leaves the rest open.
        const char* error;
    } refused[] = {
        {"start\ncall NoSuchNative\n",
         "scenario.txt:2: no native NoSuchNative is declared in VelmirantePapyrusExtender\n"},
        {"start\ncall GetSx form:14\n",
         "scenario.txt:2: no native GetSx is declared in VelmirantePapyrusExtender (did you mean GetSex?)\n"},
        {"echo first\nstart\ncall getsex form:14 1\n",
         "scenario.txt:3: GetSex takes 1 argument, not 2: Int GetSex(Actor akActor)\n"},
        {"start\ncall SetGlobalTimeMultiplier 1.0\n", "scenario.txt:2: SetGlobalTimeMultiplier takes 2 "
                                                      "arguments, not 1: Bool SetGlobalTimeMultiplier(Float "
                                                      "afMultiplier, Float "},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.scenario);
        const auto run = RunSim(row.scenario);
        EXPECT_EQ(run.exitCode, 2);
        // The row that begins with echo first gives this check its weight: had the lines before
        // the bad call been run, that word would have been printed.
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_NE(run.err.find(row.error), std::string::npos) << run.err;
    }
    // a declared native that was not bound is found out when the call runs
    const auto unbound = RunSim("start\ncall GetSex form:14\n", {"--inject", "refuse-native=GetSex"});
    EXPECT_EQ(unbound.exitCode, 1);
    EXPECT_TRUE(
        unbound.err.ends_with("scenario.txt:2: no native VelmirantePapyrusExtender.GetSex is bound\n"))
        << unbound.err;

    // 0xDEAD is a well-formed ID, so the line is read without complaint; the look-up in the game
    // fails later, which gives 1.
    const auto noForm = RunSim("start\ncall RegisterForNativeEvent \"S\" \"TESEquipEvent\" [form:0xDEAD]\n");
    EXPECT_EQ(noForm.exitCode, 1);
    EXPECT_NE(noForm.err.find("the game has no form 0xDEAD"), std::string::npos) << noForm.err;

    const auto malformed = RunSim("start\ncall EnableLogging \"unterminated\n");
    // A missing closing quote is an error of reading, so it gives 2 like the refused calls above.
    EXPECT_EQ(malformed.exitCode, 2);
    EXPECT_NE(malformed.err.find(":2: unterminated text"), std::string::npos) << malformed.err;
}

} // namespace
