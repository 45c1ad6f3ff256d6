#pragma once

// The plugin's view of the loader: start-up, the interfaces it hands over, and the version words.

#include <cstdint>
#include <string_view>

#include "SFSE/Interfaces.h"

namespace SFSE {

using LoadInterface = LoadInterfaceData;

// Keeps the load interface, opens the log and queries every interface. Stops the process with
// "interface is null" for a null interface and "interface definition is out of date" for an
// interface newer than the kit knows.
void Init(const LoadInterface* a_intfc, bool a_log = true);

// Valid after Init.
PluginHandle GetPluginHandle() noexcept;
std::uint32_t GetSFSEVersion() noexcept;    // packed
std::uint32_t GetRuntimeVersion() noexcept; // packed
const LoadInterface* GetLoadInterface() noexcept;

class MessagingInterface
{
public:
    // Registers the listener for messages from sender; logs "Failed to register messaging listener
    // for {}" and returns false when the loader refuses.
    bool RegisterListener(MessagingCallback a_callback, const char* a_sender = "SFSE") const;
    std::uint32_t Version() const noexcept { return data_->interfaceVersion; }

    const MessagingInterfaceData* data_;
};

class TrampolineInterface
{
public:
    // Memory within +-2 GiB of the game's code, or null.
    void* AllocateFromBranchPool(std::size_t a_size) const;
    void* AllocateFromLocalPool(std::size_t a_size) const;

    const TrampolineInterfaceData* data_;
};

// Null when the loader did not offer the interface.
const MessagingInterface* GetMessagingInterface() noexcept;
const TrampolineInterface* GetTrampolineInterface() noexcept;
const MenuInterfaceData* GetMenuInterface() noexcept;
const TaskInterfaceData* GetTaskInterface() noexcept;

// The name field of this plugin's exported record; the log is named after it.
std::string_view GetPluginName() noexcept;

} // namespace SFSE
