#pragma once

// The game's console: its console-log object (RE::ConsoleLog at its singleton's ID) with the lines
// printed to it and the handle of the reference selected in the console, and the "Console" menu,
// whose movie's ClearHistory function clears the lines. A new sim::Game resets it.

#include <cstdint>
#include <string>
#include <vector>

namespace RE {
class ConsoleLog;
class IMenu;
} // namespace RE

namespace sim::Console {

inline constexpr const char* kMenuName = "Console";
inline constexpr const char* kClearHistoryPath = "root1.AnimHolder_mc.Menu_mc.ClearHistory";

// The lines the game's print call appended, oldest first: the latest kRecordedCalls (sim/CallRecords.h).
std::vector<std::string> Lines();
// The console-log object; it stays the same object for the process.
RE::ConsoleLog* Object();
// false: the console-log variable holds null (a game without its console yet).
void SetPresent(bool a_present);
// The handle the console-log object holds at 0xA8 (0: nothing selected).
void SetSelectedHandle(std::uint32_t a_handle);

// Opens the "Console" menu with its ClearHistory function; null when the game heap is exhausted.
RE::IMenu* OpenMenu();

} // namespace sim::Console
