/*
 * Tests the natives that look for files and that read and write INI values, calling them by name
 * and comparing the results with real files in the game folder. The fixture lays out a small mod
 * folder before each test; Write and Read wrap the natives, Put and Content handle the raw bytes.
 * Both sides matter, because a return value alone would not show that a refused write left the
 * file alone. Folder and name are joined with nothing between them, so the folder argument carries
 * its own trailing backslash.
 */
#include "Papyrus/FileNatives.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Helpers/Files.h"
#include "NativesFixture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using vpe::test::NativesTest;

constexpr const char* kFolder = "Data\\MyMod\\";

class FileNatives : public NativesTest
{
protected:
    void SetUp() override
    {
        NativesTest::SetUp();
        // Creates MyMod on the way to Sub. Put needs that, because an ofstream cannot create a
        // missing folder and would fail without a word.
        fs::create_directories(Mod() / "Sub");
        fs::create_directories(Mod() / "Dir.ini");
        Put("Settings.ini", "[General]\r\nbEnabled=1\r\nsName = \"Nova\" \r\n");
        // Lies beside MyMod, so "Data\MyMod" plus "Side.ini" reaches it only when the two are
        // joined without a separator.
        std::ofstream(game_->Folder() / "Data" / "MyModSide.ini") << "[S]\r\nk=v\r\n";
    }

    fs::path Mod() const { return game_->Folder() / "Data" / "MyMod"; }
    // Binary mode keeps each \r\n as written, which the byte-for-byte comparisons rely on. The
    // temporary stream closes at the end of the statement, so the file is complete before a native
    // opens it.
    void Put(const std::string& a_name, const std::string& a_content) const
    {
        std::ofstream(Mod() / a_name, std::ios::binary) << a_content;
    }
    std::string Content(const std::string& a_name) const { return vpe::test::ReadFile(Mod() / a_name); }

    bool Write(const std::string& a_folder, const std::string& a_name, const std::string& a_section,
               const std::string& a_key, const std::string& a_value)
    {
        return Call("WriteIni", {Value::String(a_folder), Value::String(a_name), Value::String(a_section),
                                 Value::String(a_key), Value::String(a_value)})
            .b;
    }
    std::string Read(const std::string& a_folder, const std::string& a_name, const std::string& a_section,
                     const std::string& a_key)
    {
        return Call("ReadIni", {Value::String(a_folder), Value::String(a_name), Value::String(a_section),
                                Value::String(a_key)})
            .s;
    }
};

TEST_F(FileNatives, ExistenceJoinsFolderAndNameAsGiven)
{
    const struct
    {
        const char* native;
        const char* folder;
        const char* name;
        bool want;
    } rows[] = {
        {"DoesFileExist", kFolder, "Settings.ini", true},
        {"DoesFileExist", kFolder, "settings.INI", false},  // names as the file system has them
        {"DoesFileExist", kFolder, "Settings", false},      // nothing is appended
        {"DoesFileExist", kFolder, "Sub", false},           // a folder is no file
        {"DoesFileExist", "Data\\MyMod", "Side.ini", true}, // no separator is added
        {"DoesFileExist", "Data\\None\\", "Settings.ini", false},
        {"DoesFileExist", "", "Settings.ini", false},
        {"DoesFileExist", kFolder, "", false},
        {"DoesIniExist", kFolder, "Settings", true},
        {"DoesIniExist", kFolder, "Settings.ini", false},
        {"DoesIniExist", kFolder, "Dir", true}, // any kind of entry
        {"DoesIniExist", "Data\\MyMod", "Side", true},
        {"DoesIniExist", "Data\\None\\", "Settings", false},
        {"DoesIniExist", "", "Settings", false},
        {"DoesIniExist", kFolder, "", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.native) + " " + row.folder + " " + row.name);
        EXPECT_EQ(Call(row.native, {Value::String(row.folder), Value::String(row.name)}).b, row.want);
    }
}

