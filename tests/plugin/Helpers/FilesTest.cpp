#include "Helpers/Files.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "PluginFixture.h"

namespace {

class Files : public vpe::test::PluginTest
{
protected:
    // Makes the parent folders first, since std::ofstream does not create them. Binary mode keeps
    // \n and \r\n as given, and the temporary stream closes at the end of its statement, so the
    // file is complete before a helper opens it.
    void Write(const std::string& a_relative, const std::string& a_text)
    {
        const auto path = game_->Folder() / a_relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << a_text;
    }
};

TEST_F(Files, FileExistsInFolderWantsARegularFile)
{
    Write("Dir/A", "a");
    std::filesystem::create_directories(game_->Folder() / "Dir" / "Sub");
    Write("DirB", "b");
    const struct
    {
        const char* folder;
        const char* file;
        bool want;
    } rows[] = {
        {".\\Data\\Scripts\\", "VelmirantePapyrusExtender.pex", true},
        {".\\Dir\\", "A", true},
        {".\\Dir\\", "Sub", false}, // a folder
        {".\\Dir\\", "Missing", false},
        {".\\Dir", "B", true}, // joined without a separator: DirB
        {".\\Missing\\", "A", false},
        {"", "A", false},
        {".\\Dir\\", "", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.folder) + row.file);
        EXPECT_EQ(FileExistsInFolder(row.folder, row.file), row.want);
    }
    // A missing file is an ordinary answer, not an error, so nothing is logged.
    EXPECT_TRUE(Lines().empty());
}

TEST_F(Files, ScriptFileAsAFolderIsNotTheScript)
{
    // A folder now bears the script's name, so a test for mere existence would give true here.
    sim::GameOptions options;
    options.scriptFileAsFolder = true;
    StartGame(options);
    EXPECT_FALSE(FileExistsInFolder(".\\Data\\Scripts\\", "VelmirantePapyrusExtender.pex"));
}

TEST_F(Files, IniFileExistsAcceptsFilesAndFolders)
{
    Write("Cfg/Plain.ini", "[S]\nk=v\n");
    std::filesystem::create_directories(game_->Folder() / "Cfg" / "Folder.ini");
    EXPECT_TRUE(IniFileExists(".\\Cfg\\", "Plain"));
    EXPECT_TRUE(IniFileExists(".\\Cfg\\", "Folder"));
    EXPECT_FALSE(IniFileExists(".\\Cfg\\", "Missing"));
    EXPECT_FALSE(IniFileExists(".\\Nowhere\\", "Plain"));
    EXPECT_FALSE(IniFileExists("", "Plain"));
    // The folder passes the existence test above but holds no keys, so reading from it gives the
    // empty text.
    EXPECT_EQ(ReadIniValue(".\\Cfg\\", "Folder", "S", "k"), "");
}

TEST_F(Files, ReadIniValueFollowsTheProfileRules)
{
    Write("Cfg/Test.ini",
          "[Settings]\r\nbLogging=1 \r\nEmpty=\r\nQuoted=\"x y\"\r\nkey=first\r\nKEY=second\r\n"
          "[other]\r\nkey=other\r\n");
    const struct
    {
        const char* section;
        const char* key;
        const char* want;
    } rows[] = {
        {"Settings", "bLogging", "1"}, // blanks around the value are trimmed
        {"settings", "BLOGGING", "1"}, // sections and keys ignore case
        {"Settings", "Empty", ""},     {"Settings", "Missing", ""},
        {"Missing", "key", ""},        {"Settings", "Quoted", "x y"},
        {"Settings", "key", "first"}, // the first match wins
        {"other", "key", "other"},     {"", "key", ""},
        {"Settings", "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.section) + "/" + row.key);
        EXPECT_EQ(ReadIniValue(".\\Cfg\\", "Test", row.section, row.key), row.want);
    }
    EXPECT_EQ(ReadIniValue(".\\Cfg\\", "Missing", "Settings", "key"), "");
    EXPECT_EQ(ReadIniValue("", "Test", "Settings", "key"), "");
}

TEST_F(Files, ReadIniValueRefusesPathsThatOverflowItsBuffer)
{
    // folder + name + ".ini" of 254 characters fits; 255 does not
    const std::string folder = ".\\Cfg\\";
    // The folder text has 6 characters and the extension 4, so 244 letters make 254 and 245 make
    // 255. Both files are written, so the empty answer comes from the length and not from a
    // missing file.
    const std::string fits(254 - folder.size() - 4, 'n');
    const std::string overflows(255 - folder.size() - 4, 'n');
    Write("Cfg/" + fits + ".ini", "[S]\nk=v\n");
    Write("Cfg/" + overflows + ".ini", "[S]\nk=v\n");
    EXPECT_EQ(ReadIniValue(folder, fits, "S", "k"), "v");
    EXPECT_EQ(ReadIniValue(folder, overflows, "S", "k"), "");
}

} // namespace
