#include "Session.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "Verbs.h"

namespace host {

void LogFollower::PrintNew()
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
        offset_ += line.size() + 1;
        std::printf("log | %s\n", line.c_str());
    }
    std::fflush(stdout);
}

void Session::PrintNew()
{
    log.PrintNew();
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

void Session::Cleanup()
{
    if (!tempFolder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempFolder, ec);
    }
}

void Session::EnsureGame()
{
    if (game) {
        return;
    }
    game = std::make_unique<sim::Game>(options);
    game->SetExitHandler([this](unsigned a_code) {
        PrintNew();
        std::printf("process | exited with code %u\n", a_code);
        std::fflush(stdout);
        Error("the game process ended with exit code " + std::to_string(a_code));
        Cleanup();
        std::_Exit(kExitGameEnded);
    });
}

void Session::Load()
{
    EnsureGame();
    game->LoadPlugins();
    loaded = true;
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

void Session::Error(std::string_view a_message) const
{
    std::fprintf(stderr, "%s:%d: %s\n", Printable(source).c_str(), line, Printable(a_message).c_str());
    std::fflush(stderr);
}

bool Session::Run(const Step& a_step)
{
    line = a_step.line;
    const auto* verb = FindVerb(a_step.verb);
    std::string error;
    if (!verb) {
        error = "unknown step '" + a_step.verb + "'";
    } else if (verb->when == When::kBeforeGame && game) {
        error = "'" + a_step.verb + "' must come before the game starts";
    } else if (verb->when == When::kInGame && !loaded) {
        error = "'" + a_step.verb + "' needs a started game (a load step first)";
    } else {
        try {
            if (verb->run(*this, a_step, error)) {
                if (verb->when == When::kInGame) {
                    PrintNew();
                }
                return true;
            }
        } catch (const std::exception& e) {
            // the game could not be set up (its folder cannot be laid out, ...)
            error = e.what();
        }
    }
    Error(error);
    return false;
}

} // namespace host
