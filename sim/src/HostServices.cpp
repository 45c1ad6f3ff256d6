// What the simulated game process tells the OS layer of the plugin (and of the kit linked into the
// process): the table the OS layer finds by name in the executable.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "GameImpl.h"
#include "Input.h"
#include "ModuleImage.h"
#include "sim/CallRecords.h"

namespace sim {
namespace {

std::uintptr_t ModuleBase()
{
    const auto* game = detail::CurrentGameImpl();
    // The fault makes the module look absent by answering 0; with no game running the real base is
    // still given.
    if (game && game->options.faults.noModuleHandle) {
        return 0;
    }
    return ModuleImage::Get().Base();
}

const char* WorkingDirectory()
{
    const auto* game = detail::CurrentGameImpl();
    // Points into the running game's state, so the text is valid only while that game lives;
    // without a game it is empty, not null.
    return game ? game->folderText.c_str() : "";
}

const char* DocumentsFolder()
{
    const auto* game = detail::CurrentGameImpl();
    return game ? game->documentsText.c_str() : "";
}

void ShowMessageBox(const char* a_text, const char* a_caption)
{
    const char* text = a_text ? a_text : "";
    const char* caption = a_caption ? a_caption : "";
    // The box is recorded only while a game runs, but the text goes to stderr either way.
    if (auto* game = detail::CurrentGameImpl()) {
        std::lock_guard lock(game->boxLock);
        RecordCall(game->boxes, {text, caption});
    }
    std::fprintf(stderr, "[message box] %s: %s\n", caption, text);
    std::fflush(stderr);
}

std::int16_t KeyState(int a_virtualKey)
{
    return detail::InputKeyState(a_virtualKey);
}

// Counts the named call and answers whether it is to fail. Without a game or a name nothing fails
// and nothing is counted.
bool FailCall(const char* a_name)
{
    auto* game = detail::CurrentGameImpl();
    if (!game || !a_name) {
        return false;
    }
    if (std::strcmp(a_name, "VirtualProtect") != 0) {
        const auto& failing = game->options.faults.failTextFileCalls;
        if (failing.empty()) {
            return false;
        }
        // Names not listed here are not counted at all, unlike VirtualProtect, whose calls are
        // numbered even when no fault is set.
        const auto fails = failing.find(std::string_view(a_name));
        if (fails == failing.end()) {
            return false;
        }
        std::lock_guard lock(game->namedCallLock);
        // Numbers start at 1: a set holding 2 fails only the second call of that name, and an
        // empty set fails every one.
        const unsigned call = ++game->namedCalls[a_name];
        return fails->second.empty() || fails->second.contains(call);
    }
    const unsigned call = ++game->virtualProtectCalls;
    const auto& faults = game->options.faults;
    return faults.failEveryVirtualProtect || faults.failVirtualProtectCalls.contains(call);
}

std::int64_t WallClockMillis()
{
    if (const auto* game = detail::CurrentGameImpl(); game && game->options.wallClockMillis) {
        return *game->options.wallClockMillis;
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

[[noreturn]] void ExitProcess(unsigned a_code)
{
    // The handler runs first and may leave by throwing; if it returns, the process still exits
    // with the code.
    if (auto* game = detail::CurrentGameImpl(); game && game->exitHandler) {
        game->exitHandler(a_code);
    }
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(static_cast<int>(a_code));
}

// Entries go by position. WorkingDirectory and DocumentsFolder have the same signature, so
// swapping them would compile and hand out the wrong folder.
const VPE_HostServices kServices{
    1,         &ModuleBase, &WorkingDirectory, &DocumentsFolder, &ShowMessageBox,
    &KeyState, &FailCall,   &WallClockMillis,  &ExitProcess,
};

} // namespace
} // namespace sim

extern "C" __attribute__((visibility("default"))) const VPE_HostServices* VPE_GetHostServices()
{
    return &sim::kServices;
}
