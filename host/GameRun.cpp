/*
 * Runs the simulated game for the scenario's steps and prints what comes out of it: log lines,
 * message boxes, loader verdicts and errors. The game is made once, on first need, and Load goes
 * through that step itself. What has been shown is remembered as a byte offset in the log and a
 * count of boxes, so repeated PrintNew calls print just the additions.
 */
#include "GameRun.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "Scenario.h"

namespace host {

void LogFollower::PrintNew(bool a_print)
{
    if (path_.empty()) {
        return;
    }
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        return;
    }
    in.seekg(static_cast<std::streamoff>(offset_));
    std::string line;
    while (std::getline(in, line)) {
        if (in.eof()) {
            break; // a partial line; read it again next time
        }
        // The 1 is the newline getline removed, so "ab" moves the offset by 3; binary mode keeps
        // that count exact. Quiet lines advance it too and are not printed later.
        offset_ += line.size() + 1;
        if (a_print) {
            std::printf("log | %s\n", line.c_str());
        }
    }
    std::fflush(stdout);
}

std::string GameRun::NoIniRefusal() const
{
    constexpr const char* kIni = "Data/SFSE/Plugins/VelmirantePapyrusExtender.ini";
    std::error_code ec;
    // A set tempFolder means the folder is not the user's. An error from exists() counts as no
    // INI.
    if (!tempFolder.empty() || !std::filesystem::exists(options.folder / kIni, ec)) {
        return {};
    }
    return std::string("the game folder holds its own plugin INI (") + kIni +
           "), which no-ini would delete; remove it first, or give ini to replace it";
}

void GameRun::PrintNew()
{
    log.PrintNew(!quiet);
    if (!game) {
        return;
    }
    const auto& boxes = game->MessageBoxes();
    for (; boxesShown < boxes.size(); ++boxesShown) {
        std::printf("message box | %s | %s\n", boxes[boxesShown].caption.c_str(),
                    boxes[boxesShown].text.c_str());
    }
    std::fflush(stdout);
}

void GameRun::Cleanup()
{
    if (!tempFolder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempFolder, ec);
    }
}

void GameRun::EnsureGame()
{
    if (game) {
        return;
    }
    game = std::make_unique<sim::Game>(options);
    // _Exit runs no destructors, so output is flushed and the temporary folder removed by hand
    // first. The handler captures this, so the GameRun must not move while the game lives.
    game->SetExitHandler([this](unsigned a_code) {
        PrintNew();
        std::printf("process | exited with code %u\n", a_code);
        std::fflush(stdout);
        Error("the game process ended with exit code " + std::to_string(a_code));
        Cleanup();
        std::_Exit(kExitGameEnded);
    });
}

void GameRun::Load()
{
    EnsureGame();
    game->LoadPlugins();
    loaded = true;
    // Follow keeps one path, so the last call wins, and a named plugin that failed comes after the
    // loaded ones.
    for (const auto& plugin : game->Plugins()) {
        if (plugin.loaded) {
            log.Follow(game->LogFile(plugin.name));
        }
    }
    // a plugin that failed its load may still have written its log
    for (const auto& plugin : game->Plugins()) {
        if (!plugin.name.empty() && !plugin.loaded) {
            log.Follow(game->LogFile(plugin.name));
        }
    }
    PrintNew();
    for (const auto& plugin : game->Plugins()) {
        std::printf("loader | %s | %s\n", plugin.path.filename().c_str(),
                    plugin.loaded ? "loaded" : plugin.reason.c_str());
    }
}

void GameRun::Error(std::string_view a_message) const
{
    std::fprintf(stderr, "%s:%d: %s\n", Printable(source).c_str(), line, Printable(a_message).c_str());
    std::fflush(stderr);
}

} // namespace host
