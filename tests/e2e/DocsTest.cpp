// The mod authors' pages and files hold what the host does: the sample INI is the one it lays out, the
// compiled scripts a script importing the plugin's needs are laid out beside it, and the quick start's
// scenario runs and prints the result the page shows.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SimRunner.h"
#include "support/TempFolder.h"

namespace {

using vpe::test::RunSim;
using vpe::test::TempFolder;

std::string ReadText(const std::filesystem::path& a_path)
{
    std::ifstream in(a_path, std::ios::binary);
    EXPECT_TRUE(in) << a_path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of the page's first fenced block of that kind ("```vpe").
std::vector<std::string> FencedBlock(const std::string& a_page, const std::string& a_kind)
{
    std::istringstream lines(a_page);
    std::vector<std::string> block;
    bool inside = false;
    for (std::string line; std::getline(lines, line);) {
        if (!inside && line == "```" + a_kind) {
            inside = true;
        } else if (inside && line == "```") {
            return block;
        } else if (inside) {
            block.push_back(line);
        }
    }
    ADD_FAILURE() << "no ```" << a_kind << " block";
    return {};
}

TEST(Docs, TheSampleIniIsTheOneTheHostLaysOut)
{
    TempFolder folder;
    const auto run = RunSim("start\n", {"--folder", folder.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(ReadText(folder.path() / "Data" / "SFSE" / "Plugins" / "VelmirantePapyrusExtender.ini"),
              ReadText(VPE_DOCS_FOLDER "/VelmirantePapyrusExtender.ini"));
    EXPECT_TRUE(
        run.Has("[HandleOnPostDataLoad] settings   --->   INI detected | bLogging [1] | bDebugLogging [0]"))
        << run.out;
}

TEST(Docs, TheObjectTypeScriptsAreLaidOutBesideThePluginsScript)
{
    TempFolder folder;
    const auto run = RunSim("start\n", {"--folder", folder.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    for (const char* name : {"VelmirantePapyrusExtender.pex", "ArmorAddon.pex", "Biome.pex"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadText(folder.path() / "Data" / "Scripts" / name),
                  ReadText(std::filesystem::path(VPE_SCRIPT_FOLDER) / name));
    }
}

TEST(Docs, TheQuickStartScenarioPrintsWhatThePageShows)
{
    const std::string page = ReadText(VPE_DOCS_FOLDER "/quick-start.md");
    std::string scenario;
    for (const auto& line : FencedBlock(page, "vpe")) {
        scenario += line + "\n";
    }
    const auto run = RunSim(scenario);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const auto shown = FencedBlock(page, "text");
    ASSERT_FALSE(shown.empty());
    for (const auto& line : shown) {
        EXPECT_TRUE(run.Has(line + "\n")) << line << "\n" << run.out;
    }
}

} // namespace
