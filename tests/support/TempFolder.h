#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vpe::test {

// A fresh folder under the system's temporary folder, removed with everything in it at scope end.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const noexcept { return path_; }
    // Writes a file (relative to the folder), creating its parent folders; returns its path.
    std::filesystem::path Write(const std::filesystem::path& a_relative, std::string_view a_content) const;

private:
    std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& a_path);

} // namespace vpe::test
