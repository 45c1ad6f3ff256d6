#pragma once

// The game's console log.

namespace RE {
class ConsoleLog;
}

// The game's console-log object, or null while the game has none. Its address is resolved once; the
// object is read at every call.
RE::ConsoleLog* GetConsoleLog();
