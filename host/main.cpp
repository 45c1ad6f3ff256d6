// vpe-sim: starts the simulated game with the plugin, runs a scenario and prints what happened.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Faults.h"
#include "Scenario.h"
#include "Session.h"
#include "Verbs.h"

namespace {

constexpr const char* kUsage = R"(usage: vpe-sim [options] [SCENARIO]

Starts a simulated Starfield process that loads the VelmirantePapyrusExtender plugin the way the
script loader does, runs a scenario and prints the plugin's log lines, message boxes, native
results and queued script calls. Without SCENARIO it runs the built-in default scenario.

options:
  --plugin PATH     the plugin library (default: the one built beside this program)
  --folder DIR      the game folder to lay out and use (default: a temporary folder, removed at exit)
  --inject FAULT    make the game or loader fail (repeatable); the same as an 'inject' step
  --ini TEXT        the plugin INI's content ("\n" starts a new line); default: logging on
  --no-ini          no plugin INI
  --print-default   print the default scenario and exit
  --help            this text

scenario steps, one per line (blank lines and lines starting with # are ignored):
)";

std::string ReadFileText(const std::filesystem::path& a_path, bool& a_ok)
{
    std::ifstream in(a_path, std::ios::binary);
    a_ok = static_cast<bool>(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

int main(int argc, char** argv)
{
    host::Session host;
    host.options.pluginIni = "[Settings]\nbLogging=1\nbDebugLogging=0\n";
    std::filesystem::path plugin = VPE_DEFAULT_PLUGIN;
    std::string scenarioPath;
    std::filesystem::path folder;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "vpe-sim: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::printf("%s%s\nAn error in a scenario names its line. Faults:\n%s", kUsage,
                        host::VerbHelp().c_str(), host::FaultHelp().c_str());
            return 0;
        } else if (arg == "--print-default") {
            std::printf("%.*s", static_cast<int>(host::kDefaultScenario.size()),
                        host::kDefaultScenario.data());
            return 0;
        } else if (arg == "--plugin") {
            plugin = value();
        } else if (arg == "--folder") {
            folder = value();
        } else if (arg == "--inject") {
            const auto fault = value();
            if (!host::ApplyFault(fault, host.options)) {
                std::fprintf(stderr, "vpe-sim: unknown fault '%s' (see --help)\n", fault.c_str());
                return 2;
            }
        } else if (arg == "--ini") {
            host.options.pluginIni = host::UnescapeText(value());
        } else if (arg == "--no-ini") {
            host.options.pluginIni.reset();
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "vpe-sim: unknown option '%s' (see --help)\n", arg.c_str());
            return 2;
        } else if (scenarioPath.empty()) {
            scenarioPath = arg;
        } else {
            std::fprintf(stderr, "vpe-sim: one scenario at a time\n");
            return 2;
        }
    }

    std::string text(host::kDefaultScenario);
    if (!scenarioPath.empty()) {
        bool ok = false;
        text = ReadFileText(scenarioPath, ok);
        if (!ok) {
            std::fprintf(stderr, "vpe-sim: cannot read scenario '%s'\n", scenarioPath.c_str());
            return 2;
        }
    }
    std::optional<host::ParseError> error;
    const auto steps = host::ParseScenario(text, error);
    if (error) {
        std::fprintf(stderr, "%s:%d: %s\n", scenarioPath.empty() ? "default scenario" : scenarioPath.c_str(),
                     error->line, error->message.c_str());
        return 2;
    }

    if (!std::filesystem::exists(plugin)) {
        std::fprintf(stderr, "vpe-sim: plugin '%s' not found\n", plugin.c_str());
        return 2;
    }
    if (folder.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vpe-sim-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::fprintf(stderr, "vpe-sim: cannot make a temporary game folder\n");
            return 2;
        }
        folder = pattern;
        host.tempFolder = folder;
    }
    host.options.folder = std::filesystem::absolute(folder);
    host.options.plugins = {std::filesystem::absolute(plugin)};
    host.options.compiledScript = VPE_DEFAULT_SCRIPT;

    int status = 0;
    for (const auto& step : steps) {
        if (!host.Run(step)) {
            status = 1;
            break;
        }
    }
    host.PrintNew();
    std::fflush(stdout);
    host.Cleanup();
    // plugins stay loaded until the process ends, as in the game
    std::_Exit(status);
}
