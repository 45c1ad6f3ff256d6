#pragma once

// File and INI access. Folder texts are used exactly as given (they end with "\"); the routines
// join texts without adding a separator. None of them logs.

#include <string>

// True when folder + file names an existing regular file.
bool FileExistsInFolder(std::string a_folder, std::string a_file);

// True when folder + name + ".ini" exists (a file or a folder).
bool IniFileExists(std::string a_folder, std::string a_name);

// The value of key in section of folder + base + ".ini", or "". Paths of 255 characters or more
// are refused ("").
std::string ReadIniValue(std::string a_folder, std::string a_base, std::string a_section, std::string a_key);
