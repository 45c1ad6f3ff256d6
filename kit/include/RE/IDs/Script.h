#pragma once

// The script machine: its owner, its virtual table and the start-up that registers script objects.

#include <cstddef>

#include "REL/Function.h"

namespace RE {
class GameVM;
namespace BSScript {
class IVirtualMachine;
}
} // namespace RE

namespace RE::ID {

namespace GameVM {
// The script-machine owner; null until the game has made it.
inline constexpr REL::DataID<RE::GameVM*> Singleton{878371};
} // namespace GameVM

namespace BSScript::VirtualMachine {
inline constexpr REL::ID Vtable{2000020};
} // namespace BSScript::VirtualMachine

namespace ScriptStartup {
// The game's script start-up; it calls the registration of its script objects at +0x514 (E8 rel32),
// passing the address of the script-machine pointer.
inline constexpr REL::ID Function{169912};
inline constexpr std::ptrdiff_t RegisterCallOffset = 0x514;
// The function called there.
inline constexpr REL::FunctionID<void(RE::BSScript::IVirtualMachine** machine)> RegisterScriptObjects{
    2000030};
} // namespace ScriptStartup

} // namespace RE::ID
