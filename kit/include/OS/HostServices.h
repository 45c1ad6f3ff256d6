#pragma once

// What only the game process knows about itself. On Windows these come from the operating system;
// the simulated game exports this table from its own executable, and the OS layer finds it by name.

#include <cstdint>

extern "C" {

struct VPE_HostServices
{
    std::uint32_t version; // 1

    // base address of the game's executable module; 0 when it cannot be acquired
    std::uintptr_t (*moduleBase)();
    // folder the game runs in; relative paths resolve against it
    const char* (*workingDirectory)();
    // the user's Documents folder; null or "" when unknown
    const char* (*documentsFolder)();
    // shows a modal message box with an OK button and returns when it is closed
    void (*messageBox)(const char* text, const char* caption);
    // Windows GetKeyState semantics: high bit set while the virtual key is down
    std::int16_t (*keyState)(int virtualKey);
    // fault injection: true makes the named OS call fail ("VirtualProtect", "OpenTextFile",
    // "WriteTextFile", "CloseTextFile"); may be null
    bool (*failCall)(const char* name);
    // milliseconds since the Unix epoch of the game's wall clock; null uses the real clock
    std::int64_t (*wallClockMillis)();
    // called instead of the process exit, so the host can report it; must not return
    void (*exitProcess)(unsigned code);
};

// Exported by the game process (the simulator); looked up with dlsym.
using VPE_GetHostServicesFn = const VPE_HostServices* (*)();
}

inline constexpr const char* VPE_HostServicesSymbol = "VPE_GetHostServices";
