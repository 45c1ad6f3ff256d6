#include "support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace vpe::test {
namespace {

constexpr const char* kRootVariable = "VPE_TEST_ROOT";

void RemoveRoot();

// One folder per test run holds every temporary folder. Death-test children inherit it and may end
// without running destructors; the process that made it removes it, with whatever they left, at exit.
const std::filesystem::path& Root()
{
    // never destroyed: the removal at exit still needs it
    static const auto* root = [] {
        if (const char* inherited = std::getenv(kRootVariable); inherited && *inherited) {
            return new std::filesystem::path(inherited);
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "vpe-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            throw std::runtime_error("mkdtemp failed");
        }
        ::setenv(kRootVariable, pattern.c_str(), 1);
        std::atexit(RemoveRoot);
        return new std::filesystem::path(pattern);
    }();
    return *root;
}

void RemoveRoot()
{
    std::error_code ec;
    std::filesystem::remove_all(Root(), ec);
}

} // namespace

TempFolder::TempFolder()
{
    std::string pattern = (Root() / "folder-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempFolder::Write(const std::filesystem::path& a_relative,
                                        std::string_view a_content) const
{
    const auto target = path_ / a_relative;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(a_content.data(), static_cast<std::streamsize>(a_content.size()));
    return target;
}

std::string ReadFile(const std::filesystem::path& a_path)
{
    std::ifstream in(a_path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace vpe::test
