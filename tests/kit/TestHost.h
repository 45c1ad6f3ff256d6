#pragma once

// The host services the kit's tests export in place of the game process, so that a test can set the
// module base and the game folder, make VirtualProtect fail and see message boxes.

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "OS/HostServices.h"

namespace vpe::test {

struct TestHost
{
    std::uintptr_t moduleBase{0};
    std::filesystem::path workingDirectory; // empty: the current directory
    std::filesystem::path documentsFolder;
    // VirtualProtect calls, counted from 1 since the last reset, that fail
    std::set<unsigned> failVirtualProtectCalls;
    bool failEveryVirtualProtect{false};
    unsigned virtualProtectCalls{0};
    // Other OS calls by name ("WriteTextFile", ...): the calls, counted from 1 per name since the
    // last reset, that fail; an empty set fails every call of that name.
    std::map<std::string, std::set<unsigned>, std::less<>> failNamedCalls;
    std::map<std::string, unsigned, std::less<>> namedCalls;
    std::vector<std::string> messageBoxes; // "caption: text", also printed to stderr
    // Folders removed when the kit ends the process (a death test's child leaves no files behind).
    std::vector<std::filesystem::path> removeOnExit;

    // The exported table; a test may null an entry to reach the OS layer's default.
    VPE_HostServices table{};
};

TestHost& Host();

// Restores the host's defaults for the scope and again at its end.
class ScopedHost
{
public:
    ScopedHost();
    ~ScopedHost();
    ScopedHost(const ScopedHost&) = delete;
    ScopedHost& operator=(const ScopedHost&) = delete;

    TestHost* operator->() const { return &Host(); }
};

} // namespace vpe::test
