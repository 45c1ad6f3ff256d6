#pragma once

// The game's script machine. Its functions are reached through virtual slots of the game object.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "RE/B/BSFixedString.h"
#include "RE/B/BSScript/IFunction.h"
#include "RE/B/BSScript/TypeInfo.h"
#include "RE/B/BSScript/Variable.h"
#include "RE/IDs/Cache.h"
#include "RE/IDs/Script.h"
#include "RE/Layout.h"
#include "REL/Function.h"

namespace RE::BSScript {

class IVirtualMachine
{
public:
    // Virtual slots of the game's script machine.
    static constexpr REL::VirtualSlot<bool(IVirtualMachine*, std::uint32_t formType, const char* className)>
        kSlot_RegisterObjectType{0xC};
    static constexpr REL::VirtualSlot<bool(IVirtualMachine*, IFunction* function)> kSlot_BindNativeMethod{
        0x14};
    static constexpr REL::VirtualSlot<void(IVirtualMachine*, const char* className, const char* function,
                                           bool callable)>
        kSlot_SetCallableFromTasklets{0x15};
    static constexpr REL::VirtualSlot<bool(IVirtualMachine*, const TypeInfo* elementType, std::uint32_t size,
                                           Array** out)>
        kSlot_CreateArray{0x1C};
    // args: made with new, owned by the machine from the call on: it deletes it after packing, also when it
    // refuses the call
    static constexpr REL::VirtualSlot<bool(IVirtualMachine*, const char* className, const char* function,
                                           const IFunctionArguments* args, IStackCallbackFunctor* callback)>
        kSlot_DispatchStaticCall{0x29};

    bool RegisterObjectType(std::uint32_t a_formType, const char* a_className)
    {
        return kSlot_RegisterObjectType(this, a_formType, a_className);
    }

    bool BindNativeMethod(IFunction* a_function) { return kSlot_BindNativeMethod(this, a_function); }

    void SetCallableFromTasklets(const char* a_className, const char* a_function, bool a_callable)
    {
        kSlot_SetCallableFromTasklets(this, a_className, a_function, a_callable);
    }

    // Null when the machine cannot make the array.
    Array* CreateArray(TypeInfo a_elementType, std::uint32_t a_size)
    {
        Array* out = nullptr;
        const bool made = kSlot_CreateArray(this, &a_elementType, a_size, &out);
        return made ? out : nullptr;
    }

    // Queues a static call. a_args (may be null) must come from new: the machine takes it and deletes it
    // once it has packed the arguments, or at once when it refuses the call. a_callback stays the caller's.
    bool DispatchStaticCall(const char* a_className, const char* a_function, const IFunctionArguments* a_args,
                            IStackCallbackFunctor* a_callback)
    {
        return kSlot_DispatchStaticCall(this, a_className, a_function, a_args, a_callback);
    }

    // Calls the global function of a script class with copies of the arguments, which the machine packs
    // as script values when it runs the call.
    template <class... Args>
    bool DispatchStaticCall(const BSFixedString& a_className, const BSFixedString& a_function,
                            IStackCallbackFunctor* a_callback, Args... a_args);

    // Creates the kit's native function object for the callback on the game heap, binds it and marks
    // it callable from tasklets. A refusal logs "failed to register method "{}" on object "{}"".
    template <class F>
    bool BindNativeMethod(std::string_view a_object, std::string_view a_function, F a_callback,
                          bool a_callableFromTasklets = true);

    void* vtable; // 00
};

} // namespace RE::BSScript

namespace RE {

// The script-machine owner the game keeps in a global.
class GameVM
{
public:
    // Null when the global is empty.
    static GameVM* GetSingleton() { return *ID::Global<ID::GameVM::Singleton>(); }

    void* vtable;                    // 00
    std::uint8_t pad08[0xD0];        // 08
    BSScript::IVirtualMachine* impl; // D8
};
RE_ASSERT_OFFSET(GameVM, impl, 0xD8);

} // namespace RE
