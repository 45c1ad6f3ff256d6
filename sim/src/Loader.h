#pragma once

// The simulated script loader: reads each plugin library's version record from its file, checks it
// as the loader of game 1.14.70 does, loads the accepted plugins, hands them the load interface and
// sends its messages.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "SFSE/Interfaces.h"
#include "sim/Game.h"

namespace sim::detail {

// The SFSEPlugin_Version record a library exports, read from the file without loading it (the
// dynamic symbol table gives its place); otherwise the loader's reason.
std::variant<SFSE::PluginVersionData, std::string> ReadVersionRecord(const std::filesystem::path& a_library);

// What the loader knows of itself and the game when it checks a record.
struct LoaderFacts
{
    std::uint32_t sfseVersion;
    std::uint32_t runtimeVersion;
    bool databaseExists; // Data/SFSE/Plugins/versionlib-<runtime>.bin
};

// Nothing when the loader accepts the record, else the reason it refuses it.
std::optional<std::string_view> CheckVersionRecord(const SFSE::PluginVersionData& a_record,
                                                   const LoaderFacts& a_facts);

class Loader
{
public:
    explicit Loader(const GameOptions& a_options);
    ~Loader();
    Loader(const Loader&) = delete;
    Loader& operator=(const Loader&) = delete;

    // Reads, checks and loads every Data/SFSE/Plugins/*.so in name order; once per game.
    void LoadPlugins(const std::filesystem::path& a_pluginsFolder);
    // A message from the loader ("SFSE") to every listener of that sender.
    void SendLoaderMessage(std::uint32_t a_type, void* a_data = nullptr, std::uint32_t a_length = 0);

    const std::vector<PluginReport>& Reports() const noexcept { return reports_; }

    struct Tables;
    struct Plugin;
    struct Listener;
    struct Pool;

    // The interface functions plugins call, answered for the running game.
    void* QueryInterface(std::uint32_t a_id) const;
    SFSE::PluginHandle LoadingHandle() const noexcept { return loading_; }
    const SFSE::PluginInfo* PluginInfo(const char* a_name) const;
    bool RegisterListener(SFSE::PluginHandle a_listener, const char* a_sender,
                          SFSE::MessagingCallback a_callback);
    bool Dispatch(SFSE::PluginHandle a_sender, std::uint32_t a_type, void* a_data, std::uint32_t a_length,
                  const char* a_receiver);
    void* Allocate(SFSE::PluginHandle a_plugin, std::size_t a_size, bool a_branchPool);

private:
    // A plugin whose handle is in use: loading or loaded.
    const Plugin* Active(SFSE::PluginHandle a_handle) const;
    bool IsKnownSender(std::string_view a_name) const;
    // Returns the number of listeners that received the message.
    std::size_t Deliver(std::string_view a_sender, const char* a_senderText, std::uint32_t a_type,
                        void* a_data, std::uint32_t a_length, const char* a_receiver);

    const GameOptions& options_;
    Tables* tables_; // kept for the process: plugins hold pointers into it
    std::vector<Plugin> plugins_;
    std::vector<PluginReport> reports_;
    SFSE::PluginHandle loading_{SFSE::kInvalidPluginHandle};
    bool started_{false};
    bool loadsDone_{false};

    mutable std::mutex lock_; // listeners and pools
    std::vector<Listener> listeners_;
    std::vector<Pool> pools_;
};

} // namespace sim::detail
