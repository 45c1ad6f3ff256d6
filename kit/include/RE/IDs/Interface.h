#pragma once

// The interface: the UI object with its open menus, the interface's message queue, the console, menu
// sounds, photo mode and the HUD's notifications.

#include <array>
#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "REL/Function.h"

namespace RE {
class BSFixedString;
class ConsoleLog;
class UI;
class UIMessageQueue;
} // namespace RE

namespace RE::ID {

namespace UI {
// Null until the game has made it.
inline constexpr REL::DataID<RE::UI*> Singleton{878339};
inline constexpr REL::FunctionID<bool(const RE::UI* ui, const RE::BSFixedString& menuName)> IsMenuOpen{
    1870208};
} // namespace UI

namespace UIMessageQueue {
// Null until the game has made it.
inline constexpr REL::DataID<RE::UIMessageQueue*> Singleton{878637};
inline constexpr REL::FunctionID<void(RE::UIMessageQueue* queue, const RE::BSFixedString& menuName,
                                      std::uint32_t message)>
    AddMessage{187268};
} // namespace UIMessageQueue

namespace ConsoleLog {
// Null until the game has made it.
inline constexpr REL::DataID<RE::ConsoleLog*> Singleton{879277};
// Appends the formatted line.
inline constexpr REL::FunctionID<void(RE::ConsoleLog* console, const char* format, std::va_list arguments)>
    Print{166358};
} // namespace ConsoleLog

namespace MenuSounds {
inline constexpr REL::FunctionID<void(std::uint32_t* handle, const char* soundName, const void* soundData,
                                      double volume)>
    Play{167344};
inline constexpr REL::ID SoundData{295589}; // the game data the interface's sounds play with
} // namespace MenuSounds

namespace PhotoMode {
// The photo-mode actor list: std::int32_t count at 0x0, at 0x8 the 64-byte entries
inline constexpr REL::ID Actors{1616252};
} // namespace PhotoMode

namespace HUDNotifications {
// The five 5-byte instructions of the game's notification code that show a notification: each a
// function and the offset of the instruction in it, in patching order.
struct Site
{
    REL::ID function;
    std::ptrdiff_t offset;
};
inline constexpr std::array<Site, 5> Sites{{
    {REL::ID{138723}, 0x32},
    {REL::ID{172668}, 0x522},
    {REL::ID{135431}, 0x45A},
    {REL::ID{135431}, 0x3E2},
    {REL::ID{133494}, 0x1A9},
}};
} // namespace HUDNotifications

} // namespace RE::ID
