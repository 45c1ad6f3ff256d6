#pragma once

// The one seam through which the kit and the plugin reach the operating system. Every call is
// shaped like the Windows call it stands for, so a Windows backend can sit beside the POSIX one.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace OS {

// Page protection values, numbered as Windows numbers them.
enum Protection : std::uint32_t
{
    kNoAccess = 0x01,
    kReadOnly = 0x02,
    kReadWrite = 0x04,
    kExecute = 0x10,
    kExecuteRead = 0x20,
    kExecuteReadWrite = 0x40,
};

// GetModuleHandle(nullptr): base of the game executable, 0 when it cannot be acquired.
std::uintptr_t GetModuleHandle();

// VirtualProtect: sets the protection of every page touching [address, address + size) and reports
// the protection the first page had before. False (and *oldProtect untouched) on failure.
bool VirtualProtect(void* address, std::size_t size, std::uint32_t newProtect, std::uint32_t* oldProtect);

// Protection of the page holding address, or kNoAccess when it is not mapped.
std::uint32_t QueryProtection(const void* address);

// True when the first and the last byte of [address, address + size) can be read.
bool IsReadable(std::uintptr_t address, std::size_t size);

// VirtualAlloc of read+write+execute memory within +-2 GiB of nearAddress; null when none is free.
void* VirtualAllocNear(std::uintptr_t nearAddress, std::size_t size);

// Maps a Windows-style path text ("\" separators, relative to the game folder) to a host path.
std::filesystem::path NativePath(std::string_view windowsPath);

enum class FileKind
{
    kNotFound, // file not found, path not found, bad network path, invalid name
    kRegular,
    kDirectory,
    kOther, // a device, socket or similar
    kError, // the status query failed for another reason (access refused, ...)
};

// Status of the path, following links.
FileKind GetFileKind(std::string_view windowsPath);

// True when the file (a host path) is a module the process has loaded. Windows refuses to open a
// loaded module for writing; rewriting one here would change the code the process runs.
bool IsLoadedModule(const std::filesystem::path& path);

// A text file written line by line as the game build's text-mode std::ofstream writes it: every
// "\n" (the one ending each line, and any inside a line) is written as CR LF. The file is opened
// for appending: an existing file is extended, a missing one created; a missing folder is not.
// The host can make each step fail by name: "OpenTextFile", "WriteTextFile", "CloseTextFile".
class TextFile
{
public:
    // Opens windowsPath (see NativePath); IsOpen() tells whether that worked.
    // Destroying it closes the file without reporting.
    explicit TextFile(std::string_view windowsPath);
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    bool IsOpen() const;

    // Writes the line and its line end. Once a write has failed, or when the file is not open,
    // writes nothing; lines written before stay. Lines are gathered and written in blocks of
    // kBlockSize bytes or more.
    void WriteLine(std::string_view line);

    // Flushes and closes. True only when the file was open and every write and the close worked.
    bool Close();

    static constexpr std::size_t kBlockSize = 64 * 1024;

private:
    void Flush();
    // Leaves the block buffer's storage to the next file opened on this thread.
    void KeepBlock();

    std::intptr_t handle_{-1}; // the backend's handle of the open file, -1 when not open
    bool failed_{false};       // a write failed: nothing more is written
    std::string block_;        // lines not yet written, line ends included
};

// GetPrivateProfileStringA: value of key in section of the INI file, or defaultValue. The value is
// cut to bufferSize - 1 characters, as the fixed buffer of the Windows call cuts it.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t bufferSize,
                                    std::string_view windowsPath);

// WritePrivateProfileStringA: sets key in section, creating the file, section or key as needed.
bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               std::string_view windowsPath);

// GetKeyState: high bit set while the virtual key is down.
std::int16_t GetKeyState(int virtualKey);

// MessageBoxA with no owner window and a single OK button; returns when it is closed.
void MessageBox(std::string_view text, std::string_view caption);

// ExitProcess.
[[noreturn]] void ExitProcess(unsigned code);

// SHGetKnownFolderPath(FOLDERID_Documents); empty when unknown.
std::filesystem::path GetDocumentsFolder();

// OutputDebugStringA.
void OutputDebugString(std::string_view text);

// The game's wall clock, and the steady clock in nanoseconds.
std::chrono::system_clock::time_point WallClockNow();
std::int64_t SteadyClockNanos();

// localtime_s.
std::tm LocalTime(std::time_t time);

} // namespace OS
