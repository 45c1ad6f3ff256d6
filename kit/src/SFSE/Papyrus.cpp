/*
 * Lets plugins run callbacks right after the game registers its own script objects. The first
 * SetPapyrusCallback call redirects a call in the game's start-up code to
 * RegisterScriptObjectsHook, which calls the previous target and then the stored callbacks. One
 * State instance, guarded by its mutex, links the two sides.
 */
#include "SFSE/Papyrus.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#include "RE/IDs.h"
#include "SFSE/API.h"
#include "SFSE/Log.h"
#include "SFSE/Trampoline.h"

namespace SFSE {
namespace {

using RegisterScriptObjectsFn = decltype(RE::ID::ScriptStartup::RegisterScriptObjects)::Pointer;

struct State
{
    std::mutex lock;
    std::vector<PapyrusCallback> callbacks;
    bool hooked{false};
    bool ran{false};
    RegisterScriptObjectsFn original{nullptr};
    Trampoline trampoline;
};

State& state()
{
    static State instance;
    return instance;
}

// Runs where the game registers its own script objects: the game's work first, then the plugin's.
void RegisterScriptObjectsHook(RE::BSScript::IVirtualMachine** a_vm)
{
    auto& s = state();
    s.original(a_vm);

    std::vector<PapyrusCallback> callbacks;
    {
        // The list is copied under the lock and run after its release, so a callback may itself
        // call SetPapyrusCallback without deadlocking on the non-recursive mutex.
        std::lock_guard lock(s.lock);
        // On a second pass through the call site only the game's own registration runs again.
        if (s.ran) {
            return;
        }
        s.ran = true;
        callbacks = s.callbacks;
    }
    for (const auto& callback : callbacks) {
        callback(a_vm);
    }
}

bool InstallHook(State& a_state)
{
    constexpr std::size_t kSlotSize = 14;
    const std::uintptr_t site =
        RE::ID::ScriptStartup::Function.address() + RE::ID::ScriptStartup::RegisterCallOffset;
    // 0xE8 is the opcode of a five-byte relative call; any other byte leaves the code untouched.
    if (*reinterpret_cast<const std::uint8_t*>(site) != 0xE8) {
        log::error("script start-up call site holds no call");
        return false;
    }

    void* memory = nullptr;
    if (const auto* trampolines = GetTrampolineInterface()) {
        memory = trampolines->AllocateFromBranchPool(kSlotSize);
    }
    if (memory) {
        a_state.trampoline.set_trampoline(memory, kSlotSize);
    } else {
        a_state.trampoline.create(kSlotSize);
    }

    a_state.original = reinterpret_cast<RegisterScriptObjectsFn>(
        a_state.trampoline.write_call<5>(site, reinterpret_cast<std::uintptr_t>(&RegisterScriptObjectsHook)));
    return true;
}

} // namespace

bool SetPapyrusCallback(PapyrusCallback a_callback)
{
    auto& s = state();
    std::lock_guard lock(s.lock);
    if (!s.hooked) {
        // On failure the callback is not stored and hooked stays false, so the next call tries the
        // installation again.
        if (!InstallHook(s)) {
            return false;
        }
        s.hooked = true;
    }
    s.callbacks.push_back(std::move(a_callback));
    return true;
}

} // namespace SFSE
