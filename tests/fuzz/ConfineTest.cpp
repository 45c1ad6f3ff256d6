// The fuzzers' file-access confinement: while a native runs, files outside the game folder are refused,
// libFuzzer's own artifact files excepted, and nothing that only looks like one of them.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Confine.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using vpe::test::TempFolder;

const std::string kHash = "0123456789abcdef0123456789abcdef01234567";

// libFuzzer's command line; the program's name comes first.
void AllowArtifacts(std::vector<std::string> a_flags)
{
    a_flags.insert(a_flags.begin(), "fuzzer");
    std::vector<char*> argv;
    for (auto& flag : a_flags) {
        argv.push_back(flag.data());
    }
    fuzz::AllowArtifacts(static_cast<int>(argv.size()), argv.data());
}

// Creates the file (while confined unless told otherwise), as libFuzzer writes an artifact; true when
// that was let through.
bool Writable(const fs::path& a_path, bool a_confined = true)
{
    const auto refused = fuzz::RefusedCalls();
    FILE* file = nullptr;
    {
        std::optional<fuzz::Confined> confined;
        if (a_confined) {
            confined.emplace();
        }
        file = std::fopen(a_path.c_str(), "wb");
    }
    if (file) {
        std::fclose(file);
        fs::remove(a_path);
    }
    return fuzz::RefusedCalls() == refused;
}

class Confinement : public testing::Test
{
protected:
    void SetUp() override
    {
        fuzz::SetConfinement(game_.path());
        // as libFuzzer reads its flags: the last one given holds, none after -ignore_remaining_args=1
        AllowArtifacts({"-artifact_prefix=" + other_.path().string() + "/", "-artifact_prefix=" + Prefix(),
                        "-ignore_remaining_args=1", "-artifact_prefix=" + other_.path().string() + "/"});
    }

    std::string Prefix() const { return (artifacts_.path() / "run-").string(); }

    TempFolder game_;
    TempFolder artifacts_;
    TempFolder other_;
};

TEST_F(Confinement, AllowsTheGameFolderAndEveryKindOfArtifactUnderThePrefix)
{
    EXPECT_TRUE(Writable(game_.path() / "Data.ini"));
    EXPECT_TRUE(Writable(game_.path() / "Logs" / ".." / "Data.ini"));
    for (const char* kind : {"crash-", "timeout-", "oom-", "leak-", "slow-unit-", "minimized-from-"}) {
        EXPECT_TRUE(Writable(Prefix() + kind + kHash)) << kind;
    }
    // outside a native's call nothing is confined
    EXPECT_TRUE(Writable(other_.path() / "notes.txt", false));
}

TEST_F(Confinement, RefusesEverythingElseOutsideTheGameFolder)
{
    const auto& artifacts = artifacts_.path();
    const std::string cases[] = {
        (other_.path() / "notes.txt").string(),
        // the artifact's name in another folder, or without the prefix's start
        (other_.path() / ("run-crash-" + kHash)).string(),
        (artifacts / ("crash-" + kHash)).string(),
        // the prefix's folder, but no artifact of libFuzzer's
        (artifacts / "notes.txt").string(),
        (artifacts / ("run-notes-" + kHash)).string(),
        Prefix() + "crash-" + kHash + ".txt",
        Prefix() + "crash-" + kHash.substr(1),
        Prefix() + "crash-0123456789ABCDEF0123456789ABCDEF01234567",
        Prefix() + "crash-",
        // a game folder whose name merely starts the same
        game_.path().string() + "x/Data.ini",
        // escapes by "../"
        (game_.path() / ".." / other_.path().filename() / "notes.txt").string(),
        Prefix() + "crash-" + kHash + "/../../" + other_.path().filename().string() + "/notes.txt",
        (artifacts / ".." / other_.path().filename() / ("run-crash-" + kHash)).string(),
    };
    for (const auto& path : cases) {
        EXPECT_FALSE(Writable(path)) << path;
    }
}

TEST_F(Confinement, AllowsOnlyTheExactArtifactPathWhenOneIsGiven)
{
    const auto exact = other_.path() / "reproducer";
    AllowArtifacts({"-artifact_prefix=" + Prefix(), "-exact_artifact_path=" + exact.string()});
    EXPECT_TRUE(Writable(exact));
    EXPECT_FALSE(Writable(other_.path() / "reproducer2"));
    EXPECT_FALSE(Writable(Prefix() + "crash-" + kHash));
}

TEST_F(Confinement, PutsArtifactsInTheWorkingDirectoryWithoutAPrefix)
{
    const auto before = fs::current_path();
    fs::current_path(other_.path());
    AllowArtifacts({});
    EXPECT_TRUE(Writable("crash-" + kHash));
    EXPECT_TRUE(Writable(other_.path() / ("timeout-" + kHash)));
    EXPECT_FALSE(Writable(Prefix() + "crash-" + kHash));
    fs::current_path(before);
}

} // namespace
