#pragma once

// The running game's state that its host services and loader answer from.

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Loader.h"
#include "OS/HostServices.h"
#include "sim/Game.h"

// The game process's export; defined in HostServices.cpp.
extern "C" __attribute__((visibility("default"))) const VPE_HostServices* VPE_GetHostServices();

namespace sim {

struct Game::Impl
{
    explicit Impl(const GameOptions& a_options) : options(a_options), loader(a_options) {}

    const GameOptions& options;
    std::string folderText;    // what the working-directory service hands out
    std::string documentsText; // what the Documents service hands out

    mutable std::mutex boxLock;
    std::vector<MessageBoxRecord> boxes;
    std::function<void(unsigned)> exitHandler;
    // VirtualProtect calls since the game started, from every caller in the process
    std::atomic<unsigned> virtualProtectCalls{0};
    // other named OS calls since the game started
    std::mutex namedCallLock;
    std::map<std::string, unsigned, std::less<>> namedCalls;
    bool pluginsLoaded{false};

    detail::Loader loader;
};

namespace detail {
// The running game's state, or null.
Game::Impl* CurrentGameImpl() noexcept;
} // namespace detail

} // namespace sim
