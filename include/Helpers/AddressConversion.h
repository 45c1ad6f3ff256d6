#pragma once

#include <string>

// Reads a text file of game-code offsets (hexadecimal, one per line) and logs for each the relocation
// ID the address-library database gives it: "<ID>|<line>". True when the file held a non-empty line.
bool ConvertAddressFromFileToRelocationID(std::string a_path);
