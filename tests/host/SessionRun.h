#pragma once

// Runs scenario lines in this process on a fresh simulated game (no plugin is loaded, so the verbs that
// build the world run but no native is bound), keeping what the host printed.

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Session.h"
#include "Verbs.h"
#include "support/TempFolder.h"

namespace vpe::test {

struct SessionRun
{
    std::string out;
    std::string err; // the host's error lines: "scenario.vpe:LINE: message"
    bool done{false};
};

class HostSession
{
public:
    HostSession()
    {
        session_.source = "scenario.vpe";
        session_.options.folder = folder_.path() / "game";
        session_.EnsureGame();
        session_.loaded = true;
    }

    // Stops at the first line that cannot be read or run, as vpe-sim does.
    SessionRun Run(const std::string& a_lines)
    {
        SessionRun run;
        std::optional<host::ParseError> error;
        const auto steps = host::ParseScenario(a_lines, error);
        if (error) {
            run.err = session_.source + ":" + std::to_string(error->line) + ": " + error->message + "\n";
            return run;
        }
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        run.done = true;
        for (const auto& step : steps) {
            if (!session_.Run(step)) {
                run.done = false;
                break;
            }
        }
        run.out = testing::internal::GetCapturedStdout();
        run.err = testing::internal::GetCapturedStderr();
        return run;
    }

private:
    TempFolder folder_;
    host::Session session_;
};

} // namespace vpe::test
