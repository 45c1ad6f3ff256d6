// The game: its folder laid out as the options ask, one game at a time, the faults it applies.

#include "sim/Game.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "ModuleImage.h"
#include "REL/IDDatabase.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using vpe::test::ReadFile;
using vpe::test::TempFolder;

TEST(Game, LaysOutTheGameFolder)
{
    TempFolder folder;
    sim::GameOptions options;
    // A path with a detour and a trailing separator: the game has to reduce it to the plain "game"
    // folder, and the paths below are compared in that form. The folder "x" is never created by
    // the test.
    options.folder = folder.path() / "x" / ".." / "game" / "";
    options.plugins = {VPE_TP_ALPHA};
    // The carriage returns and the space before the first of them have to reach the file
    // unchanged, since its content is compared byte for byte below.
    options.pluginIni = "[Settings]\r\nbLogging=1 \r\n";
    sim::Game game(options);

    const fs::path root = folder.path() / "game";
    EXPECT_EQ(game.Folder(), root);
    EXPECT_EQ(game.PluginsFolder(), root / "Data" / "SFSE" / "Plugins");
    EXPECT_EQ(game.DocumentsFolder(), root / "Documents");
    EXPECT_TRUE(fs::is_directory(game.DocumentsFolder()));
    EXPECT_EQ(game.LogFile("Alpha Plugin"),
              root / "Documents" / "My Games" / "Starfield" / "SFSE" / "Logs" / "Alpha Plugin.log");

    EXPECT_EQ(ReadFile(root / "Data" / "SFSE" / "Plugins" / "tp_alpha.so"), ReadFile(VPE_TP_ALPHA));
    EXPECT_EQ(ReadFile(root / "Data" / "SFSE" / "Plugins" / "VelmirantePapyrusExtender.ini"),
              *options.pluginIni);
    EXPECT_EQ(ReadFile(root / "Data" / "Scripts" / "VelmirantePapyrusExtender.pex").substr(0, 4),
              "\xDE\xC0\x57\xFA");

    const std::string database = ReadFile(root / "Data" / "SFSE" / "Plugins" / "versionlib-1-14-70-0.bin");
    REL::DatabaseFile file;
    // The parser gets a view of the string's bytes, so database has to stay alive during the call.
    // A returned error stops the test before the parsed file is looked at.
    const auto error = REL::ParseDatabase(std::as_bytes(std::span(database.data(), database.size())), file);
    ASSERT_FALSE(error) << *error;
    EXPECT_EQ(file.version, REL::Version(1, 14, 70, 0));
    EXPECT_EQ(file.moduleName, "Starfield.exe");
    const auto mappings = sim::ModuleImage::Get().Mappings();
    // Equal sizes are asserted first because the loop indexes both lists by the same i. The
    // entries also have to come in the order of the mappings.
    ASSERT_EQ(file.entries.size(), mappings.size());
    for (std::size_t i = 0; i < mappings.size(); ++i) {
        EXPECT_EQ(file.entries[i].id, mappings[i].id);
        EXPECT_EQ(file.entries[i].offset, mappings[i].offset);
    }
}

TEST(Game, ReusedFolderLaysOutAsTheOptionsAsk)
{
    TempFolder folder;
    const fs::path root = folder.path() / "game";
    const fs::path script = root / "Data" / "Scripts" / "VelmirantePapyrusExtender.pex";
    const fs::path plugins = root / "Data" / "SFSE" / "Plugins";
    const struct
    {
        const char* what;
        bool writeScript;
        bool scriptAsFolder;
        bool ini;
        bool database;
        std::uint32_t databaseVersion;
        fs::file_type scriptKind;
    } rows[] = {
        // in order, in one folder: each row finds what the one before it left
        {"everything", true, false, true, true, SFSE::kRuntime_1_14_70, fs::file_type::regular},
        {"script as a folder, no ini, no database", true, true, false, false, SFSE::kRuntime_1_14_70,
         fs::file_type::directory},
        {"no script", false, false, false, true, SFSE::PackVersion(1, 14, 71, 0), fs::file_type::not_found},
        {"script again", true, false, true, true, SFSE::kRuntime_1_14_70, fs::file_type::regular},
    };
    // The game ends with each pass, which lets the next one start, but its files stay. So the
    // second row must replace a file by a folder and remove an ini and a database, and the third
    // must remove that folder.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        sim::GameOptions options;
        options.folder = root;
        options.writeScriptFile = row.writeScript;
        options.scriptFileAsFolder = row.scriptAsFolder;
        if (row.ini) {
            options.pluginIni = "[Settings]\n";
        }
        options.writeDatabase = row.database;
        options.databaseVersion = row.databaseVersion;
        sim::Game game(options);
        // For a missing path symlink_status answers not_found and does not throw, so one
        // comparison covers file, folder and nothing.
        EXPECT_EQ(fs::symlink_status(script).type(), row.scriptKind);
        EXPECT_EQ(fs::exists(plugins / "VelmirantePapyrusExtender.ini"), row.ini);
        // The name is built from the row's own version, so the third row looks for
        // versionlib-1-14-71-0.bin and says nothing about the 1-14-70 file.
        const auto name = "versionlib-" + REL::Version::unpack(row.databaseVersion).string('-') + ".bin";
        EXPECT_EQ(fs::exists(plugins / name), row.database);
    }
    EXPECT_TRUE(fs::exists(plugins / "versionlib-1-14-71-0.bin")) << "a database of another version stays";
}

TEST(Game, OneGameRunsAtATime)
{
    TempFolder folder;
    sim::GameOptions options;
    options.folder = folder.path() / "game";
    {
        sim::Game game(options);
        EXPECT_EQ(sim::Game::Current(), &game);
    }
    EXPECT_EQ(sim::Game::Current(), nullptr);

    options.plugins = {folder.path() / "missing.so"};
    // A constructor that throws gets no destructor call for its object, so the game's constructor
    // must itself undo its claim to be the current game. The check below depends on that.
    EXPECT_THROW(sim::Game{options}, std::runtime_error);
    EXPECT_EQ(sim::Game::Current(), nullptr) << "a game that could not lay out its folder does not run";
}

TEST(GameDeathTest, ASecondGameStops)
{
    // In this style the child process runs the test again from its start, so it creates its own
    // first game before it reaches the second one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFolder folder;
    sim::GameOptions options;
    options.folder = folder.path() / "game";
    sim::Game game(options);
    EXPECT_DEATH(sim::Game{options}, "a second game started while another one runs");
}

TEST(Game, HeapExhaustionLastsForItsGame)
{
    TempFolder folder;
    sim::GameOptions options;
    options.folder = folder.path() / "game";
    options.faults.gameHeapExhausted = true;
    {
        sim::Game game(options);
        EXPECT_EQ(sim::GameHeap::Allocate(16, 16), nullptr);
    }
    // The heap outlives the game, so the exhaustion must be lifted when the game ends; otherwise
    // this and every later allocation in the process would fail.
    void* memory = sim::GameHeap::Allocate(16, 16);
    EXPECT_NE(memory, nullptr);
    sim::GameHeap::Deallocate(memory);
}

} // namespace
