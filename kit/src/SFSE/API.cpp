/*
 * Connects a plugin to the loader. Init stores the load interface, the plugin handle and the
 * queried interfaces in one shared State, and the getters read from it. Before Init they return
 * null, zero or kInvalidPluginHandle. Init also passes the runtime version to REL::Module, so it
 * has to run before the first ID lookup.
 */
#include "SFSE/API.h"

#include "REL/Relocation.h"
#include "SFSE/Log.h"

// The plugin's exported record; weak so the kit also links into programs that are not plugins.
extern "C" __attribute__((weak)) const SFSE::PluginVersionData SFSEPlugin_Version;

namespace SFSE {
namespace {

struct State
{
    const LoadInterface* load{nullptr};
    PluginHandle handle{kInvalidPluginHandle};
    MessagingInterface messaging{};
    TrampolineInterface trampoline{};
    const MenuInterfaceData* menu{nullptr};
    const TaskInterfaceData* task{nullptr};
};

State& state()
{
    static State instance;
    return instance;
}

template <class T> const T* query(const LoadInterface* a_intfc, InterfaceID a_id, std::uint32_t a_newestKnown)
{
    const auto* result = static_cast<const T*>(a_intfc->QueryInterface(a_id));
    // An interface newer than the known definition is fatal, as its layout may differ. An older
    // one passes, and a missing one is returned as null for the caller to handle.
    if (result && result->interfaceVersion > a_newestKnown) {
        stl::report_and_fail("interface definition is out of date");
    }
    return result;
}

} // namespace

void Init(const LoadInterface* a_intfc, bool a_log)
{
    if (!a_intfc) {
        stl::report_and_fail("interface is null");
    }

    // Opened before the queries so that a failure in them can reach the log sinks.
    if (a_log) {
        log::init(GetPluginName());
    }

    auto& s = state();
    // Only the pointer is kept, so the interface must stay alive for as long as the getters are
    // used.
    s.load = a_intfc;
    s.handle = a_intfc->GetPluginHandle();
    // IDDatabase picks its file by this version and loads only once, so a later change would not
    // reload it.
    REL::Module::get().set_runtime_version(a_intfc->runtimeVersion);

    const auto* messaging =
        query<MessagingInterfaceData>(a_intfc, kMessaging, MessagingInterfaceData::kVersion);
    const auto* trampoline =
        query<TrampolineInterfaceData>(a_intfc, kTrampoline, TrampolineInterfaceData::kVersion);
    s.menu = query<MenuInterfaceData>(a_intfc, kMenu, MenuInterfaceData::kVersion);
    s.task = query<TaskInterfaceData>(a_intfc, kTask, TaskInterfaceData::kVersion);
    s.messaging.data_ = messaging;
    s.trampoline.data_ = trampoline;
}

PluginHandle GetPluginHandle() noexcept
{
    return state().handle;
}

std::uint32_t GetSFSEVersion() noexcept
{
    return state().load ? state().load->sfseVersion : 0;
}

std::uint32_t GetRuntimeVersion() noexcept
{
    return state().load ? state().load->runtimeVersion : 0;
}

const LoadInterface* GetLoadInterface() noexcept
{
    return state().load;
}

bool MessagingInterface::RegisterListener(MessagingCallback a_callback, const char* a_sender) const
{
    // A null sender is handed on unchanged; only the log line replaces it with an empty text.
    if (!data_->RegisterListener(GetPluginHandle(), a_sender, a_callback)) {
        log::error("Failed to register messaging listener for {}", a_sender ? a_sender : "");
        return false;
    }
    return true;
}

void* TrampolineInterface::AllocateFromBranchPool(std::size_t a_size) const
{
    return data_->AllocateFromBranchPool(GetPluginHandle(), a_size);
}

void* TrampolineInterface::AllocateFromLocalPool(std::size_t a_size) const
{
    return data_->AllocateFromLocalPool(GetPluginHandle(), a_size);
}

const MessagingInterface* GetMessagingInterface() noexcept
{
    // The wrapper always exists, but its methods dereference data_, so it is handed out only once
    // data_ is set.
    return state().messaging.data_ ? &state().messaging : nullptr;
}

const TrampolineInterface* GetTrampolineInterface() noexcept
{
    return state().trampoline.data_ ? &state().trampoline : nullptr;
}

const MenuInterfaceData* GetMenuInterface() noexcept
{
    return state().menu;
}

const TaskInterfaceData* GetTaskInterface() noexcept
{
    return state().task;
}

std::string_view GetPluginName() noexcept
{
    // The record is a weak symbol: in a program that does not define it, its address is null and
    // reading the name would crash.
    if (&SFSEPlugin_Version == nullptr) {
        return {};
    }
    const auto& name = SFSEPlugin_Version.name;
    std::size_t length = 0;
    // Bounded by the array size, because a name that fills the whole field has no terminator.
    while (length < sizeof(name) && name[length] != '\0') {
        ++length;
    }
    return std::string_view(name, length);
}

} // namespace SFSE