TEST_F(FileNatives, ReadGivesTheValueOrNothing)
{
    EXPECT_EQ(Read(kFolder, "Settings", "general", "BENABLED"), "1");
    EXPECT_EQ(Read(kFolder, "Settings", "General", "sName"), "Nova"); // blanks and one pair of quotes go
    // A missing key, section or file and an empty argument all give the same empty string, so a
    // caller cannot tell these cases apart.
    EXPECT_EQ(Read(kFolder, "Settings", "General", "missing"), "");
    EXPECT_EQ(Read(kFolder, "Settings", "Other", "bEnabled"), "");
    EXPECT_EQ(Read(kFolder, "Absent", "General", "bEnabled"), "");
    EXPECT_EQ(Read(kFolder, "Settings", "", "bEnabled"), "");
    EXPECT_EQ(Read("", "Settings", "General", "bEnabled"), "");
    EXPECT_EQ(Read(kFolder, "Settings", "General", ""), "");
    EXPECT_TRUE(Lines().empty());
}

TEST_F(FileNatives, WriteChangesOneKeyAndReadsItBack)
{
    // The key's line is replaced and takes the caller's spelling, BENABLED, while the section
    // header keeps its own, [General].
    EXPECT_TRUE(Write(kFolder, "Settings", "GENERAL", "BENABLED", "0"));
    // A new key goes to the end of its section, and a new section to the end of the file.
    EXPECT_TRUE(Write(kFolder, "Settings", "General", "fScale", "1.5"));
    EXPECT_TRUE(Write(kFolder, "Settings", "Keys", "iHotkey", ""));
    EXPECT_EQ(Content("Settings.ini"),
              "[General]\r\nBENABLED=0\r\nsName = \"Nova\" \r\nfScale=1.5\r\n[Keys]\r\niHotkey=\r\n");
    EXPECT_EQ(Read(kFolder, "Settings", "General", "bEnabled"), "0");

    EXPECT_TRUE(Write(kFolder, "New", "S", "k", "v")); // the file is made
    EXPECT_EQ(Content("New.ini"), "[S]\r\nk=v\r\n");
    // quotes and blanks the reader keeps
    for (const char* value : {"\"", "\"a'", "'a\"", "a b", "\"a\"b"}) {
        SCOPED_TRACE(value);
        EXPECT_TRUE(Write(kFolder, "New", "S", "k", value));
        // None of these is enclosed in a matching pair of quotes: a lone quote, two mixed pairs,
        // no quotes, and one that ends in b. The reader strips nothing from them.
        EXPECT_EQ(Read(kFolder, "New", "S", "k"), value);
    }
    EXPECT_TRUE(Lines().empty());
}

// With bEnabled=1 in the file, asking for 1 is true although no write succeeds, while asking for 2
// or for a key the file lacks is false. The result tells whether the file holds the value.
TEST_F(FileNatives, AFailedProfileWriteIsTrueOnlyWhenTheFileAlreadyHoldsTheValue)
{
    // the write's temporary file cannot be made
    fs::create_directory(Mod() / "Settings.ini.vpe-write");
    const std::string before = Content("Settings.ini");
    EXPECT_TRUE(Write(kFolder, "Settings", "General", "bEnabled", "1"));
    EXPECT_FALSE(Write(kFolder, "Settings", "General", "bEnabled", "2"));
    EXPECT_FALSE(Write(kFolder, "Settings", "General", "fNew", "1"));
    EXPECT_EQ(Content("Settings.ini"), before);
}

