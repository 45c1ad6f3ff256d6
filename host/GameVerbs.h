#pragma once

// The scenario verbs of the game process and its folder: faults and the plugin INI before it starts,
// the loader's load, the script machine's start and the data load, files written into the game folder,
// and echoed text. Their rows are in the verb table of Verbs.cpp.

#include <optional>
#include <string>

#include "Verb.h"

namespace host::GameVerbs {

// The words of a text joined by blanks ("quoted text" may hold more, and \n a new line).
std::optional<std::string> ParseText(const std::string& a_text, std::string& a_error);

// write PATH TEXT
struct WriteLiteral
{
    std::string path;
    std::string text;
};
std::optional<WriteLiteral> ParseWrite(const std::string& a_text, std::string& a_error);

bool Inject(GameRun& a_game, const Step& a_step, std::string& a_error);
bool Ini(GameRun& a_game, const Step& a_step, std::string& a_error);
bool NoIni(GameRun& a_game, const Step& a_step, std::string& a_error);
// load, and start (load, scripts and data)
bool Load(GameRun& a_game, const Step& a_step, std::string& a_error);
bool StartScripts(GameRun& a_game, const Step& a_step, std::string& a_error);
bool LoadData(GameRun& a_game, const Step& a_step, std::string& a_error);
// write PATH TEXT
bool Write(GameRun& a_game, const Step& a_step, std::string& a_error);
bool Echo(GameRun& a_game, const Step& a_step, std::string& a_error);

} // namespace host::GameVerbs
