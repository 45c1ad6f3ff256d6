/*
 * Runs one simulated game at a time in the process: the constructor makes the folder absolute,
 * builds the state, claims the process, lays the folder out on disk and resets the simulated
 * parts. Two process-wide pointers carry the claim, one to the Game and one to its Impl, and the
 * host services answer through the second. LoadPlugins later loads from the folder laid out here,
 * and LoadData sends the messages that follow the game's data. The destructor gives the claim up,
 * so games can follow one another but not overlap.
 */
#include "sim/Game.h"
#include "sim/Console.h"
#include "sim/DataHandler.h"
#include "sim/MenuSounds.h"
#include "sim/Menus.h"
#include "sim/PhotoMode.h"
#include "sim/Settings.h"
#include "sim/Switches.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

#include "GameImpl.h"
#include "Input.h"
#include "ModuleImage.h"
#include "Placers.h"
#include "ProcessLayout.h"
#include "REL/Version.h"
#include "ScriptMachineImpl.h"
#include "sim/Quests.h"
#include "sim/World.h"

namespace sim {
namespace fs = std::filesystem;

namespace {

std::atomic<Game*> g_current{nullptr};
std::atomic<Game::Impl*> g_currentImpl{nullptr};

constexpr std::string_view kModuleName = "Starfield.exe";
constexpr std::string_view kScriptFile = "VelmirantePapyrusExtender.pex";
constexpr std::string_view kIniFile = "VelmirantePapyrusExtender.ini";
// The start of a compiled script: magic, version 3.12, game id 4, compile time 0, three empty names.
constexpr unsigned char kScriptBytes[] = {0xDE, 0xC0, 0x57, 0xFA, 3, 12, 4, 0, 0, 0, 0,
                                          0,    0,    0,    0,    0, 0,  0, 0, 0, 0, 0};

[[noreturn]] void LayoutError(const fs::path& a_path, std::string_view a_what)
{
    throw std::runtime_error(fmt::format("cannot lay out the game folder: {}: {}", a_path.string(), a_what));
}

void Check(const fs::path& a_path, const std::error_code& a_error)
{
    if (a_error) {
        LayoutError(a_path, a_error.message());
    }
}

void MakeFolder(const fs::path& a_path)
{
    std::error_code ec;
    fs::create_directories(a_path, ec);
    Check(a_path, ec);
}

void Remove(const fs::path& a_path)
{
    std::error_code ec;
    // Takes a file or a whole folder; a path that does not exist is no error, so callers need not
    // look first.
    fs::remove_all(a_path, ec);
    Check(a_path, ec);
}

void WriteFile(const fs::path& a_path, std::span<const char> a_bytes)
{
    // An earlier game may have left a folder here (scriptFileAsFolder), which the stream could not
    // open as a file.
    Remove(a_path);
    std::ofstream out(a_path, std::ios::binary | std::ios::trunc);
    out.write(a_bytes.data(), static_cast<std::streamsize>(a_bytes.size()));
    out.close();
    // Tested after close, so that a failure to flush the last bytes is reported too; a failed open
    // also ends here.
    if (!out) {
        LayoutError(a_path, "cannot write the file");
    }
}

void CopyScript(const fs::path& a_source, const fs::path& a_target)
{
    std::ifstream in(a_source, std::ios::binary);
    if (!in) {
        LayoutError(a_source, "cannot open the compiled script");
    }
    // Read whole before WriteFile removes the target, so another script that already lies in the
    // scripts folder survives being copied onto itself.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    WriteFile(a_target, bytes);
}

// The game folder as the options ask for it. Entries the options do not ask for are removed, so that
// a folder used before lays out the same as a fresh one; other files stay.
void LayOut(const Game& a_game)
{
    const auto& options = a_game.Options();
    const fs::path scripts = a_game.Folder() / "Data" / "Scripts";
    const fs::path plugins = a_game.PluginsFolder();
    MakeFolder(scripts);
    MakeFolder(plugins);
    MakeFolder(a_game.DocumentsFolder());

    const fs::path script = scripts / kScriptFile;
    Remove(script);
    // The folder form wins over a compiled script, and the bare 22-byte header is written only
    // when neither is asked for.
    if (options.writeScriptFile && options.scriptFileAsFolder) {
        MakeFolder(script);
    } else if (options.writeScriptFile && !options.compiledScript.empty()) {
        CopyScript(options.compiledScript, script);
    } else if (options.writeScriptFile) {
        WriteFile(script, {reinterpret_cast<const char*>(kScriptBytes), sizeof(kScriptBytes)});
    }
    for (const auto& other : options.otherScripts) {
        CopyScript(other, scripts / other.filename());
    }

    for (const auto& source : options.plugins) {
        const fs::path target = plugins / source.filename();
        std::error_code ec;
        // A plugin that already lies in the plugins folder is its own target, and the Remove below
        // would delete it. An error here, such as a target that does not exist yet, only means
        // there is something to copy; copy_file sets ec anew.
        if (fs::equivalent(source, target, ec)) {
            continue;
        }
        // a fresh file: a library of the same name may still be mapped into this process
        Remove(target);
        fs::copy_file(source, target, ec);
        Check(source, ec);
    }

    const fs::path ini = plugins / kIniFile;
    std::error_code iniError;
    // An existing ini wins over pluginIni here; with keepPluginIni set but no file present, the
    // branches below decide as usual.
    if (options.keepPluginIni && fs::exists(ini, iniError)) {
        // the folder's own file, as its owner wrote it
    } else if (options.pluginIni) {
        WriteFile(ini, *options.pluginIni);
    } else {
        Remove(ini);
    }

    const REL::Version version = REL::Version::unpack(options.databaseVersion);
    const fs::path database = plugins / ("versionlib-" + version.string('-') + ".bin");
    // Only the file named for this version is written or removed; a database for another version
    // stays.
    if (options.writeDatabase) {
        const auto bytes = WriteDatabase(version, kModuleName, ModuleImage::Get().Mappings());
        WriteFile(database, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    } else {
        Remove(database);
    }
}

fs::path AbsoluteFolder(const fs::path& a_folder)
{
    std::error_code ec;
    fs::path folder = a_folder.empty() ? fs::current_path(ec) : fs::absolute(a_folder, ec);
    Check(a_folder, ec);
    folder = folder.lexically_normal();
    // Normalizing keeps a trailing separator, which leaves an empty file name: "/tmp/game/"
    // becomes "/tmp/game" through parent_path, while "/tmp/game" is returned as it is.
    return folder.has_filename() ? folder : folder.parent_path();
}

} // namespace

namespace detail {

Game::Impl* CurrentGameImpl() noexcept
{
    return g_currentImpl.load();
}

} // namespace detail

Game::Game(GameOptions a_options) : options_(std::move(a_options))
{
    // every executable that runs a game exports the host services; referring to them links them in
    if (!VPE_GetHostServices()) {
        detail::Fail("the game's host services are missing");
    }
    options_.folder = AbsoluteFolder(options_.folder);
    // Impl keeps a reference to options_, not a copy, so it sees the absolute folder and must not
    // outlive this Game. The two texts are stored because the host services hand out pointers into
    // them.
    impl_ = std::make_unique<Impl>(options_);
    impl_->folderText = options_.folder.string();
    impl_->documentsText = DocumentsFolder().string();

    Game* none = nullptr;
    // Only one game can swap the null for itself; the Impl is published after that, already
    // complete with its texts.
    if (!g_current.compare_exchange_strong(none, this)) {
        detail::Fail("a second game started while another one runs in the process");
    }
    g_currentImpl.store(impl_.get());
    try {
        LayOut(*this);
    } catch (...) {
        // A constructor that throws never gets its destructor run, so the claim is undone here;
        // otherwise no later game could start.
        g_currentImpl.store(nullptr);
        g_current.store(nullptr);
        throw;
    }
    ResetAll(options_);
}

Game::~Game()
{
    Game* self = this;
    // Clears the pointers only if this game holds the claim. The exchange overwrites its first
    // argument on failure, hence the local copy of this.
    if (g_current.compare_exchange_strong(self, nullptr)) {
        g_currentImpl.store(nullptr);
    }
    // The flag belongs to the process, not to the game: left set, it would refuse allocations
    // after this game has ended.
    GameHeap::SetExhausted(false);
}

Game* Game::Current() noexcept
{
    return g_current.load();
}

fs::path Game::DocumentsFolder() const
{
    return options_.folder / "Documents";
}

fs::path Game::PluginsFolder() const
{
    return options_.folder / "Data" / "SFSE" / "Plugins";
}

fs::path Game::LogFile(const std::string& a_pluginName) const
{
    return DocumentsFolder() / "My Games" / "Starfield" / "SFSE" / "Logs" / (a_pluginName + ".log");
}

void Game::LoadPlugins()
{
    if (impl_->pluginsLoaded) {
        return;
    }
    // Set before the loading starts, so a second call does nothing, even one made during the load
    // or after it threw.
    impl_->pluginsLoaded = true;
    impl_->loader.LoadPlugins(PluginsFolder());
    impl_->loader.SendLoaderMessage(SFSE::kPostLoad);
    impl_->loader.SendLoaderMessage(SFSE::kPostPostLoad);
}

void Game::StartScripts()
{
    detail::RunScriptStartup();
}

void Game::LoadData()
{
    // both carry the game's data handler
    void* handler = DataHandler::Get();
    // The message data is the handler pointer itself, and the length is that of the pointer (8
    // bytes in a 64-bit process), not of the object.
    impl_->loader.SendLoaderMessage(SFSE::kPostDataLoad, handler, sizeof(handler));
    impl_->loader.SendLoaderMessage(SFSE::kPostPostDataLoad, handler, sizeof(handler));
}

const std::vector<PluginReport>& Game::Plugins() const noexcept
{
    return impl_->loader.Reports();
}

const std::vector<MessageBoxRecord>& Game::MessageBoxes() const noexcept
{
    return impl_->boxes;
}

ScriptMachine& Game::Machine() noexcept
{
    return detail::Machine();
}

void Game::SetExitHandler(std::function<void(unsigned)> a_handler)
{
    // An empty function removes the handler, and ExitProcess then goes straight to ending the
    // process.
    impl_->exitHandler = std::move(a_handler);
}

void Game::SetHeapExhausted(bool a_exhausted)
{
    GameHeap::SetExhausted(a_exhausted);
}

} // namespace sim
