/*
 * Answers the program's OS-service calls from one process-wide TestHost: VPE_GetHostServices
 * exports the address of that object's table, and the table's lambdas read and update the same
 * object. ScopedHost resets the state at both ends of a scope. The reset assigns into the existing
 * object, so a table pointer handed out earlier stays valid.
 */
#include "TestHost.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vpe::test {
namespace {

// The table answers from the host state; the strings must outlive the call.
std::string g_workingDirectory;
std::string g_documentsFolder;

VPE_HostServices DefaultTable()
{
    VPE_HostServices table{};
    table.version = 1;
    table.moduleBase = [] { return Host().moduleBase; };
    table.workingDirectory = []() -> const char* {
        // The next call reassigns this buffer, so a caller must not keep the pointer across calls.
        g_workingDirectory = Host().workingDirectory.string();
        return g_workingDirectory.c_str();
    };
    table.documentsFolder = []() -> const char* {
        g_documentsFolder = Host().documentsFolder.string();
        return g_documentsFolder.c_str();
    };
    table.messageBox = [](const char* a_text, const char* a_caption) {
        std::string line = std::string(a_caption) + ": " + a_text;
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
        Host().messageBoxes.push_back(std::move(line));
    };
    table.keyState = [](int a_key) { return static_cast<std::int16_t>(a_key == 0x41 ? 0x8000 : 0); };
    table.failCall = [](const char* a_name) {
        auto& host = Host();
        if (std::strcmp(a_name, "VirtualProtect") != 0) {
            // With {2} stored for a name, its first call passes and its second fails.
            // VirtualProtect is counted apart, below.
            const unsigned call = ++host.namedCalls[a_name];
            const auto fails = host.failNamedCalls.find(std::string_view(a_name));
            return fails != host.failNamedCalls.end() &&
                   (fails->second.empty() || fails->second.contains(call));
        }
        ++host.virtualProtectCalls;
        return host.failEveryVirtualProtect ||
               host.failVirtualProtectCalls.contains(host.virtualProtectCalls);
    };
    table.wallClockMillis = nullptr; // the real clock unless a test fixes one
    table.exitProcess = [](unsigned a_code) {
        // The error code keeps a failed removal from throwing. std::exit does not destroy local
        // objects, so a test's TempFolder cannot clean up here.
        std::error_code ec;
        for (const auto& folder : Host().removeOnExit) {
            std::filesystem::remove_all(folder, ec);
        }
        std::fflush(stderr);
        std::exit(static_cast<int>(a_code));
    };
    return table;
}

void Reset(TestHost& a_host)
{
    a_host = TestHost{};
    // A fresh TestHost has a zeroed table, so it is filled again.
    a_host.table = DefaultTable();
}

} // namespace

TestHost& Host()
{
    static TestHost host = [] {
        TestHost initial;
        initial.table = DefaultTable();
        return initial;
    }();
    return host;
}

ScopedHost::ScopedHost()
{
    Reset(Host());
}

ScopedHost::~ScopedHost()
{
    Reset(Host());
}

} // namespace vpe::test

extern "C" __attribute__((visibility("default"))) const VPE_HostServices* VPE_GetHostServices()
{
    return &vpe::test::Host().table;
}
