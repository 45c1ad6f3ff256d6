/*
 * Builds the title text once, on first use, and passes it with error messages, optionally ending
 * the process afterwards.
 */
#include "Helpers/Globals.h"

#include <string>

#include "OS/OS.h"

std::string_view GetTitleText()
{
    static const std::string title = std::string(kPluginName) + " v" + std::string(kPluginVersionText);
    return title;
}

void ShowErrorMessageBox(std::string_view a_text, bool a_exitAfter)
{
    OS::MessageBox(a_text, GetTitleText());
    if (a_exitAfter) {
        OS::ExitProcess(0);
    }
}
