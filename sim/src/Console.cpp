/*
 * Stands in for the game's console log: the print call formats its arguments into a line and
 * appends it to a bounded list, which Lines copies out. Print, Lines and the clear-history handler
 * share that list under one lock. PlaceConsole sets the object and its variable, which the
 * functions in Console then use without a null check, so those reach the state through
 * PlacedState. A reset empties the list but keeps the placed object.
 */
#include "sim/Console.h"

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <mutex>
#include <new>

#include "ModuleImage.h"
#include "Placers.h"
#include "ProcessLayout.h"
#include "RE/C/ConsoleLog.h"
#include "RE/IDs.h"
#include "sim/CallRecords.h"
#include "sim/Menus.h"

namespace sim {
namespace {

// The console's log for one game, with the object placed once; a new game replaces the value whole.
struct ConsoleState
{
    std::deque<std::string> lines{}; // the latest kRecordedCalls, as the console keeps its latest lines
    RE::ConsoleLog** variable{nullptr};
    RE::ConsoleLog* object{nullptr};
};

// The mutex sits outside the base so that a reset can assign the base part while holding the lock;
// a mutex itself cannot be assigned.
struct State : ConsoleState
{
    std::mutex lock;
};

State& TheState()
{
    // never destroyed: game functions may run while the process ends
    static State* state = new State();
    return *state;
}

State& PlacedState()
{
    ModuleImage::Get();
    return TheState();
}

// ---- the game's functions ----

void Print(RE::ConsoleLog* a_console, const char* a_format, std::va_list a_arguments)
{
    auto& state = TheState();
    if (a_console != state.object) {
        detail::Fail("the console print call was given an object that is not the console log");
    }
    if (!a_format) {
        return;
    }
    // Measuring uses up an argument list, so it runs on a copy and a_arguments stays fresh for the
    // second pass.
    std::va_list counting;
    va_copy(counting, a_arguments);
    const int size = std::vsnprintf(nullptr, 0, a_format, counting);
    va_end(counting);
    std::string line(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    // The limit counts the terminator: "%d" with 42 measures 2, and a limit of 3 writes both
    // digits and the NUL. An empty or failed format still records an empty line.
    if (size > 0) {
        std::vsnprintf(line.data(), line.size() + 1, a_format, a_arguments);
    }
    std::lock_guard guard(state.lock);
    if (state.lines.size() == kRecordedCalls) {
        state.lines.pop_front();
    }
    state.lines.push_back(std::move(line));
}

} // namespace

void PlaceConsole(ModuleImage& a_image)
{
    auto& state = TheState();
    a_image.PlaceFunction(RE::ID::ConsoleLog::Print, &Print);
    state.variable = static_cast<RE::ConsoleLog**>(
        a_image.PlaceGlobal(RE::ID::ConsoleLog::Singleton, sizeof(RE::ConsoleLog*)));
    void* memory = GameHeap::Allocate(sizeof(RE::ConsoleLog), alignof(RE::ConsoleLog));
    if (!memory) {
        detail::Fail("the game heap has no room for the console log");
    }
    state.object = ::new (memory) RE::ConsoleLog{};
    *state.variable = state.object;
}

namespace Console {

std::vector<std::string> Lines()
{
    auto& state = PlacedState();
    std::lock_guard guard(state.lock);
    return {state.lines.begin(), state.lines.end()};
}

RE::ConsoleLog* Object()
{
    return PlacedState().object;
}

void SetPresent(bool a_present)
{
    auto& state = PlacedState();
    std::lock_guard guard(state.lock);
    *state.variable = a_present ? state.object : nullptr;
}

void SetSelectedHandle(std::uint32_t a_handle)
{
    auto& state = PlacedState();
    std::lock_guard guard(state.lock);
    state.object->selectedHandle = a_handle;
}

RE::IMenu* OpenMenu()
{
    return Menus::Get().Open(kMenuName);
}

} // namespace Console

void ResetConsole(const GameOptions&)
{
    auto& state = PlacedState();
    {
        std::lock_guard guard(state.lock);
        // Both pointers are carried over because the statements below dereference them.
        static_cast<ConsoleState&>(state) = ConsoleState{.variable = state.variable, .object = state.object};
        state.object->selectedHandle = 0;
        *state.variable = state.object;
    }
    // Registered after the guard's scope ends; the handler takes the same non-recursive lock when
    // it runs.
    Menus::Get().SetFunction(Console::kMenuName, Console::kClearHistoryPath, [] {
        auto& cleared = TheState();
        std::lock_guard guard(cleared.lock);
        cleared.lines.clear();
    });
}

} // namespace sim
