#pragma once

// Input: the handler the game gives its collected input events, the events, the input devices and the
// control map.

#include <array>
#include <cstddef>
#include <cstdint>

#include "REL/Function.h"

namespace RE {
class BSInputDeviceManager;
class ControlMap;
class InputEvent;
} // namespace RE

namespace RE::ID {

namespace InputHandler {
// Virtual table whose slot 1 the game calls with the list of collected input events.
inline constexpr REL::ID Vtable{407525};
inline constexpr REL::VirtualSlot<std::uint8_t(void* handler, RE::InputEvent* events, void*, void*)>
    HandleSlot{0x1};
} // namespace InputHandler

namespace ButtonEvent {
// Virtual tables of the event kinds that carry a button's id code, value and held time, in the order the
// button-event test tries them.
inline constexpr std::array<REL::ID, 3> KindVtables{REL::ID{438499}, REL::ID{438501}, REL::ID{438497}};
} // namespace ButtonEvent

namespace BSInputDeviceManager {
// Null until the game has made it.
inline constexpr REL::DataID<RE::BSInputDeviceManager*> Singleton{878418};
} // namespace BSInputDeviceManager

namespace ControlMap {
// Null until the game has made it.
inline constexpr REL::DataID<RE::ControlMap*> Singleton{878742};
} // namespace ControlMap

} // namespace RE::ID
