/*
 * Reads a text file of hexadecimal offsets, one to a line, and logs the relocation ID of each as
 * "ID|text". Lines are collected first and converted afterwards; a line that cannot be converted
 * is logged as an error and the rest go on.
 */
#include "Helpers/AddressConversion.h"

#include <fstream>
#include <vector>

#include "Helpers/Logging.h"
#include "Helpers/Strings.h"
#include "OS/OS.h"
#include "REL/IDDatabase.h"

bool ConvertAddressFromFileToRelocationID(std::string a_path)
{
    if (a_path.empty()) {
        return false;
    }
    if (OS::GetFileKind(a_path) != OS::FileKind::kRegular) {
        return false;
    }
    std::ifstream file(OS::NativePath(a_path));
    if (!file.is_open() || !file.good()) {
        return false;
    }

    std::vector<std::string> lines;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back(); // a Windows line end
        }
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    if (lines.empty()) {
        return false;
    }

    // The index counts kept lines from 0, so empty lines shift it: after one empty line, the
    // file's third line is reported as 1.
    for (std::uint32_t i = 0; i < lines.size(); ++i) {
        const std::string& text = lines[i];
        const auto offset = ParseHexUInt32(text);
        if (!offset) {
            VPE_ERROR("exception at({}) at line {}", i, EscapeLogText(text));
            continue;
        }
        if (*offset == 0) {
            VPE_ERROR("number == 0 at({}) at line {}", i, EscapeLogText(text));
            continue;
        }
        const REL::database::Offset2ID table;
        const auto id = table.find(*offset);
        if (!id) {
            // beyond the last entry of the database: reported for this line, the file goes on
            VPE_ERROR("exception at({}) at line {}", i, EscapeLogText(text));
            continue;
        }
        VPE_INFO("{}|{}", *id, EscapeLogText(text));
    }
    // True says that the file held at least one line, not that any line was converted.
    return true;
}
