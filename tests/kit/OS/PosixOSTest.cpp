/*
 * Runs the OS calls on a POSIX system and compares them with the Windows behaviour their callers
 * expect: page protection, memory near an address, paths, profile strings, text files and process
 * services. Nearly every test first creates a ScopedHost, whose fields and service table decide
 * what the calls answer and which of them fail. Relative paths resolve against the host's
 * workingDirectory, so the file tests point it at a temporary folder before they touch a file.
 * Results are then checked by their effects, such as a page's protection, the exact bytes of a
 * file or the exit code of a child process.
 */
#include "OS/OS.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "TestHost.h"
#include "support/TempFolder.h"

namespace {

using vpe::test::Host;
using vpe::test::ScopedHost;
using vpe::test::TempFolder;

// Asked of the system because mmap, munmap and mprotect work on whole pages, and the page size
// differs between machines.
const std::size_t kPage = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));

// Anonymous read+write pages, unmapped at scope end.
class Pages
{
public:
    // Maps a_count whole pages. The tests must check data() before use, since the constructor
    // reports a failed mapping only by leaving it null.
    explicit Pages(std::size_t a_count) : size_(a_count * kPage)
    {
        data_ = static_cast<std::byte*>(
            ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        // mmap reports failure with MAP_FAILED, which is not null. Turning it into null lets the
        // tests' null checks and the destructor's test work.
        if (data_ == MAP_FAILED) {
            data_ = nullptr;
        }
    }
    ~Pages()
    {
        // Unmaps the full range even if a test has already unmapped a page in it; munmap accepts a
        // range with gaps.
        if (data_) {
            ::munmap(data_, size_);
        }
    }
    // The object owns its mapping, and a copy would unmap the same range a second time.
    Pages(const Pages&) = delete;
    Pages& operator=(const Pages&) = delete;

    std::byte* data() const { return data_; }
    // Plain arithmetic with no bounds check. The address may belong to a page the test has
    // unmapped, which is how the refusal rows get theirs.
    std::byte* page(std::size_t a_index) const { return data_ + a_index * kPage; }

private:
    std::byte* data_{nullptr};
    std::size_t size_;
};

// ---- page protection ----

TEST(OSVirtualProtectDeathTest, ReadExecutePageRefusesWritesUntilMadeWritable)
{
    // In this style the child process starts the test program anew and runs this test up to the
    // death statement, instead of going on from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ScopedHost host;
    Pages pages(1);
    ASSERT_NE(pages.data(), nullptr);
    // Set with mprotect directly, not through OS, so the old value reported below has to come from
    // the real state of the page and not from a record of earlier OS calls.
    ASSERT_EQ(::mprotect(pages.data(), kPage, PROT_READ | PROT_EXEC), 0);
    // volatile keeps the compiler from dropping or merging the stores, whose effect on the page is
    // what is being tested.
    auto* byte = reinterpret_cast<volatile std::uint8_t*>(pages.data());

    // The write faults in a child process, so this process goes on with its page unchanged.
    EXPECT_DEATH(*byte = 0x90, "");

    std::uint32_t old = 0;
    // A span of one byte is enough, as protection changes by the page.
    ASSERT_TRUE(OS::VirtualProtect(pages.data(), 1, OS::kExecuteReadWrite, &old));
    EXPECT_EQ(old, OS::kExecuteRead);
    *byte = 0x90;
    EXPECT_EQ(*byte, 0x90);
    EXPECT_EQ(OS::QueryProtection(pages.data()), OS::kExecuteReadWrite);
}

TEST(OSVirtualProtect, ReportsThePreviousProtectionOfEachKind)
{
    ScopedHost host;
    Pages pages(1);
    ASSERT_NE(pages.data(), nullptr);
    const std::uint32_t rows[] = {OS::kNoAccess,    OS::kReadOnly,         OS::kReadWrite, OS::kExecute,
                                  OS::kExecuteRead, OS::kExecuteReadWrite, OS::kReadWrite};
    // Pages maps its memory read+write, so that is what the first row must report as old. From
    // then on each row expects the one before it: kReadOnly, the second row, must report
    // kNoAccess.
    std::uint32_t previous = OS::kReadWrite;
    for (const auto row : rows) {
        SCOPED_TRACE(row);
        std::uint32_t old = 0;
        // Starts 8 bytes into the page and covers 16 bytes: neither the address nor the size has
        // to be aligned to a page.
        ASSERT_TRUE(OS::VirtualProtect(pages.data() + 8, 16, row, &old));
        EXPECT_EQ(old, previous);
        EXPECT_EQ(OS::QueryProtection(pages.data()), row);
        previous = row;
    }
}

TEST(OSVirtualProtect, ChangesEveryPageTheSpanTouches)
{
    ScopedHost host;
    Pages pages(3);
    ASSERT_NE(pages.data(), nullptr);
    std::uint32_t old = 0;
    // Four bytes across a boundary: the last two of page 0 and the first two of page 1. Both pages
    // change as a whole, and page 2, which the span does not reach, stays read+write.
    ASSERT_TRUE(OS::VirtualProtect(pages.page(1) - 2, 4, OS::kReadOnly, &old));
    EXPECT_EQ(OS::QueryProtection(pages.page(0)), OS::kReadOnly);
    EXPECT_EQ(OS::QueryProtection(pages.page(1)), OS::kReadOnly);
    EXPECT_EQ(OS::QueryProtection(pages.page(2)), OS::kReadWrite);
}

TEST(OSVirtualProtect, RefusesUnmappedSpansAndUnknownValues)
{
    ScopedHost host;
    Pages pages(2);
    ASSERT_NE(pages.data(), nullptr);
    // Makes an address that was valid a moment ago and is now unmapped, right behind a page that
    // still is mapped.
    ASSERT_EQ(::munmap(pages.page(1), kPage), 0); // a gap after the first page
    const struct
    {
        const char* name;
        void* address;
        std::size_t size;
        std::uint32_t protection;
    } rows[] = {
        {"unmapped page", pages.page(1), 1, OS::kReadWrite},
        {"span running into a gap", pages.page(1) - 1, 2, OS::kExecuteReadWrite},
        {"null", nullptr, 1, OS::kReadWrite},
        {"unknown protection value", pages.page(0), 1, 0x80},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A marker value, so the check below can tell that a refused call leaves the caller's
        // variable alone.
        std::uint32_t old = 0xDEAD;
        EXPECT_FALSE(OS::VirtualProtect(row.address, row.size, row.protection, &old));
        EXPECT_EQ(old, 0xDEADu);
        // Matters most for the span running into a gap. Its first byte lies in page 0, which is
        // mapped, yet that page must not have been changed when the call fails.
        EXPECT_EQ(OS::QueryProtection(pages.page(0)), OS::kReadWrite);
    }
    // An unmapped page reads as no access, with no separate answer for missing memory.
    EXPECT_EQ(OS::QueryProtection(pages.page(1)), OS::kNoAccess);
}

TEST(OSVirtualProtect, InjectedFailureLeavesTheProtection)
{
    ScopedHost host;
    Pages pages(1);
    ASSERT_NE(pages.data(), nullptr);
    // The set holds call numbers counted from 1, so the first VirtualProtect fails and the second,
    // with the same arguments, succeeds.
    host->failVirtualProtectCalls = {1};
    std::uint32_t old = 0xDEAD;
    EXPECT_FALSE(OS::VirtualProtect(pages.data(), 1, OS::kReadOnly, &old));
    EXPECT_EQ(old, 0xDEADu);
    EXPECT_EQ(OS::QueryProtection(pages.data()), OS::kReadWrite);
    EXPECT_TRUE(OS::VirtualProtect(pages.data(), 1, OS::kReadOnly, &old));
    EXPECT_EQ(OS::QueryProtection(pages.data()), OS::kReadOnly);
}

// ---- memory near an address ----

int NearbyFunction()
{
    // The function is never called here; its address serves as an anchor inside the program's own
    // code.
    return 1;
}

TEST(OSVirtualAllocNear, GivesExecutableMemoryWithinReach)
{
    ScopedHost host;
    // a reservation the allocation has to step out of
    constexpr std::size_t kReserved = 256u << 20;
    // PROT_NONE with MAP_NORESERVE takes 256 MiB of address space without backing it with memory.
    // An anchor in the middle has 128 MiB occupied on either side, so the search must go at least
    // that far and still stay within reach.
    void* reserved =
        ::mmap(nullptr, kReserved, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(reserved, MAP_FAILED);

    const struct
    {
        const char* name;
        std::uintptr_t anchor;
    } rows[] = {
        {"next to code", reinterpret_cast<std::uintptr_t>(&NearbyFunction)},
        {"inside an occupied reservation", reinterpret_cast<std::uintptr_t>(reserved) + kReserved / 2},
    };
    // 12293 bytes, three 4096-byte pages and five bytes more, so a size that is no multiple of a
    // page is covered too.
    constexpr std::size_t kSize = 3 * 4096 + 5;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto* memory = static_cast<std::uint8_t*>(OS::VirtualAllocNear(row.anchor, kSize));
        ASSERT_NE(memory, nullptr);
        const auto first = reinterpret_cast<std::uintptr_t>(memory);
        const auto last = first + kSize - 1;
        // The memory may lie on either side of the anchor. Subtracting the smaller address from
        // the larger keeps the unsigned result from wrapping round.
        const auto distance = [&](std::uintptr_t a_to) {
            return a_to > row.anchor ? a_to - row.anchor : row.anchor - a_to;
        };
        // 2 GiB is how far a signed 32-bit displacement reaches. Both the first and the last byte
        // are measured, as a block could begin within reach and end beyond it.
        EXPECT_LT(distance(first), 0x80000000u);
        EXPECT_LT(distance(last), 0x80000000u);
        EXPECT_EQ(OS::QueryProtection(memory), OS::kExecuteReadWrite);
        // Writing the first and the last byte shows that the memory is really mapped and writable
        // up to the requested size.
        memory[0] = 0xC3;
        memory[kSize - 1] = 0xC3;
        ::munmap(memory, kSize);
    }
    ::munmap(reserved, kReserved);
    // A size of zero gives null, not an empty block.
    EXPECT_EQ(OS::VirtualAllocNear(rows[0].anchor, 0), nullptr);
}

// ---- paths and files ----

TEST(OSNativePath, MapsWindowsTextsToHostPaths)
{
    ScopedHost host;
    // Relative texts are joined to this folder. The folder need not exist, because the conversion
    // works on the text alone.
    host->workingDirectory = "/game/folder";
    const struct
    {
        const char* windows;
        const char* want;
    } rows[] = {
        {"Data\\Scripts\\A.pex", "/game/folder/Data/Scripts/A.pex"},
        {".\\Data\\SFSE\\", "/game/folder/Data/SFSE/"},
        {"./a/b.ini", "/game/folder/a/b.ini"},
        {"x", "/game/folder/x"},
        {"", "/game/folder"},
        {"/abs/x.ini", "/abs/x.ini"},
        {"\\abs\\x.ini", "/abs/x.ini"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.windows);
        EXPECT_EQ(OS::NativePath(row.windows), std::filesystem::path(row.want));
    }

    // Without a host entry for the working directory, the process's own current directory is used.
    host->table.workingDirectory = nullptr;
    EXPECT_EQ(OS::NativePath("a\\b"), std::filesystem::current_path() / "a/b");
}

TEST(OSFileKind, ClassifiesPathsLikeTheWindowsStatusQuery)
{
    ScopedHost host;
    TempFolder folder;
    host->workingDirectory = folder.path();
    folder.Write("Data/file.ini", "x");
    // Each link points to the other, so following them never ends. That is an error of its own,
    // not a missing file, and must come back as kError.
    std::filesystem::create_symlink("loop-b", folder.path() / "loop-a");
    std::filesystem::create_symlink("loop-a", folder.path() / "loop-b");

    const struct
    {
        const char* name;
        // A std::string because one row holds a NUL. "Data\0x" is six characters; cut at the NUL
        // it would read Data, which is a folder here, and give kDirectory instead of kNotFound.
        std::string path;
        OS::FileKind want;
    } rows[] = {
        {"file", "Data\\file.ini", OS::FileKind::kRegular},
        {"folder", ".\\Data", OS::FileKind::kDirectory},
        {"missing", "Data\\missing.ini", OS::FileKind::kNotFound},
        {"below a file", "Data\\file.ini\\child", OS::FileKind::kNotFound},
        {"name too long", std::string(5000, 'a'), OS::FileKind::kNotFound},
        {"embedded NUL", std::string("Data\0x", 6), OS::FileKind::kNotFound},
        {"device", "/dev/null", OS::FileKind::kOther},
        {"link loop", "loop-a", OS::FileKind::kError},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(OS::GetFileKind(row.path), row.want);
    }
}

TEST(OSLoadedModule, TellsTheProcessModulesFromOtherFiles)
{
    TempFolder folder;
    // On Linux this link names the running program's file, which is certain to be a loaded module.
    const auto self = std::filesystem::read_symlink("/proc/self/exe");
    const auto copy = folder.path() / "copy";
    std::filesystem::copy_file(self, copy);
    std::filesystem::create_symlink(self, folder.path() / "link");

    EXPECT_TRUE(OS::IsLoadedModule(self));
    EXPECT_TRUE(OS::IsLoadedModule(folder.path() / "link"));
    // The copy has the same bytes but is another file, so the answer depends on which file it is,
    // not on its contents. The link above leads to the program itself and counts as loaded.
    EXPECT_FALSE(OS::IsLoadedModule(copy));
    EXPECT_FALSE(OS::IsLoadedModule(folder.path() / "missing"));
    EXPECT_FALSE(OS::IsLoadedModule(folder.path()));
}

// ---- profile strings ----

TEST(OSProfileString, ReadsValuesByTheWindowsRules)
{
    ScopedHost host;
    TempFolder folder;
    host->workingDirectory = folder.path();
    // Mixes CR LF and LF endings, repeats a key and a section, and ends without a newline, so each
    // reading rule has a line that would expose a wrong one.
    folder.Write("Data/Test.ini", "; leading comment\r\n"
                                  "[General]\r\n"
                                  "  Key1 =  value one  \r\n"
                                  "key1=second\r\n"
                                  "dq=\"quoted value\"\r\n"
                                  "sq=' padded '\r\n"
                                  "half=\"open\r\n"
                                  "twice=\"\"x\"\"\r\n"
                                  ";commented=yes\r\n"
                                  "semi=a;b\r\n"
                                  "empty=\r\n"
                                  "no equals sign\r\n"
                                  "[GENERAL]\n"
                                  "later=ignored\n"
                                  "[ Other ]\n"
                                  "key1=other\n"
                                  "lf=plain\n"
                                  "last=no newline");
    // Names match without regard to case, and the first match wins: key1 gives "value one", not
    // "second", and the repeated [GENERAL] is never searched, so later gives the fallback. Blanks
    // around names and values go, and then one matching pair of quotes: ""x"" becomes "x" and a
    // lone opening quote stays. A semicolon starts a comment only at the start of a line.
    const struct
    {
        const char* section;
        const char* key;
        const char* fallback;
        // Counts the terminating NUL, as on Windows, so at most one character less comes back: 4
        // turns "value one" into "val", and 5 turns "fallback" into "fall". Sizes 1 and 0 both
        // give an empty text.
        std::size_t buffer;
        const char* want;
    } rows[] = {
        {"general", "KEY1", "d", 256, "value one"},
        {"General", "dq", "d", 256, "quoted value"},
        {"General", "sq", "d", 256, " padded "},
        {"General", "half", "d", 256, "\"open"},
        {"General", "twice", "d", 256, "\"x\""},
        {"General", "commented", "d", 256, "d"},
        {"General", "semi", "d", 256, "a;b"},
        {"General", "empty", "d", 256, ""},
        {"General", "no equals sign", "d", 256, "d"},
        {"General", "lf", "d", 256, "d"},
        {"OTHER", "key1", "d", 256, "other"},
        {"Other", "lf", "d", 256, "plain"},
        {"Other", "last", "d", 256, "no newline"},
        {"General", "later", "d", 256, "d"},
        {"Missing", "key1", "fallback", 256, "fallback"},
        {"General", "missing", "fallback", 256, "fallback"},
        {"General", "missing", "fallback  ", 256, "fallback"},
        {"General", "Key1", "", 4, "val"},
        {"General", "Key1", "", 1, ""},
        {"General", "Key1", "", 0, ""},
        {"General", "missing", "fallback", 5, "fall"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.section) + "/" + row.key);
        EXPECT_EQ(
            OS::GetPrivateProfileString(row.section, row.key, row.fallback, row.buffer, "Data\\Test.ini"),
            row.want);
    }
    EXPECT_EQ(OS::GetPrivateProfileString("General", "Key1", "absent", 256, "Data\\Missing.ini"), "absent");
    // The three bytes at the start are the UTF-8 byte order mark. If they were taken as part of
    // the first line, [S] would not be seen as a section and the key would not be found.
    folder.Write("Data/Bom.ini", "\xEF\xBB\xBF[S]\r\nk=v\r\n");
    EXPECT_EQ(OS::GetPrivateProfileString("S", "k", "", 256, "Data\\Bom.ini"), "v");
}

