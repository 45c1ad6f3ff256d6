/*
 * Returns the game's console log, reading the singleton pointer afresh on each call.
 */
#include "Helpers/Console.h"

#include "RE/C/ConsoleLog.h"
#include "RE/IDs.h"
#include "REL/Relocation.h"

RE::ConsoleLog* GetConsoleLog()
{
    static RE::ConsoleLog** const consoleLog = RE::ID::ConsoleLog::Singleton.get();
    return *consoleLog;
}
