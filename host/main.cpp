// vpe-sim: starts the simulated game with the plugin, runs a scenario and prints what happened.

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Faults.h"
#include "PapyrusEventManager/NativeEventNames.h"
#include "Scenario.h"
#include "ScriptVerbs.h"
#include "Session.h"
#include "Verbs.h"

namespace {

constexpr const char* kUsage = R"(usage: vpe-sim [options] [SCENARIO]

Starts a simulated Starfield process that loads the VelmirantePapyrusExtender plugin the way the
script loader does, runs a scenario and prints the plugin's log lines, message boxes, native
results and queued script calls. Without SCENARIO it runs the built-in default scenario.

options:
  --plugin PATH     the plugin library (default: the one built beside this program)
  --folder DIR      the game folder to lay out and use; the files of its own stay, and a plugin INI
                    in it is used as it stands (default: a temporary folder, removed at exit)
  --inject FAULT    make the game or loader fail (repeatable); the same as an 'inject' step
  --ini TEXT        the plugin INI's content ("\n" starts a new line); default: logging on
  --no-ini          no plugin INI
  --quiet           no "log |" lines (the log file is still written)
  --print-default   print the default scenario and exit
  --list-natives    print the natives the script declares, with their parameters, and exit
  --list-events     print the names of the native events scripts register for, and exit
  --help [VERB]     this text, or a verb's usage, actions and options

Exit codes: 0 when every step ran, 1 when a step failed, 2 for a bad option, scenario file or line,
3 when the game process ended or aborted during the scenario. An error names the scenario and its
line: FILE:LINE: message.

A scenario holds one step per line: a verb and its words. # after a blank starts a comment; "quoted
text" holds blanks (\" \\ \n inside); form IDs are hexadecimal (14, 0x14 and 00000014 are the player).

steps:
)";

// The scenario file's text; nothing after printing why when it is no regular file that can be read.
std::optional<std::string> ReadScenario(const std::string& a_path)
{
    const auto fail = [&](const char* a_why) {
        std::fprintf(stderr, "vpe-sim: scenario '%s': %s\n", host::Printable(a_path).c_str(), a_why);
        return std::nullopt;
    };
    std::error_code ec;
    const auto status = std::filesystem::status(a_path, ec);
    if (ec || !std::filesystem::exists(status)) {
        return fail("no such file");
    }
    // a folder reads as nothing and a device may never end
    if (!std::filesystem::is_regular_file(status)) {
        return fail("not a regular file");
    }
    std::ifstream in(a_path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || in.bad()) {
        return fail("cannot be read");
    }
    return std::move(text).str();
}

constexpr const char* kTempPrefix = "vpe-sim-";

// Removes the temporary game folders of earlier runs whose process has ended without removing its
// own (killed by a signal, say). Each name holds its process's ID: vpe-sim-<pid>-XXXXXX.
void RemoveStaleTempFolders(const std::filesystem::path& a_temp)
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(a_temp, ec)) {
        const auto name = entry.path().filename().string();
        if (!name.starts_with(kTempPrefix) || !entry.is_directory(ec)) {
            continue;
        }
        const auto rest = std::string_view(name).substr(std::string_view(kTempPrefix).size());
        int pid = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        struct stat status
        {
        };
        const bool ours = ::stat(entry.path().c_str(), &status) == 0 && status.st_uid == ::getuid();
        if (error != std::errc() || end == rest.data() || *end != '-' || pid <= 0 || !ours) {
            continue;
        }
        if (::kill(pid, 0) != 0 && errno == ESRCH) {
            std::filesystem::remove_all(entry.path(), ec);
        }
    }
}

// The temporary game folder, for the signal handlers; empty while there is none.
// mkdtemp writes the folder's name here, so it is known the moment the folder exists.
char g_tempFolder[4096] = "";
// Set once a stop signal is being handled: the run then ends by that signal, not by its own exit.
std::atomic<bool> g_stopping{false};
// The thread that runs the steps, and whether it has been parked for the folder to go.
pthread_t g_mainThread;
std::atomic<bool> g_parked{false};

// Parks the thread that runs the steps, so it writes nothing more into the folder being removed.
extern "C" void OnPark(int)
{
    g_parked = true;
    for (;;) {
        ::pause();
    }
}

// Ends the process with the status, unless a stop signal is being handled, which ends it.
[[noreturn]] void Exit(int a_status)
{
    while (g_stopping) {
        ::pause();
    }
    std::_Exit(a_status);
}
const host::Session* g_session = nullptr;

// Removes a folder and everything in it by system calls alone, allocating nothing, so that it may run
// while the thread that runs the steps is stopped anywhere (in the allocator, say) or in a signal handler.
void RemoveTree(int a_parent, const char* a_name)
{
    const int folder = ::openat(a_parent, a_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        ::unlinkat(a_parent, a_name, 0);
        return;
    }
    alignas(8) char buffer[4096];
    // entries removed while the folder is read may make it skip others: read it again until it is empty
    for (bool removed = true; removed;) {
        removed = false;
        ::lseek(folder, 0, SEEK_SET);
        for (ssize_t size; (size = ::getdents64(folder, buffer, sizeof(buffer))) > 0;) {
            for (ssize_t at = 0; at < size;) {
                const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
                at += entry->d_reclen;
                const char* name = entry->d_name;
                if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) {
                    RemoveTree(folder, name);
                    removed = true;
                }
            }
        }
    }
    ::close(folder);
    ::unlinkat(a_parent, a_name, AT_REMOVEDIR);
}

