#include "Helpers/Files.h"

#include <string_view>

#include "OS/OS.h"

namespace {

// The Windows profile-string call reads the path from a zero-filled 255-byte buffer.
constexpr std::size_t kIniPathBuffer = 255;
constexpr std::size_t kIniValueBuffer = 10000;

// No valid value equals it: values never hold a line feed.
constexpr std::string_view kUnreadable = "\n";

bool HoldsLineBreakOrNul(std::string_view a_text)
{
    return a_text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool IsBlankOrTab(char a_c)
{
    return a_c == ' ' || a_c == '\t';
}

// The profile reader trims the value's blanks and tabs and strips one pair of matching quotes.
bool ReadsBackAsWritten(std::string_view a_value)
{
    if (a_value.empty()) {
        return true;
    }
    if (IsBlankOrTab(a_value.front()) || IsBlankOrTab(a_value.back())) {
        return false;
    }
    const bool quoted = a_value.size() >= 2 && (a_value.front() == '"' || a_value.front() == '\'') &&
                        a_value.back() == a_value.front();
    return !quoted;
}

// False when the INI write would write something the caller did not ask for, or something the
// profile reader never gives back as written; such a write is not made.
bool IsWritableEntry(std::string_view a_section, std::string_view a_key, std::string_view a_value)
{
    if (HoldsLineBreakOrNul(a_section) || HoldsLineBreakOrNul(a_key) || HoldsLineBreakOrNul(a_value)) {
        return false;
    }
    // a key starting with ';' is a comment; one starting with a blank or tab is read trimmed
    const char first = a_key.front();
    return a_key.find('=') == std::string_view::npos && first != '[' && first != ';' &&
           !IsBlankOrTab(first) && a_section.find(']') == std::string_view::npos &&
           ReadsBackAsWritten(a_value);
}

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

bool WriteIniValue(std::string a_folder, std::string a_base, std::string a_section, std::string a_key,
                   std::string a_value)
{
    if (a_folder.empty() || a_base.empty() || a_section.empty() || a_key.empty()) {
        return false;
    }
    const std::string path = a_folder + a_base + ".ini";
    if (path.size() >= kIniPathBuffer || a_value.size() >= kIniValueBuffer ||
        !IsWritableEntry(a_section, a_key, a_value)) {
        return false;
    }
    // the write's own answer is not needed: the file and the read-back tell
    OS::WritePrivateProfileString(a_section, a_key, a_value, path);
    const auto kind = OS::GetFileKind(path);
    if (kind == OS::FileKind::kNotFound || kind == OS::FileKind::kError) {
        return false;
    }
    return OS::GetPrivateProfileString(a_section, a_key, kUnreadable, kIniValueBuffer, path) == a_value;
}
