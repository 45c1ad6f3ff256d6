#pragma once

// Binding of the plugin's natives to the script class VelmirantePapyrusExtender when the game starts
// its script machine.

#include <cstdint>
#include <span>
#include <string_view>

#include "RE/B/BSScript/IVirtualMachine.h"

namespace Velmirante {

// One row of the binding table: a native's script name and the binder of its callback.
struct NativeBinding
{
    std::string_view name;
    bool (*bind)(RE::BSScript::IVirtualMachine& a_vm, std::string_view a_object, std::string_view a_name);
};

// Every native, in binding order.
std::span<const NativeBinding> GetNativeBindings();

} // namespace Velmirante

// Called by the kit's script start-up hook with the address of the game's machine pointer; ends the
// process without a machine.
void RegisterPapyrusScripts(RE::BSScript::IVirtualMachine** a_vm);

// Registers the script object types; a refusal shows its box and ends the process.
void RegisterPapyrusObjectTypes(RE::BSScript::IVirtualMachine& a_vm);

// Binds the table; returns its size.
std::int32_t BindPapyrusNatives(RE::BSScript::IVirtualMachine& a_vm);
