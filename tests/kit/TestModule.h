#pragma once

// A game module for the kit's call tests: a database at the game folder whose IDs sit at the addresses
// of this process's own functions and globals once the module base is kTestBase.

#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "DatabaseBytes.h"
#include "REL/Function.h"
#include "TestHost.h"
#include "support/TempFolder.h"

namespace vpe::test {

inline constexpr std::uintptr_t kTestBase = 0x10000;

inline int AddNumbers(int a_first, int a_second)
{
    return a_first + a_second;
}

// printf into Formatted(); returns the length.
inline char g_formatted[64];
inline int FormatText(const char* a_format, ...)
{
    va_list args;
    va_start(args, a_format);
    const int length = std::vsnprintf(g_formatted, sizeof(g_formatted), a_format, args);
    va_end(args);
    return length;
}

inline int g_counter = 0;

inline constexpr REL::FunctionID<int(int, int)> kAdd{10};
inline constexpr REL::FunctionID<int(const char* format, ...)> kFormat{11};
inline constexpr REL::DataID<int> kCounter{12};
// IDs at fixed offsets, for the cache.
inline constexpr std::uint64_t kFirstListID = 20;

// Writes the database, sets the game folder and the module base for the scope.
class TestModule
{
public:
    TestModule()
    {
        host_->workingDirectory = folder_.path();
        host_->removeOnExit.push_back(folder_.path());
        const auto offset = [](const void* a_address) {
            return reinterpret_cast<std::uintptr_t>(a_address) - kTestBase;
        };
        Bytes file = Header(7);
        file.entry(kAdd.id(), offset(reinterpret_cast<const void*>(&AddNumbers)))
            .entry(kFormat.id(), offset(reinterpret_cast<const void*>(&FormatText)))
            .entry(kCounter.id(), offset(&g_counter));
        for (std::uint64_t i = 0; i < 4; ++i) {
            file.entry(kFirstListID + i, 0x100 * (i + 1));
        }
        folder_.Write("Data/SFSE/Plugins/versionlib-1-14-70-0.bin", file.str());
        host_->moduleBase = kTestBase;
    }

    ScopedHost host_;
    TempFolder folder_;
};

} // namespace vpe::test
