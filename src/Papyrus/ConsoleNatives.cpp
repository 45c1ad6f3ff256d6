#include "Papyrus/ConsoleNatives.h"

#include "Helpers/Console.h"
#include "Helpers/Menus.h"
#include "RE/C/ConsoleLog.h"

namespace Velmirante {
namespace {

constexpr const char* kConsoleMenu = "Console";
constexpr const char* kClearHistoryPath = "root1.AnimHolder_mc.Menu_mc.ClearHistory";

} // namespace

bool PrintToConsoleLog(VM&, std::uint32_t, StaticTag, std::string a_text)
{
    if (a_text.empty()) {
        return false;
    }
    RE::ConsoleLog* console = GetConsoleLog();
    if (!console) {
        return false;
    }
    // the text is the format's one argument, never a format of its own
    console->Print("%s", a_text.c_str());
    return true;
}

bool ClearConsoleLog(VM&, std::uint32_t, StaticTag)
{
    return InvokeAS3Function(kConsoleMenu, kClearHistoryPath);
}

} // namespace Velmirante