TEST(OSProfileString, WritingReplacesOrAddsAndKeepsTheRest)
{
    ScopedHost host;
    // Holds x twice in different case, and a blank line between its sections, to show which line
    // is replaced and where a new key goes.
    const std::string crlf = "; note\r\n[A]\r\nx = 1\r\nX=2\r\n\r\n[B]\r\nz=3\r\n";
    const struct
    {
        const char* name;
        // No value means the file does not exist before the call, which is different from an empty
        // file.
        std::optional<std::string> before;
        const char* section;
        const char* key;
        const char* value;
        // The exact bytes expected. The line that is written comes out as key=value with CR LF,
        // and other lines keep their own endings and spacing. A new key goes after the last line
        // of its section but before the blank line that follows, so y=5 stands right below X=2. A
        // last line without an ending gets one before a new section is added.
        const char* after;
    } rows[] = {
        {"replaces the first match", crlf, "a", "x", "9",
         "; note\r\n[A]\r\nx=9\r\nX=2\r\n\r\n[B]\r\nz=3\r\n"},
        {"adds a key at the end of its section", crlf, "A", "y", "5",
         "; note\r\n[A]\r\nx = 1\r\nX=2\r\ny=5\r\n\r\n[B]\r\nz=3\r\n"},
        {"adds a section at the end", std::string("[A]\nx=1"), "C", "k", "v", "[A]\nx=1\r\n[C]\r\nk=v\r\n"},
        {"creates the file", std::nullopt, "S", "k", "v", "[S]\r\nk=v\r\n"},
        {"ends the lines it writes with CR LF", std::string("[A]\nx=1\ny=2\n"), "a", "x", "3",
         "[A]\nx=3\r\ny=2\n"},
        {"writes only the first section of a name", std::string("[A]\nx=1\n[B]\n[a]\ny=2\n"), "A", "y", "5",
         "[A]\nx=1\ny=5\r\n[B]\n[a]\ny=2\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        host->workingDirectory = folder.path();
        const auto path = folder.path() / "Test.ini";
        if (row.before) {
            folder.Write("Test.ini", *row.before);
        }
        ASSERT_TRUE(OS::WritePrivateProfileString(row.section, row.key, row.value, "Test.ini"));
        EXPECT_EQ(vpe::test::ReadFile(path), row.after);
        // Reading the value back shows that both calls pick the same section and the same key
        // among duplicates.
        EXPECT_EQ(OS::GetPrivateProfileString(row.section, row.key, "", 256, "Test.ini"), row.value);
    }
}

TEST(OSProfileString, WritingFailsWhenTheFileCannotBeWritten)
{
    ScopedHost host;
    TempFolder folder;
    host->workingDirectory = folder.path();
    std::filesystem::create_directory(folder.path() / "Folder.ini");
    // A missing folder is not created on the way, and a folder with the file's name is not
    // replaced.
    EXPECT_FALSE(OS::WritePrivateProfileString("S", "k", "v", "Missing\\Test.ini"));
    EXPECT_FALSE(OS::WritePrivateProfileString("S", "k", "v", "Folder.ini"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Missing"));
    // The one entry is Folder.ini itself, so a failed write leaves no temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1); // no leftovers
}

// ---- text files ----

// Writes the lines to the file at a_path and reports what Close said.
bool WriteLines(std::string_view a_path, std::initializer_list<std::string_view> a_lines)
{
    // Opening is not checked here. WriteLine may be called on a file that did not open or has
    // failed, and Close then returns false, so a single result covers the whole sequence.
    OS::TextFile file(a_path);
    for (const auto line : a_lines) {
        file.WriteLine(line);
    }
    return file.Close();
}

TEST(OSTextFile, AppendsLinesEndingInCrLf)
{
    ScopedHost host;
    TempFolder folder;
    host->workingDirectory = folder.path();
    // The existing line ends in a bare LF and must survive unchanged, since new lines are added
    // after the old contents without converting them.
    const auto path = folder.Write("Data/Dump.txt", "kept\n");

    OS::TextFile file(".\\Data\\Dump.txt");
    ASSERT_TRUE(file.IsOpen());
    file.WriteLine("first");
    file.WriteLine("");
    // A newline inside a line is also written as CR LF, so this one call produces two lines in the
    // file.
    file.WriteLine("name with\nbreak");
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(vpe::test::ReadFile(path), "kept\nfirst\r\n\r\nname with\r\nbreak\r\n");

    // a missing file is created; a second writer extends it
    EXPECT_TRUE(WriteLines("Fresh.txt", {"a"}));
    EXPECT_TRUE(WriteLines("Fresh.txt", {"b"}));
    EXPECT_EQ(vpe::test::ReadFile(folder.path() / "Fresh.txt"), "a\r\nb\r\n");
}

TEST(OSTextFile, OpenFailureIsToldApartAndWritesNothing)
{
    ScopedHost host;
    TempFolder folder;
    host->workingDirectory = folder.path();
    std::filesystem::create_directory(folder.path() / "Folder.txt");

    const struct
    {
        const char* name;
        // A std::string so that the NUL survives: the literal is nine characters long, and cut at
        // the NUL it would name a file called Dump.
        std::string path;
        bool injected;
    } rows[] = {
        {"missing folder", "Missing\\Dump.txt", false},
        {"a folder", "Folder.txt", false},
        {"embedded NUL", std::string("Dump\0.txt", 9), false},
        {"refused by the host", "Dump.txt", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the failure left by an earlier row, so each row fails for its own reason alone.
        host->failNamedCalls.clear();
        if (row.injected) {
            // An empty set fails the call without picking out a number; the other tests list the
            // call numbers that fail.
            host->failNamedCalls["OpenTextFile"] = {};
        }
        OS::TextFile file(row.path);
        EXPECT_FALSE(file.IsOpen());
        // Writing to a file that never opened must do nothing, and Close must still report the
        // failure.
        file.WriteLine("line");
        EXPECT_FALSE(file.Close());
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Missing"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Dump.txt"));
}

TEST(OSTextFile, FailureAfterOpeningIsReportedAtCloseAndKeepsEarlierLines)
{
    const struct
    {
        const char* name;
        const char* call;
        // Call numbers counted from 1, one call for each line. With {3} the third line fails, and
        // the fourth is dropped too although its number is not listed, leaving 1 and 2. A failing
        // close reports false but keeps all four lines.
        std::set<unsigned> failing;
        std::string want;
    } rows[] = {
        {"third write", "WriteTextFile", {3}, "1\r\n2\r\n"},
        {"first write", "WriteTextFile", {1}, ""},
        {"close", "CloseTextFile", {}, "1\r\n2\r\n3\r\n4\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Made anew for each row, so the failures set for one row do not reach the next.
        ScopedHost host;
        TempFolder folder;
        host->workingDirectory = folder.path();
        host->failNamedCalls[row.call] = row.failing;
        EXPECT_FALSE(WriteLines("Dump.txt", {"1", "2", "3", "4"}));
        EXPECT_EQ(vpe::test::ReadFile(folder.path() / "Dump.txt"), row.want);
    }

    // a device that takes no data: the buffered lines fail when flushed at close
    if (std::filesystem::exists("/dev/full")) {
        ScopedHost host;
        EXPECT_FALSE(WriteLines("/dev/full", {"line"}));
    }
}

TEST(OSTextFile, LinesGatheredInBlocksComeOutWholeAndInOrder)
{
    // lines enough to fill several blocks; a failed write keeps every line before it, and a file left
    // without Close keeps every line given
    const std::string line(100, 'x');
    // Each line is longer than the 100 characters counted here, by its number and its CR LF, so
    // the text is sure to fill more than three blocks and lines will fall across block borders.
    const std::size_t count = 3 * OS::TextFile::kBlockSize / line.size();
    // Builds the expected file: the first a_count lines, each beginning with its index, so a lost,
    // doubled or swapped line shows up in the comparison.
    const auto lines = [&](std::size_t a_count) {
        std::string text;
        for (std::size_t i = 0; i < a_count; ++i) {
            text += std::to_string(i) + line + "\r\n";
        }
        return text;
    };
    ScopedHost host;
    TempFolder folder;
    host->workingDirectory = folder.path();
    host->failNamedCalls["WriteTextFile"] = {static_cast<unsigned>(count - 1)};
    {
        OS::TextFile file("Failed.txt");
        for (std::size_t i = 0; i < count; ++i) {
            file.WriteLine(std::to_string(i) + line);
        }
        EXPECT_FALSE(file.Close());
    }
    EXPECT_EQ(vpe::test::ReadFile(folder.path() / "Failed.txt"), lines(count - 2));

    host->failNamedCalls.clear();
    {
        // The braces end the file's life before it is read. Its destructor has to write out the
        // lines still held in the buffer, since Close is not called.
        OS::TextFile file("Unclosed.txt");
        for (std::size_t i = 0; i < count; ++i) {
            file.WriteLine(std::to_string(i) + line);
        }
    }
    EXPECT_EQ(vpe::test::ReadFile(folder.path() / "Unclosed.txt"), lines(count));
}

// ---- what the host process knows ----

TEST(OSHostServices, AnswersFromTheHostTable)
{
    ScopedHost host;
    host->moduleBase = 0x140000000;
    host->documentsFolder = "/home/player/Documents";
    // A lambda without captures converts to the plain function pointer the table holds. The fixed
    // time lets the clock be compared exactly, down to the millisecond.
    host->table.wallClockMillis = [] { return std::int64_t{1700000000123}; };

    EXPECT_EQ(OS::GetModuleHandle(), 0x140000000u);
    EXPECT_EQ(OS::GetDocumentsFolder(), std::filesystem::path("/home/player/Documents"));
    // The high bit, 0x8000, means the key is down, as in the Windows call. The test host reports
    // 0x41 as down and 0x42 as up.
    EXPECT_NE(OS::GetKeyState(0x41) & 0x8000, 0);
    EXPECT_EQ(OS::GetKeyState(0x42), 0);
    EXPECT_EQ(OS::WallClockNow().time_since_epoch(), std::chrono::milliseconds(1700000000123));
    OS::MessageBox("Text", "Caption");
    EXPECT_EQ(host->messageBoxes, std::vector<std::string>{"Caption: Text"});

    // An empty folder text from the host comes back as an empty path.
    host->documentsFolder.clear();
    EXPECT_TRUE(OS::GetDocumentsFolder().empty());
}

// Sets HOME for the scope.
class ScopedHome
{
public:
    explicit ScopedHome(const std::filesystem::path& a_home)
    {
        if (const char* old = std::getenv("HOME")) {
            // Copied into a string of its own, because setenv may invalidate the pointer getenv
            // returned.
            old_ = old;
        }
        ::setenv("HOME", a_home.c_str(), 1);
    }
    ~ScopedHome()
    {
        // Brings back the earlier state exactly: the old value if there was one, otherwise no HOME
        // at all.
        if (old_) {
            ::setenv("HOME", old_->c_str(), 1);
        } else {
            ::unsetenv("HOME");
        }
    }
    // A copy would restore HOME a second time, possibly after another scope had changed it.
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

private:
    // Empty when HOME was not set, which is different from HOME being set to an empty text.
    std::optional<std::string> old_;
};

TEST(OSHostServices, MissingEntriesFallBackToDefaults)
{
    ScopedHost host;
    host->moduleBase = 0x140000000;
    // Clears every entry of the table, so each call below has to manage without its host function.
    // moduleBase stays set on the host, yet the answer is 0 because no entry is left to pass it
    // on.
    host->table = VPE_HostServices{};
    host->table.version = 1;

    EXPECT_EQ(OS::GetModuleHandle(), 0u);
    EXPECT_EQ(OS::GetKeyState(0x41), 0);
    EXPECT_FALSE(OS::VirtualProtect(nullptr, 1, OS::kReadWrite, nullptr));

    const auto now = std::chrono::system_clock::now();
    // Without a host clock the system clock is used. The minute of tolerance allows for the time
    // between the two readings.
    EXPECT_LT(std::chrono::abs(OS::WallClockNow() - now), std::chrono::minutes(1));

    TempFolder home;
    {
        // Declared inside the braces, so HOME is restored before the temporary folder it points to
        // is removed.
        ScopedHome scoped(home.path());
        // The fallback is Documents below HOME, but only if that folder exists; until it is
        // created the answer is empty.
        EXPECT_TRUE(OS::GetDocumentsFolder().empty());
        std::filesystem::create_directory(home.path() / "Documents");
        EXPECT_EQ(OS::GetDocumentsFolder(), home.path() / "Documents");
    }
}

TEST(OSHostServicesDeathTest, ExitProcessEndsThroughTheHostOrItself)
{
    // Every call here ends the process, so each runs in a child process that starts the test
    // program anew.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ScopedHost host;
    host->table.exitProcess = nullptr;
    EXPECT_EXIT(OS::ExitProcess(3), testing::ExitedWithCode(3), "");

    // Adds 10 to the code, so 13 can come only from the host's handler and 3 only from the direct
    // exit tested above. _Exit ends the child at once without running exit handlers.
    host->table.exitProcess = [](unsigned a_code) {
        std::fprintf(stderr, "host exit %u\n", a_code);
        std::_Exit(static_cast<int>(a_code + 10));
    };
    EXPECT_EXIT(OS::ExitProcess(3), testing::ExitedWithCode(13), "host exit 3");

    // a host handler that returns still ends the process
    host->table.exitProcess = [](unsigned) {};
    // ExitProcess must not return to its caller, so when the handler comes back the process ends
    // itself with the code it was given.
    EXPECT_EXIT(OS::ExitProcess(4), testing::ExitedWithCode(4), "");

    host->table.messageBox = nullptr;
    // Without a host entry the message goes to stderr as "Caption: Text", the stream this macro
    // matches. MessageBox returns, so the block ends the child itself with code 0.
    EXPECT_EXIT(
        {
            OS::MessageBox("Text", "Caption");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "Caption: Text");
}

} // namespace
