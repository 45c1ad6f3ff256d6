#pragma once

// The game's console log: the lines the console shows, and the reference selected in the console.

#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "RE/IDs/Interface.h"
#include "RE/Layout.h"
#include "REL/Relocation.h"

namespace RE {

class ConsoleLog
{
public:
    // Appends a line formatted printf-style from the arguments.
    void Print(const char* a_format, ...)
    {
        std::va_list arguments;
        va_start(arguments, a_format);
        VPrint(a_format, arguments);
        va_end(arguments);
    }

    void VPrint(const char* a_format, std::va_list a_arguments)
    {
        ID::ConsoleLog::Print(this, a_format, a_arguments);
    }

    // members
    std::uint8_t pad00[0xA8];     // 00
    std::uint32_t selectedHandle; // A8: handle of the reference selected in the console, 0 for none
    std::uint32_t padAC;          // AC
};
RE_ASSERT_OFFSET(ConsoleLog, selectedHandle, 0xA8);

} // namespace RE
