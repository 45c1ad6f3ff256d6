// The host's files stand in layers: the step reader, the verb row type and the running game at the
// bottom, the areas' verbs above them, the verb table and the session on top. No file below the top
// includes the verb table or the session.

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(HostLayers, OnlyTheTopIncludesTheVerbTableOrTheSession)
{
    const std::set<std::string> top = {"Verbs.cpp", "Verbs.h",  "Session.cpp",
                                       "Session.h", "main.cpp", "DocsMain.cpp"};
    const std::regex include(R"re(#\s*include\s*"(Verbs|Session)\.h")re");
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VPE_HOST_SOURCE_DIR)) {
        const auto name = entry.path().filename().string();
        const auto extension = entry.path().extension();
        if ((extension != ".cpp" && extension != ".h") || top.contains(name)) {
            continue;
        }
        ++files;
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        std::smatch found;
        const std::string source = text.str();
        EXPECT_FALSE(std::regex_search(source, found, include))
            << name << " includes " << found.str() << ": only the verb table and the session stand on top";
    }
    EXPECT_GT(files, 20u) << "the host's sources are not where the test looks: " << VPE_HOST_SOURCE_DIR;
}

} // namespace
