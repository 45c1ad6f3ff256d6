// The host services the game process exports, seen through the kit's OS layer as a plugin sees them.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModuleImage.h"
#include "OS/OS.h"
#include "sim/Game.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using vpe::test::TempFolder;

sim::GameOptions OptionsIn(const TempFolder& a_folder)
{
    sim::GameOptions options;
    // The game only gets the path, so the caller has to keep a_folder alive for as long as the
    // game runs.
    options.folder = a_folder.path() / "game";
    return options;
}

TEST(HostServices, AnswerFromTheRunningGame)
{
    TempFolder folder;
    auto options = OptionsIn(folder);
    // The odd 123 milliseconds would be lost if the time were cut to whole seconds anywhere on its
    // way to the plugin.
    options.wallClockMillis = 1'700'000'000'123;
    sim::Game game(options);

    EXPECT_EQ(OS::GetModuleHandle(), sim::ModuleImage::Get().Base());
    // A relative path with backslashes is turned into a native one under the game's folder, not
    // under the directory the test runs in.
    EXPECT_EQ(OS::NativePath(".\\Data\\Scripts\\VelmirantePapyrusExtender.pex"),
              game.Folder() / "Data" / "Scripts" / "VelmirantePapyrusExtender.pex");
    EXPECT_EQ(OS::GetDocumentsFolder(), game.DocumentsFolder());
    EXPECT_EQ(OS::WallClockNow().time_since_epoch(), std::chrono::milliseconds(1'700'000'000'123));
    EXPECT_EQ(OS::GetKeyState(0x41), 0);
    EXPECT_EQ(OS::GetFileKind(".\\Data\\Scripts\\VelmirantePapyrusExtender.pex"), OS::FileKind::kRegular);
}

TEST(HostServices, DefaultsWithoutAGame)
{
    // The defaults apply only while no game runs, so a game left over from another test would make
    // the checks below meaningless.
    ASSERT_EQ(sim::Game::Current(), nullptr);
    EXPECT_EQ(OS::GetModuleHandle(), sim::ModuleImage::Get().Base());
    EXPECT_EQ(OS::NativePath("file.txt"), fs::current_path() / "file.txt");
    EXPECT_TRUE(OS::GetDocumentsFolder().empty());
    const auto now = std::chrono::system_clock::now();
    // The two clocks are read one after the other and cannot be equal, so a minute's difference is
    // allowed in either direction.
    EXPECT_LT(std::chrono::abs(OS::WallClockNow() - now), std::chrono::minutes(1)) << "the real clock";
}

TEST(HostServices, NoModuleHandleFault)
{
    TempFolder folder;
    auto options = OptionsIn(folder);
    options.faults.noModuleHandle = true;
    {
        sim::Game game(options);
        EXPECT_EQ(OS::GetModuleHandle(), 0u);
    }
    EXPECT_NE(OS::GetModuleHandle(), 0u) << "the fault ends with its game";
}

TEST(HostServices, MessageBoxesAreRecordedAndPrinted)
{
    TempFolder folder;
    sim::Game game(OptionsIn(folder));
    testing::internal::CaptureStderr();
    OS::MessageBox("ERROR: something", "Caption v1");
    OS::MessageBox("", "");
    const std::string printed = testing::internal::GetCapturedStderr();
    // An empty box still prints its prefix and separator, so no call goes unseen in the output.
    EXPECT_EQ(printed, "[message box] Caption v1: ERROR: something\n[message box] : \n");
    ASSERT_EQ(game.MessageBoxes().size(), 2u);
    EXPECT_EQ(game.MessageBoxes()[0].text, "ERROR: something");
    EXPECT_EQ(game.MessageBoxes()[0].caption, "Caption v1");
}