void RemoveTempFolder()
{
    if (g_tempFolder[0] != '\0') {
        RemoveTree(AT_FDCWD, g_tempFolder);
    }
}

// A game that aborts (its own stop, a failed check) ends the host with the game-ended code, after the
// message that says where, and takes its temporary folder with it. The game has printed its reason.
extern "C" void OnAbort(int)
{
    if (g_session) {
        char text[512];
        const int length = std::snprintf(text, sizeof(text), "%s:%d: the game process aborted\n",
                                         g_session->source.c_str(), g_session->line);
        if (length > 0) {
            [[maybe_unused]] const auto written = ::write(
                STDERR_FILENO, text, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof(text)));
        }
    }
    RemoveTempFolder();
    std::_Exit(host::kExitGameEnded);
}

// SIGINT and SIGTERM are taken by a thread of their own (every other thread blocks them), which removes
// the temporary folder and then ends the process by the signal, as it would have ended without the host.
void HandleStopSignals()
{
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    g_mainThread = ::pthread_self();
    struct sigaction park
    {
    };
    park.sa_handler = OnPark;
    sigemptyset(&park.sa_mask);
    ::sigaction(SIGUSR2, &park, nullptr);
    std::thread([stops] {
        int signal = 0;
        if (sigwait(&stops, &signal) != 0) {
            return;
        }
        g_stopping = true;
        ::pthread_kill(g_mainThread, SIGUSR2);
        // up to ten seconds: on a loaded machine the parking signal may take a while to be handled
        const timespec pause{0, 1000000};
        for (int wait = 0; wait < 10000 && !g_parked; ++wait) {
            ::nanosleep(&pause, nullptr);
        }
        RemoveTempFolder();
        ::signal(signal, SIG_DFL);
        pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
        ::raise(signal);
        std::_Exit(128 + signal);
    }).detach();
}

