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

bool Ini(GameRun& a_game, const Step& a_step, std::string&)
{
    a_game.options.pluginIni = UnescapeText(a_step.rest);
    return true;
}

bool NoIni(GameRun& a_game, const Step&, std::string&)
{
    a_game.options.pluginIni.reset();
    return true;
}

bool Load(GameRun& a_game, const Step& a_step, std::string& a_error)
{
    if (a_game.loaded) {
        a_error = "the game is already loaded";
        return false;
    }
    a_game.Load();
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
    const auto& rest = a_step.rest;
    const auto blank = rest.find_first_of(" \t");
    const std::string name = rest.substr(0, blank);
    const std::string text = blank == std::string::npos ? std::string() : rest.substr(blank + 1);
    const std::filesystem::path relative(name);
    if (name.empty() || relative.is_absolute() || name.find("..") != std::string::npos) {
        a_error = "write needs a path inside the game folder";
        return false;
    }
    const auto path = a_game.options.folder / relative;
    if (OS::IsLoadedModule(path)) {
        a_error = "cannot write " + name + ": the game has loaded it";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << UnescapeText(text);
    if (!out) {
        a_error = "cannot write " + name;
        return false;
    }
    return true;
}

bool Echo(GameRun&, const Step& a_step, std::string&)
{
    std::printf("%s\n", a_step.rest.c_str());
    return true;
}

} // namespace host::GameVerbs
