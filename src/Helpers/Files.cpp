#include "Helpers/Files.h"

#include "OS/OS.h"

namespace {

// The Windows profile-string call reads the path from a zero-filled 255-byte buffer.
constexpr std::size_t kIniPathBuffer = 255;
constexpr std::size_t kIniValueBuffer = 10000;

bool FolderIsReachable(const std::string& a_folder)
{
    const auto kind = OS::GetFileKind(a_folder);
    return kind != OS::FileKind::kNotFound && kind != OS::FileKind::kError;
}

} // namespace

bool FileExistsInFolder(std::string a_folder, std::string a_file)
{
    if (a_folder.empty() || a_file.empty() || !FolderIsReachable(a_folder)) {
        return false;
    }
    return OS::GetFileKind(a_folder + a_file) == OS::FileKind::kRegular;
}

bool IniFileExists(std::string a_folder, std::string a_name)
{
    if (a_folder.empty() || a_name.empty() || !FolderIsReachable(a_folder)) {
        return false;
    }
    const auto kind = OS::GetFileKind(a_folder + a_name + ".ini");
    return kind != OS::FileKind::kNotFound && kind != OS::FileKind::kError;
}

std::string ReadIniValue(std::string a_folder, std::string a_base, std::string a_section, std::string a_key)
{
    if (a_folder.empty() || a_base.empty() || a_section.empty() || a_key.empty()) {
        return {};
    }
    const std::string path = a_folder + a_base + ".ini";
    if (path.size() >= kIniPathBuffer) {
        return {};
    }
    const auto kind = OS::GetFileKind(path);
    if (kind == OS::FileKind::kNotFound || kind == OS::FileKind::kError) {
        return {};
    }
    return OS::GetPrivateProfileString(a_section, a_key, "", kIniValueBuffer, path);
}
