#pragma once

// Relocation IDs: every game function, global, virtual table and patch site the plugin or the
// simulated game uses, with one home per class. IDs from 2000000 up are the simulated game's own
// numbers for game functions whose IDs the documents of the plugin do not fix.

#include <cstddef>

#include "REL/Relocation.h"

namespace RE::ID {

namespace MemoryManager {
inline constexpr REL::ID Allocate{2000001};    // void* (std::size_t size, std::size_t alignment)
inline constexpr REL::ID Deallocate{2000002};  // void (void* memory)
}  // namespace MemoryManager

namespace BSFixedString {
inline constexpr REL::ID Intern{2000010};  // const char* (const char* text, std::size_t length): pooled copy
}  // namespace BSFixedString

namespace GameVM {
inline constexpr REL::ID Singleton{878371};  // GameVM**: the script-machine owner
}  // namespace GameVM

namespace BSScript::VirtualMachine {
inline constexpr REL::ID Vtable{2000020};
}  // namespace BSScript::VirtualMachine

namespace ScriptStartup {
// The game's script start-up; it calls the registration of its script objects at +0x514 (E8 rel32),
// passing the address of the script-machine pointer.
inline constexpr REL::ID Function{169912};
inline constexpr std::ptrdiff_t RegisterCallOffset = 0x514;
// The function called there.
inline constexpr REL::ID RegisterScriptObjects{2000030};
}  // namespace ScriptStartup

namespace InputHandler {
// Virtual table whose slot 1 the game calls with the list of collected input events.
inline constexpr REL::ID Vtable{407525};
inline constexpr std::size_t HandleSlot = 1;
}  // namespace InputHandler

namespace PlotRoute {
inline constexpr REL::ID TargetFunc{146829};
inline constexpr std::ptrdiff_t TargetFuncCallOffset = 0x1DD;
inline constexpr REL::ID TargetFunc2And3{144717};
inline constexpr std::ptrdiff_t TargetFunc2CallOffset = 0x4CB;
inline constexpr std::ptrdiff_t TargetFunc3CallOffset = 0xCF4;
}  // namespace PlotRoute

}  // namespace RE::ID
