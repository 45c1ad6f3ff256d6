#pragma once

// The simulated game process: its game folder, module image, heap, loader and script machine.
// One Game runs at a time in a process; the module image and heap are the process's and outlive it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SFSE/Interfaces.h"

namespace sim {

// Switches that make the game or the loader fail the way the real ones can.
struct Faults
{
    bool noModuleHandle{false};        // the module-handle query answers null
    bool nullLoadInterface{false};     // the loader passes a null load interface
    bool refuseListener{false};        // RegisterListener answers false
    bool noBranchPool{false};          // AllocateFromBranchPool answers null
    bool noTrampolineInterface{false}; // QueryInterface(kTrampoline) answers null
    // Interface versions the loader reports (the kit refuses newer ones).
    std::uint32_t messagingVersion{SFSE::MessagingInterfaceData::kVersion};
    std::uint32_t trampolineVersion{SFSE::TrampolineInterfaceData::kVersion};
    std::uint32_t menuVersion{SFSE::MenuInterfaceData::kVersion};
    std::uint32_t taskVersion{SFSE::TaskInterfaceData::kVersion};
    // VirtualProtect calls (counted from 1 across the process) that fail; empty = none.
    std::set<unsigned> failVirtualProtectCalls;
    bool failEveryVirtualProtect{false};
    // Text-file steps of the OS layer by name ("OpenTextFile", "WriteTextFile", "CloseTextFile"):
    // the calls, counted from 1 per name since the game started, that fail; an empty set fails
    // every call of that name.
    std::map<std::string, std::set<unsigned>, std::less<>> failTextFileCalls;
    // Script machine: object types (class names) and natives (function names) it refuses.
    std::set<std::string> refuseObjectTypes;
    std::set<std::string> refuseNatives;
    bool noScriptMachine{false};   // the owner's machine pointer is null at script start-up
    bool gameHeapExhausted{false}; // the game heap answers null
    // The game heap answers null from script start-up on, once the script machine exists.
    bool gameHeapExhaustedAtScripts{false};
};

struct GameOptions
{
    // The game folder (working directory); created and laid out when missing.
    std::filesystem::path folder;
    // Plugin libraries to place in Data/SFSE/Plugins.
    std::vector<std::filesystem::path> plugins;
    // Content of Data/SFSE/Plugins/VelmirantePapyrusExtender.ini; nothing = no file.
    std::optional<std::string> pluginIni;
    // A plugin INI already in the folder stays as it is (pluginIni is then written only when there is none,
    // and no file is removed).
    bool keepPluginIni{false};
    // Write Data/Scripts/VelmirantePapyrusExtender.pex (or a folder of that name).
    bool writeScriptFile{true};
    bool scriptFileAsFolder{false};
    // The compiled script laid in as that file; empty: a placeholder that the script machine cannot
    // read, so it checks no bind against it.
    std::filesystem::path compiledScript;
    // Further compiled scripts laid out in Data/Scripts under their own file names, beside the plugin's
    // (the scripts of the object types it registers).
    std::vector<std::filesystem::path> otherScripts;
    // Write the address-library database for the image.
    bool writeDatabase{true};
    std::uint32_t databaseVersion{SFSE::kRuntime_1_14_70};
    // Versions the loader reports.
    std::uint32_t sfseVersion{SFSE::PackVersion(0, 2, 15, 0)}; // the loader of game 1.14.70
    std::uint32_t runtimeVersion{SFSE::kRuntime_1_14_70};
    // The string pool ignores letter case as the game's does: a text pooled in one spelling comes back in
    // that spelling whatever spelling is asked for. Off, it keeps every spelling apart.
    bool poolIgnoresCase{false};
    // Fixed wall clock in milliseconds since the epoch; nothing = the real clock.
    std::optional<std::int64_t> wallClockMillis;
    Faults faults;
};

// What the loader decided about one plugin library.
struct PluginReport
{
    std::filesystem::path path;
    std::string name;   // from the version record, "" when unreadable
    bool loaded{false}; // accepted, and its SFSEPlugin_Load (when it has one) answered true
    std::string reason; // why it was not loaded, "" when loaded
};

struct MessageBoxRecord
{
    std::string text;
    std::string caption;
};

// A native function bound to the machine, as the machine recorded it.
struct BoundNative
{
    std::string className;
    std::string functionName;
    std::string returnType;              // "Int", "Form[]", ...
    std::vector<std::string> paramTypes; // in order
    bool isStatic{false};
    bool isNative{false};
    bool callableFromTasklets{false};
};

class ScriptMachine;

class Game
{
public:
    explicit Game(GameOptions a_options);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The running game, or null.
    static Game* Current() noexcept;

    const GameOptions& Options() const noexcept { return options_; }
    const std::filesystem::path& Folder() const noexcept { return options_.folder; }
    std::filesystem::path DocumentsFolder() const;
    std::filesystem::path PluginsFolder() const; // Data/SFSE/Plugins
    // The log file a plugin of that name writes.
    std::filesystem::path LogFile(const std::string& a_pluginName) const;

    // Loader start-up: read every plugin's record, load the accepted ones, call SFSEPlugin_Load,
    // then send the post-load and post-post-load messages.
    void LoadPlugins();
    // The game starts its script machine: runs the start-up function through its call site.
    void StartScripts();
    // The game has loaded its data: post-data-load, then post-post-data-load.
    void LoadData();

    const std::vector<PluginReport>& Plugins() const noexcept;
    // The message boxes shown, the first kRecordedCalls (sim/CallRecords.h).
    const std::vector<MessageBoxRecord>& MessageBoxes() const noexcept;
    ScriptMachine& Machine() noexcept;

    // Called when a plugin ends the process; the default exits. Hosts and tests may report first.
    void SetExitHandler(std::function<void(unsigned)> a_handler);

    // From now on the game heap answers null (true), or serves again (false); a new game serves.
    void SetHeapExhausted(bool a_exhausted);

    struct Impl;

private:
    GameOptions options_;
    std::unique_ptr<Impl> impl_;
};

} // namespace sim
