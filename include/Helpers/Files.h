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

// Writes key = value into section of folder + base + ".ini" and reads it back: true when the text
// read back equals the value. Refused before any write (false, file untouched): an empty folder,
// base, section or key; CR, LF or NUL in section, key or value; a key holding "=" or beginning with
// "["; a section holding "]"; a value of 10,000 characters or more; a path of 255 or more.
bool WriteIniValue(std::string a_folder, std::string a_base, std::string a_section, std::string a_key,
                   std::string a_value);
