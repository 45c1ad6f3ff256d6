/*
 * Implements the steps that set up the game's options and folder and drive its start. Inject, Ini
 * and NoIni change options that EnsureGame later builds the game from, so they belong before the
 * load. ParseText and ParseWrite turn a step's text into the value that the handlers fetch back
 * with Parsed, and the loaded and dataLoaded flags in GameRun keep the one-time stages from
 * running twice.
 */
#include "GameVerbs.h"

#include <cstdio>
#include <fstream>

#include "Faults.h"
#include "GameRun.h"
#include "OS/OS.h"
#include "Scenario.h"

namespace host::GameVerbs {

bool Inject(GameRun& a_game, const Step& a_step, std::string& a_error)
{
    if (!ApplyFault(a_step.rest, a_game.options)) {
        a_error = "unknown fault '" + a_step.rest + "'";
        return false;
    }
    return true;
}

std::optional<std::string> ParseText(const std::string& a_text, std::string& a_error)
{
    const auto words = WordTexts(a_text, a_error);
    if (!words) {
        return std::nullopt;
    }
    std::string text;
    for (const auto& word : *words) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

std::optional<WriteLiteral> ParseWrite(const std::string& a_text, std::string& a_error)
{
    const auto words = WordTexts(a_text, a_error);
    if (!words) {
        return std::nullopt;
    }
    // The first word is the path and the rest is joined by single blanks: "a.txt one two" gives
    // path a.txt and text "one two".
    WriteLiteral write{words->empty() ? std::string() : words->front(), {}};
    for (std::size_t i = 1; i < words->size(); ++i) {
        write.text += (i == 1 ? "" : " ") + (*words)[i];
    }
    const std::filesystem::path relative(write.path);
    // Joining an absolute path to the game folder would replace the folder. The ".." test is on
    // plain text, so a name like a..b is refused too.
    if (write.path.empty() || relative.is_absolute() || write.path.find("..") != std::string::npos) {
        a_error = "write needs a path inside the game folder";
        return std::nullopt;
    }
    return write;
}

bool Ini(GameRun& a_game, const Step& a_step, std::string&)
{
    a_game.options.pluginIni = Parsed<std::string>(a_step);
    a_game.options.keepPluginIni = false;
    return true;
}

bool NoIni(GameRun& a_game, const Step&, std::string& a_error)
{
    // Asked before the options are touched, so a refusal leaves them as they were.
    a_error = a_game.NoIniRefusal();
    if (!a_error.empty()) {
        return false;
    }
    a_game.options.pluginIni.reset();
    a_game.options.keepPluginIni = false;
    return true;
}

bool Load(GameRun& a_game, const Step& a_step, std::string& a_error)
{
    if (a_game.loaded) {
        a_error = "the game is already loaded";
        return false;
    }
    a_game.Load();
    // Start shares this handler and goes on through scripts and data. Printing after each stage
    // keeps its output ahead of the next one's, and setting dataLoaded makes a later LoadData step
    // fail.
    if (a_step.verb == "start") {
        a_game.game->StartScripts();
        a_game.PrintNew();
        a_game.dataLoaded = true;
        a_game.game->LoadData();
        a_game.PrintNew();
    }
    return true;
}

bool StartScripts(GameRun& a_game, const Step&, std::string&)
{
    a_game.game->StartScripts();
    return true;
}

bool LoadData(GameRun& a_game, const Step&, std::string& a_error)
{
    // the loader sends its post-data-load message once
    if (a_game.dataLoaded) {
        a_error = "the game has already loaded its data";
        return false;
    }
    a_game.dataLoaded = true;
    a_game.game->LoadData();
    return true;
}

// Writes a file into the game folder: "write <relative path> <text>".
bool Write(GameRun& a_game, const Step& a_step, std::string& a_error)
{
    const auto& [name, text] = Parsed<WriteLiteral>(a_step);
    const auto path = a_game.options.folder / std::filesystem::path(name);
    if (OS::IsLoadedModule(path)) {
        a_error = "cannot write " + name + ": the game has loaded it";
        return false;
    }
    std::error_code ec;
    // The error is ignored here because a missing folder makes the stream fail to open, which the
    // test after the write reports.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        a_error = "cannot write " + name;
        return false;
    }
    return true;
}

bool Echo(GameRun&, const Step& a_step, std::string&)
{
    std::printf("%s\n", Parsed<std::string>(a_step).c_str());
    return true;
}

} // namespace host::GameVerbs