// Makes the game folder: the user's, or a temporary one; false after printing why.
bool MakeGameFolder(host::Session& a_host, std::filesystem::path a_folder)
{
    std::error_code ec;
    if (a_folder.empty()) {
        const auto temp = std::filesystem::temp_directory_path(ec);
        if (ec) {
            std::fprintf(stderr, "vpe-sim: no folder for temporary files: %s\n", ec.message().c_str());
            return false;
        }
        RemoveStaleTempFolders(temp);
        const std::string pattern = (temp / (kTempPrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
        if (pattern.size() >= sizeof(g_tempFolder)) {
            std::fprintf(stderr, "vpe-sim: the folder for temporary files has too long a path\n");
            return false;
        }
        std::memcpy(g_tempFolder, pattern.c_str(), pattern.size() + 1);
        if (!::mkdtemp(g_tempFolder)) {
            g_tempFolder[0] = '\0';
            std::fprintf(stderr, "vpe-sim: cannot make a temporary game folder in '%s'\n",
                         host::Printable(temp.string()).c_str());
            return false;
        }
        a_folder = g_tempFolder;
        a_host.tempFolder = a_folder;
    } else {
        std::filesystem::create_directories(a_folder, ec);
        if (!std::filesystem::is_directory(a_folder, ec)) {
            std::fprintf(stderr, "vpe-sim: --folder '%s' is no folder that can be made\n",
                         host::Printable(a_folder.string()).c_str());
            return false;
        }
    }
    a_host.options.folder = std::filesystem::absolute(a_folder, ec);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    host::Session host;
    // before the game makes any thread of its own, so all of them leave the stop signals to one
    HandleStopSignals();
    g_session = &host;
    ::signal(SIGABRT, OnAbort);
    host.options.pluginIni = "[Settings]\nbLogging=1\nbDebugLogging=0\n";
    std::filesystem::path plugin = VPE_DEFAULT_PLUGIN;
    std::string scenarioPath;
    std::filesystem::path folder;
    bool iniGiven = false; // --ini or --no-ini

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            if (i + 1 < argc && argv[i + 1][0] != '-') {
                const std::string verb = argv[i + 1];
                const auto details = host::VerbDetails(verb);
                if (!details) {
                    std::vector<std::string_view> names;
                    for (const auto& row : host::AllVerbs()) {
                        names.push_back(row.name);
                    }
                    std::fprintf(stderr, "vpe-sim: --help: no verb '%s'%s\n", host::Printable(verb).c_str(),
                                 host::DidYouMean(verb, names).c_str());
                    return host::kExitBadInput;
                }
                std::printf("%s", details->c_str());
                return host::kExitDone;
            }
            std::printf("%s%s", kUsage, host::VerbOverview().c_str());
            return host::kExitDone;
        }
        if (arg == "--list-natives") {
            std::string error;
            const auto natives = host::ScriptVerbs::ReadDeclaredNatives(VPE_DEFAULT_SCRIPT, error);
            if (!natives) {
                std::fprintf(stderr, "vpe-sim: the compiled script '%s' cannot be read: %s\n",
                             VPE_DEFAULT_SCRIPT, host::Printable(error).c_str());
                return host::kExitBadInput;
            }
            for (const auto& native : *natives) {
                std::printf("%s\n", native.signature.c_str());
            }
            return host::kExitDone;
        }
        if (arg == "--list-events") {
            for (const auto name : VelmiranteEvents::kNativeEventNames) {
                std::printf("%.*s\n", static_cast<int>(name.size()), name.data());
            }
            return host::kExitDone;
        }
        if (arg == "--print-default") {
            std::printf("%.*s", static_cast<int>(host::kDefaultScenario.size()),
                        host::kDefaultScenario.data());
            return host::kExitDone;
        }
        const bool takesValue = arg == "--plugin" || arg == "--folder" || arg == "--inject" || arg == "--ini";
        if (takesValue && i + 1 >= argc) {
            std::fprintf(stderr, "vpe-sim: %s needs a value\n", arg.c_str());
            return host::kExitBadInput;
        }
        if (arg == "--plugin") {
            plugin = argv[++i];
        } else if (arg == "--folder") {
            folder = argv[++i];
        } else if (arg == "--inject") {
            const std::string fault = argv[++i];
            if (!host::ApplyFault(fault, host.options)) {
                std::fprintf(stderr, "vpe-sim: unknown fault '%s' (see --help)\n",
                             host::Printable(fault).c_str());
                return host::kExitBadInput;
            }
        } else if (arg == "--ini") {
            host.options.pluginIni = host::UnescapeText(argv[++i]);
            iniGiven = true;
        } else if (arg == "--quiet") {
            host.quiet = true;
        } else if (arg == "--no-ini") {
            host.options.pluginIni.reset();
            iniGiven = true;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "vpe-sim: unknown option '%s' (see --help)\n", host::Printable(arg).c_str());
            return host::kExitBadInput;
        } else if (scenarioPath.empty()) {
            scenarioPath = arg;
        } else {
            std::fprintf(stderr, "vpe-sim: one scenario at a time\n");
            return host::kExitBadInput;
        }
    }

    std::string text(host::kDefaultScenario);
    if (!scenarioPath.empty()) {
        auto read = ReadScenario(scenarioPath);
        if (!read) {
            return host::kExitBadInput;
        }
        text = std::move(*read);
        host.source = scenarioPath;
    }
    std::optional<host::ParseError> error;
    const auto steps = host::ParseScenario(text, error);
    if (error) {
        host.line = error->line;
        host.Error(error->message);
        return host::kExitBadInput;
    }

    // a call of a native the script does not declare, or with too few or too many arguments, is refused
    // before anything runs
    std::string scriptError;
    const auto natives = host::ScriptVerbs::ReadDeclaredNatives(VPE_DEFAULT_SCRIPT, scriptError);
    if (!natives) {
        std::fprintf(stderr, "vpe-sim: the compiled script '%s' cannot be read: %s\n", VPE_DEFAULT_SCRIPT,
                     host::Printable(scriptError).c_str());
        return host::kExitBadInput;
    }
    if (const auto refused = host::ScriptVerbs::CheckCalls(steps, *natives)) {
        host.line = refused->line;
        host.Error(refused->message);
        return host::kExitBadInput;
    }

    std::error_code ec;
    if (!std::filesystem::is_regular_file(plugin, ec)) {
        std::fprintf(stderr, "vpe-sim: --plugin '%s' is no file\n", host::Printable(plugin.string()).c_str());
        return host::kExitBadInput;
    }
    if (!MakeGameFolder(host, folder)) {
        return host::kExitBadInput;
    }
    // a folder of the user's keeps the INI it holds unless an option says what to do with it
    host.options.keepPluginIni = host.tempFolder.empty() && !iniGiven;
    if (iniGiven && !host.options.pluginIni) {
        if (const auto refusal = host.NoIniRefusal(); !refusal.empty()) {
            std::fprintf(stderr, "vpe-sim: --no-ini: %s\n", refusal.c_str());
            return host::kExitBadInput;
        }
    }
    host.options.plugins = {std::filesystem::absolute(plugin, ec)};
    host.options.compiledScript = VPE_DEFAULT_SCRIPT;
    // the scripts of the object types the plugin registers, which scripts using its natives import
    host.options.otherScripts = {VPE_SCRIPT_FOLDER "/ArmorAddon.pex", VPE_SCRIPT_FOLDER "/Biome.pex"};

    int status = host::kExitDone;
    for (const auto& step : steps) {
        if (!host.Run(step)) {
            status = host::kExitStepFailed;
            break;
        }
    }
    host.PrintNew();
    std::fflush(stdout);
    host.Cleanup();
    // plugins stay loaded until the process ends, as in the game
    Exit(status);
}