TEST_F(FileNatives, WriteRefusesWhatItCannotWriteFaithfully)
{
    const std::string before = Content("Settings.ini");
    // These two lengths lie on either side of the limit: 9,999 characters are written and read
    // back, 10,000 are refused.
    const std::string longest(9999, 'x');
    const std::string tooLong(10000, 'x');
    // an existing folder whose joined path has 264 characters
    const std::string longName(240, 'f');
    // 11 characters for Data\MyMod\, 240 for the name and 1 for the backslash make 252;
    // Settings.ini adds 12, giving 264.
    const std::string longFolder = "Data\\MyMod\\" + longName + "\\";
    fs::create_directory(Mod() / longName);
    // The file already holds k=v, so a missing folder or file cannot explain the refusal or the
    // empty read further down.
    std::ofstream(Mod() / longName / "Settings.ini", std::ios::binary) << "[General]\r\nk=v\r\n";
    // Each row spoils one argument of a write that would otherwise be accepted. Such text would
    // often not read back as given: the LF in a\nk2=b would start a second key, and "Nova" in
    // quotes would come back without them.
    const struct
    {
        const char* why;
        std::string folder;
        std::string name;
        std::string section;
        std::string key;
        std::string value;
    } rows[] = {
        {"empty folder", "", "Settings", "General", "k", "v"},
        {"empty file name", kFolder, "", "General", "k", "v"},
        {"empty section", kFolder, "Settings", "", "k", "v"},
        {"empty key", kFolder, "Settings", "General", "", "v"},
        {"LF in the value", kFolder, "Settings", "General", "k", "a\nk2=b"},
        {"CR in the value", kFolder, "Settings", "General", "k", "a\rb"},
        {"LF in the key", kFolder, "Settings", "General", "k\nx", "v"},
        {"CR LF in the section", kFolder, "Settings", "General\r\n[Other", "k", "v"},
        {"= in the key", kFolder, "Settings", "General", "bEnabled=1\r\nx", "v"},
        {"= alone in the key", kFolder, "Settings", "General", "a=b", "v"},
        {"key beginning with [", kFolder, "Settings", "General", "[Keys", "v"},
        {"] in the section", kFolder, "Settings", "Gen]eral", "k", "v"},
        {"key beginning with ;", kFolder, "Settings", "General", ";k", "v"},
        {"key beginning with a blank", kFolder, "Settings", "General", " bEnabled", "v"},
        {"key beginning with a tab", kFolder, "Settings", "General", "\tk", "v"},
        {"value beginning with a blank", kFolder, "Settings", "General", "sName", " Nova"},
        {"value ending with a blank", kFolder, "Settings", "General", "sName", "Nova "},
        {"value beginning with a tab", kFolder, "Settings", "General", "k", "\tv"},
        {"value ending with a tab", kFolder, "Settings", "General", "k", "v\t"},
        {"value in double quotes", kFolder, "Settings", "General", "sName", "\"Nova\""},
        {"value in single quotes", kFolder, "Settings", "General", "k", "'v'"},
        {"value of two quotes", kFolder, "Settings", "General", "k", "''"},
        {"value of 10,000 characters", kFolder, "Settings", "General", "k", tooLong},
        {"path of 255 characters", longFolder, "Settings", "General", "k", "v"},
        {"missing folder", "Data\\None\\", "Settings", "General", "k", "v"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_FALSE(Write(row.folder, row.name, row.section, row.key, row.value));
        EXPECT_EQ(Content("Settings.ini"), before);
    }
    EXPECT_FALSE(fs::exists(game_->Folder() / "Data" / "None"));
    EXPECT_FALSE(fs::exists(game_->Folder() / "Settings.ini"));
    // Called directly with an explicit length of 3, since a plain literal would end at the zero
    // byte and pass only a.
    EXPECT_FALSE(WriteIniValue(kFolder, "Settings", "General", "k", std::string("a\0b", 3)));
    EXPECT_EQ(Content("Settings.ini"), before);
    // The four entries are Sub, Dir.ini, Settings.ini and the long-named folder; a leftover
    // temporary file would make five.
    EXPECT_EQ(std::distance(fs::directory_iterator(Mod()), {}), 4); // no file beside it either
    EXPECT_EQ(vpe::test::ReadFile(Mod() / longName / "Settings.ini"), "[General]\r\nk=v\r\n");

    EXPECT_TRUE(Write(kFolder, "Settings", "General", "k", longest));
    EXPECT_EQ(Read(kFolder, "Settings", "General", "k"), longest);
    EXPECT_EQ(Read(longFolder, "Settings", "General", "k"), "");
    EXPECT_TRUE(Lines().empty());
}

} // namespace
