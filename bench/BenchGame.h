/*
 * Owns a uniquely named temporary folder and the sim::Game that runs in its "game" subfolder,
 * creating both on construction.
 */
#pragma once

// A simulated game in a temporary folder for a benchmark program; the folder goes with the object.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "sim/Game.h"

namespace vpe::bench {

class BenchGame
{
public:
    BenchGame()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vpe-bench-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so the string must be writable and is copied to
        // folder_ only afterwards.
        if (!::mkdtemp(pattern.data())) {
            throw std::runtime_error("no temporary folder for the benchmark's game");
        }
        folder_ = pattern;
        sim::GameOptions options;
        options.folder = folder_ / "game";
        game_ = std::make_unique<sim::Game>(std::move(options));
    }

    ~BenchGame()
    {
        // The game is destroyed before its folder is removed; the error_code overload reports a
        // failed removal without throwing from the destructor.
        game_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    sim::Game& game() noexcept { return *game_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<sim::Game> game_;
};

} // namespace vpe::bench
