#pragma once

// Static calls into scripts with C++ arguments, packed into script values by the kit's marshalling.

#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "RE/B/BSFixedString.h"
#include "RE/B/BSScript/IFunction.h"
#include "RE/B/BSScript/IVirtualMachine.h"
#include "RE/B/BSScript/NativeFunction.h"

namespace RE::BSScript {

// Holds copies of the arguments and packs them when the machine asks, as often as it asks.
template <class... Args> class PackedArguments final : public IFunctionArguments
{
public:
    PackedArguments(IVirtualMachine& a_vm, Args... a_args) : vm_(a_vm), args_(std::move(a_args)...) {}

    bool operator()(std::vector<Variable>& a_out) const override
    {
        a_out.clear();
        a_out.reserve(sizeof...(Args));
        std::apply([&](const auto&... a_arg) { (a_out.push_back(detail::pack(vm_, Normalize(a_arg))), ...); },
                   args_);
        return true;
    }

private:
    // Form pointers of any class go as forms, alias pointers of any class as aliases.
    template <class T> static decltype(auto) Normalize(const T& a_value)
    {
        if constexpr (detail::form_pointer<T>) {
            return static_cast<const TESForm*>(a_value);
        } else if constexpr (detail::alias_pointer<T>) {
            return static_cast<const BGSBaseAlias*>(a_value);
        } else {
            return (a_value);
        }
    }

    IVirtualMachine& vm_;
    std::tuple<Args...> args_;
};

template <class... Args>
bool IVirtualMachine::DispatchStaticCall(const BSFixedString& a_className, const BSFixedString& a_function,
                                         IStackCallbackFunctor* a_callback, Args... a_args)
{
    // the machine owns the arguments from here on and packs them when it runs the call
    const auto* arguments = new PackedArguments<std::decay_t<Args>...>(*this, std::move(a_args)...);
    return DispatchStaticCall(a_className.c_str(), a_function.c_str(), arguments, a_callback);
}

} // namespace RE::BSScript
