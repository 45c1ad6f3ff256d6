#pragma once

// State written once at load and read afterwards, and the process-wide objects of the plugin.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

#include "REL/Version.h"

inline constexpr std::string_view kPluginName = "Velmirante Papyrus Rerezozu - SFSE Plugin by Quirnoveth";
inline constexpr std::string_view kPluginAuthor = "Quirnoveth";
inline constexpr std::string_view kPluginVersionText = "3.2";
inline constexpr std::string_view kScriptClass = "VelmirantePapyrusExtender";

// "<name> v3.2": the caption of the plugin's message boxes and its banner line.
std::string_view GetTitleText();

// Base address of the game executable.
inline std::uintptr_t GameModuleHandle{0};
// The loader's and the game's versions.
inline REL::Version SFSEVersion;
inline REL::Version StarfieldVersion;
// Steady-clock time of the last input event in nanoseconds; the load time until input arrives.
inline std::atomic<std::int64_t> LastInputEventTime{0};

// Code bytes a patch replaced, kept until they are restored.
struct SavedCodeBytesRecord
{
    std::uintptr_t address;
    std::vector<std::uint8_t> bytes;
};
inline std::recursive_timed_mutex SavedCodeBytesMutex;
inline std::vector<SavedCodeBytesRecord> SavedCodeBytes;

// Shows a message box with the title text as caption; ends the process (code 0) after it when asked.
void ShowErrorMessageBox(std::string_view a_text, bool a_exitAfter);
