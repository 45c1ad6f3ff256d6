#pragma once

// Runs the host executable on a scenario and collects what it printed.

#include <string>
#include <vector>

namespace vpe::test {

struct SimRun
{
    int exitCode{-1};
    std::string out;
    std::string err;

    // The lines of the output that start with the prefix ("log | ", "message box | ", ...), prefix removed.
    std::vector<std::string> Lines(const std::string& a_prefix) const;
    // The log lines' own texts: what follows the "[file:line] " part of the log pattern.
    std::vector<std::string> LogTexts() const;
    bool Has(const std::string& a_text) const { return out.find(a_text) != std::string::npos; }
};

SimRun RunSim(const std::string& a_scenario, const std::vector<std::string>& a_args = {});
// Runs the host's built-in default scenario.
SimRun RunDefaultSim(const std::vector<std::string>& a_args = {});

} // namespace vpe::test
