/*
 * Builds a shell command for the simulator, runs it in a temporary folder of its own and returns
 * the exit code with both output streams as a SimRun. RunSim and RunDefaultSim share one path and
 * differ only in whether a scenario file is written and passed. Lines and LogTexts then cut the
 * captured text, the second working on what the first returns.
 */
#include "SimRunner.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "support/TempFolder.h"

namespace vpe::test {

std::vector<std::string> SimRun::Lines(const std::string& a_prefix) const
{
    std::vector<std::string> result;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(a_prefix, 0) == 0) {
            result.push_back(line.substr(a_prefix.size()));
        }
    }
    return result;
}

std::vector<std::string> SimRun::LogTexts() const
{
    std::vector<std::string> result;
    for (const auto& line : Lines("log | ")) {
        // [time] [SFSE] [level] [file:line] text
        std::size_t at = 0;
        // Each round moves past one "] ", so after four the text begins. A bracketed function name
        // at the start of the text survives, and a line with fewer fields is kept whole.
        for (int field = 0; field < 4 && at != std::string::npos; ++field) {
            at = line.find("] ", at);
            if (at != std::string::npos) {
                at += 2;
            }
        }
        result.push_back(at == std::string::npos ? line : line.substr(at));
    }
    return result;
}

namespace {

// Nothing is special to the shell inside single quotes except the quote itself, so it's becomes
// 'it'\''s'.
std::string Quote(const std::string& a_text)
{
    std::string quoted = "'";
    for (const char c : a_text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// A null scenario adds no file argument. The outputs are read before the temporary folder goes out
// of scope.
SimRun Run(const std::string* a_scenario, const std::vector<std::string>& a_args)
{
    TempFolder folder;
    std::string command = Quote(VPE_SIM_EXE);
    for (const auto& arg : a_args) {
        command += " " + Quote(arg);
    }
    // a run given its own game folder keeps it
    if (std::find(a_args.begin(), a_args.end(), "--folder") == a_args.end()) {
        command += " --folder " + Quote((folder.path() / "game").string());
    }
    if (a_scenario) {
        command += " " + Quote(folder.Write("scenario.txt", *a_scenario).string());
    }
    command += " >" + Quote((folder.path() / "out.txt").string()) + " 2>" +
               Quote((folder.path() / "err.txt").string());

    SimRun run;
    const int status = std::system(command.c_str());
    // Death by signal 11 gives 139, as a shell reports it.
    run.exitCode =
        WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    run.out = ReadFile(folder.path() / "out.txt");
    run.err = ReadFile(folder.path() / "err.txt");
    return run;
}

} // namespace

SimRun RunSim(const std::string& a_scenario, const std::vector<std::string>& a_args)
{
    return Run(&a_scenario, a_args);
}

SimRun RunDefaultSim(const std::vector<std::string>& a_args)
{
    return Run(nullptr, a_args);
}

} // namespace vpe::test
