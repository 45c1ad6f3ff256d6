#pragma once

// The plugin's code linked into the test, running in a simulated game (no loader): the game folder,
// module image and host services are the game's, the log lines are recorded.

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "sim/Game.h"
#include "support/RecordingSink.h"
#include "support/TempFolder.h"

namespace vpe::test {

class PluginTest : public ::testing::Test
{
protected:
    // Starts a game in a fresh folder; the plugin's gates start as at load (logging on, trace off).
    void StartGame(sim::GameOptions a_options = {});
    void SetUp() override;
    void TearDown() override;

    std::vector<std::string> Lines() { return log_.Texts(); }

    TempFolder folder_;
    std::unique_ptr<sim::Game> game_;
    ScopedLogCapture log_;
};

} // namespace vpe::test
