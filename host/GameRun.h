#pragma once

// What a verb may ask of the running game: the game, its options, and what has been printed of it
// so far. Session (Session.h) runs the steps on it through the verb table.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "sim/Game.h"

namespace host {

// Follows the plugin's log file and prints what was added since the last look.
class LogFollower
{
public:
    void Follow(std::filesystem::path a_path) { path_ = std::move(a_path); }
    void PrintNew(bool a_print);

private:
    std::filesystem::path path_;
    std::size_t offset_{0};
};

// The host's exit codes.
enum ExitCode : int
{
    kExitDone = 0,
    kExitStepFailed = 1, // a step could not be done
    kExitBadInput = 2,   // a bad option, scenario file or line
    kExitGameEnded = 3,  // the game process ended during the scenario
};

struct GameRun
{
    std::string source{"default scenario"}; // the scenario's name in messages
    int line{0};                            // the line of the step that runs
    sim::GameOptions options;
    std::unique_ptr<sim::Game> game;
    LogFollower log;
    bool quiet{false}; // the log's lines are not printed (the log file is still written)
    std::size_t boxesShown{0};
    std::filesystem::path tempFolder; // removed at the end; empty when the folder is the user's
    bool loaded{false};
    bool dataLoaded{false};

    // The refusal of no-ini when the folder is the user's and holds a plugin INI, which it would delete;
    // "" when none is due.
    std::string NoIniRefusal() const;

    // Prints the log lines and message boxes that are new since the last call.
    void PrintNew();
    void Cleanup();
    // Makes the game from the options on first use.
    void EnsureGame();
    // The loader loads the plugins: prints each one's verdict.
    void Load();
    // Prints the message for the scenario's current line: "source:line: message".
    void Error(std::string_view a_message) const;
};

} // namespace host