TEST(HostServices, VirtualProtectFailsTheCallsAsked)
{
    const struct
    {
        const char* what;
        std::set<unsigned> failCalls;
        bool failEvery;
        std::vector<bool> want; // of calls 1, 2, ...
    } rows[] = {
        {"none", {}, false, {true, true, true}},
        {"the second and fourth", {2, 4}, false, {true, false, true, false, true}},
        {"every one", {}, true, {false, false, false}},
    };
    // Allocated before any game starts and shared by all rows, as the heap does not end with a
    // game. Size and alignment are both 0x1000, so changing the protection touches no other
    // allocation's memory.
    void* page = sim::GameHeap::Allocate(0x1000, 0x1000);
    ASSERT_NE(page, nullptr);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // each game counts from 1 again
        TempFolder folder;
        auto options = OptionsIn(folder);
        options.faults.failVirtualProtectCalls = row.failCalls;
        options.faults.failEveryVirtualProtect = row.failEvery;
        sim::Game game(options);
        std::vector<bool> got;
        for (std::size_t i = 0; i < row.want.size(); ++i) {
            std::uint32_t old = 0;
            got.push_back(OS::VirtualProtect(page, 0x1000, OS::kReadWrite, &old));
        }
        // A failed call has no effect on the next one: in the second row calls 2 and 4 fail while
        // 3 and 5 succeed.
        EXPECT_EQ(got, row.want);
    }
    sim::GameHeap::Deallocate(page);
}

TEST(HostServices, TextFileStepsFailAsAsked)
{
    const struct
    {
        const char* what;
        // Maps the name of a step to the numbers of the calls that fail, counted from 1. An empty
        // set here means every call, unlike failCalls in the test above, where an empty set means
        // none.
        std::map<std::string, std::set<unsigned>, std::less<>> failing;
        bool opens;
        // When the second write fails, the third leaves nothing in the file either, so "1" remains
        // alone and not "1" and "3".
        std::string want; // the file after writing "1", "2", "3"; "-" when there is none
    } rows[] = {
        {"none", {}, true, "1\r\n2\r\n3\r\n"},
        {"every open", {{"OpenTextFile", {}}}, false, "-"},
        {"the second write", {{"WriteTextFile", {2}}}, true, "1\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TempFolder folder;
        auto options = OptionsIn(folder);
        options.faults.failTextFileCalls = row.failing;
        sim::Game game(options);
        OS::TextFile file("Dump.txt");
        EXPECT_EQ(file.IsOpen(), row.opens);
        // The lines are written even if the open failed; that must neither crash nor create the
        // file.
        for (const char* line : {"1", "2", "3"}) {
            file.WriteLine(line);
        }
        // Close reports on the whole life of the file, so it answers false after a failed open or
        // write as well. The content is read only afterwards, when nothing can still be buffered.
        EXPECT_EQ(file.Close(), row.failing.empty());
        const auto path = game.Folder() / "Dump.txt";
        EXPECT_EQ(fs::exists(path) ? vpe::test::ReadFile(path) : "-", row.want);
    }
}

TEST(HostServicesDeathTest, ExitProcessGoesThroughTheExitHandler)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // static: the exiting child removes it as the process ends
    static TempFolder folder;
    // The handler ends the process with 3 + 1 = 4, so exit code 4 shows that it was the handler,
    // and not the default exit, that ended it. The game is created inside the statement and thus
    // lives only in the child, leaving each case free to start its own.
    EXPECT_EXIT(
        {
            sim::Game game(OptionsIn(folder));
            game.SetExitHandler([](unsigned a_code) {
                std::fprintf(stderr, "handler saw %u\n", a_code);
                std::exit(static_cast<int>(a_code) + 1);
            });
            OS::ExitProcess(3);
        },
        testing::ExitedWithCode(4), "handler saw 3");
    EXPECT_EXIT(
        {
            sim::Game game(OptionsIn(folder));
            game.SetExitHandler([](unsigned) {});
            OS::ExitProcess(6);
        },
        testing::ExitedWithCode(6), "")
        << "a handler that returns still ends the process";
    EXPECT_EXIT(
        {
            sim::Game game(OptionsIn(folder));
            OS::ExitProcess(5);
        },
        testing::ExitedWithCode(5), "");
    // With no game there is no handler to ask, and the code still has to reach the process's exit
    // unchanged.
    EXPECT_EXIT(OS::ExitProcess(7), testing::ExitedWithCode(7), "") << "without a game";
}

} // namespace
