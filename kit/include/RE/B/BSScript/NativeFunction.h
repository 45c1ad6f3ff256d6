/*
 * Turns a plain C++ function into an object the script machine can call, with its script signature
 * worked out at compile time. BindNativeMethod deduces the result and parameter types from the
 * function pointer, builds a NativeFunction for them and gives it to the machine. The machine then
 * reads the signature through the getters and makes each call through Invoke, which unpacks the
 * arguments into a tuple, runs the callback and packs its result. The type table script_type feeds
 * the getters, while unpack and pack convert the values, so a new type needs an entry in the table
 * and a branch in both functions.
 */
#pragma once

// Native function objects built from a callback's C++ signature
//   R (IVirtualMachine&, std::uint32_t stackID, std::monostate, Args...)
// with the marshalling between script values and the callback's types:
//   Bool <-> bool, Int <-> 32-bit integers, Float <-> float, String <-> std::string / BSFixedString,
//   a form class <-> pointer to that class (none, an alias and a form of another class <-> null),
//   an alias class <-> pointer to that class (none, a form and an alias of another class <-> null),
//   T[] <-> std::vector<T>.

#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "RE/B/BGSBaseAlias.h"
#include "RE/B/BSFixedString.h"
#include "RE/B/BSScript/IFunction.h"
#include "RE/B/BSScript/IVirtualMachine.h"
#include "RE/M/MemoryManager.h"
#include "RE/T/TESForm.h"
#include "SFSE/Log.h"

namespace RE::BSScript {

namespace detail {

template <class T> struct is_vector : std::false_type
{
};
template <class T> struct is_vector<std::vector<T>> : std::true_type
{
};

// The class itself counts as derived, so TESForm* matches too, and const is stripped from the
// pointee so that const TESForm* is accepted.
template <class T>
concept form_pointer =
    std::is_pointer_v<T> && std::derived_from<std::remove_cv_t<std::remove_pointer_t<T>>, TESForm>;

template <class T>
concept alias_pointer =
    std::is_pointer_v<T> && std::derived_from<std::remove_cv_t<std::remove_pointer_t<T>>, BGSBaseAlias>;

// Only types that own their text are listed. A std::string_view or const char* parameter matches
// no script_type and does not compile.
template <class T>
concept string_like = std::same_as<T, std::string> || std::same_as<T, BSFixedString>;

template <class T>
concept scalar = std::same_as<T, bool> || std::same_as<T, std::int32_t> || std::same_as<T, std::uint32_t> ||
    std::same_as<T, float>;

// Left undefined on purpose: a callback with a type that has no specialization below stops at
// compile time instead of binding with a wrong signature.
template <class T> struct script_type;

template <> struct script_type<void>
{
    static constexpr TypeInfo::RawType raw = TypeInfo::RawType::kNone;
    static std::string name() { return "None"; }
};
template <> struct script_type<bool>
{
    static constexpr TypeInfo::RawType raw = TypeInfo::RawType::kBool;
    static std::string name() { return "Bool"; }
};
template <> struct script_type<std::int32_t>
{
    static constexpr TypeInfo::RawType raw = TypeInfo::RawType::kInt;
    static std::string name() { return "Int"; }
};
// Script signatures have one Int for both, so an unsigned parameter is announced exactly like a
// signed one.
template <> struct script_type<std::uint32_t> : script_type<std::int32_t>
{
};
template <> struct script_type<float>
{
    static constexpr TypeInfo::RawType raw = TypeInfo::RawType::kFloat;
    static std::string name() { return "Float"; }
};
template <string_like T> struct script_type<T>
{
    static constexpr TypeInfo::RawType raw = TypeInfo::RawType::kString;
    static std::string name() { return "String"; }
};
// The raw type says only that the value is an object; the class shows in the name alone, taken
// from the class's kScriptClass.
template <form_pointer T> struct script_type<T>
{
    static constexpr TypeInfo::RawType raw = TypeInfo::RawType::kObject;
    static std::string name() { return std::remove_cv_t<std::remove_pointer_t<T>>::kScriptClass; }
};
template <alias_pointer T> struct script_type<T>
{
    static constexpr TypeInfo::RawType raw = TypeInfo::RawType::kObject;
    static std::string name() { return std::remove_cv_t<std::remove_pointer_t<T>>::kScriptClass; }
};
// Built from the element's entry: std::vector<std::int32_t> takes kInt through array_of() and
// "Int" plus "[]", giving "Int[]".
template <class T> struct script_type<std::vector<T>>
{
    static constexpr TypeInfo::RawType raw = TypeInfo(script_type<T>::raw).array_of().raw();
    static std::string name() { return script_type<T>::name() + "[]"; }
};

// The type an argument is stored as while the callback runs: const std::string& becomes
// std::string, so a reference parameter has a real object to bind to.
template <class T> using arg_t = std::remove_cvref_t<T>;

// Unpacks one value; false when the value's tag does not fit the type.
template <class T> bool unpack(const Variable& a_var, T& a_out)
{
    using RawType = TypeInfo::RawType;
    // Tags must match exactly, with no conversion between numbers: an Int passed for a float
    // parameter makes unpack return false.
    if constexpr (std::same_as<T, bool>) {
        if (a_var.type.raw() != RawType::kBool) {
            return false;
        }
        a_out = a_var.value.b;
    } else if constexpr (std::same_as<T, std::int32_t>) {
        if (a_var.type.raw() != RawType::kInt) {
            return false;
        }
        a_out = a_var.value.i;
    } else if constexpr (std::same_as<T, std::uint32_t>) {
        if (a_var.type.raw() != RawType::kInt) {
            return false;
        }
        // Takes the same 32 bits as unsigned, so a script's -1 arrives as 4294967295.
        a_out = a_var.value.u;
    } else if constexpr (std::same_as<T, float>) {
        if (a_var.type.raw() != RawType::kFloat) {
            return false;
        }
        a_out = a_var.value.f;
    } else if constexpr (std::same_as<T, std::string>) {
        if (a_var.type.raw() != RawType::kString && !a_var.is_none()) {
            return false;
        }
        // None and a null text pointer both become an empty string; building a std::string from a
        // null pointer would be undefined behaviour.
        a_out = a_var.is_none() || !a_var.value.s ? std::string() : std::string(a_var.value.s);
    } else if constexpr (std::same_as<T, BSFixedString>) {
        if (a_var.type.raw() != RawType::kString && !a_var.is_none()) {
            return false;
        }
        // from_pooled takes a reference of its own, so the callback may keep the string after the
        // script value has given up its own.
        a_out = BSFixedString::from_pooled(a_var.is_none() ? nullptr : a_var.value.s);
    } else if constexpr (form_pointer<T>) {
        using Class = std::remove_cv_t<std::remove_pointer_t<T>>;
        if (a_var.is_none()) {
            a_out = nullptr;
            return true;
        }
        // A value that is no object fails the call, but an object of the wrong class unpacks as
        // null and the call goes ahead. Callbacks must therefore check their pointers.
        if (a_var.type.raw() != RawType::kObject) {
            return false;
        }
        TESForm* form = a_var.value.obj;
        // an alias has no form type to ask for
        a_out = form && !BGSBaseAlias::IsKindOf(form) && Class::MatchesFormType(form->GetFormTypeCode())
                    ? static_cast<T>(form)
                    : nullptr;
    } else if constexpr (alias_pointer<T>) {
        using Class = std::remove_cv_t<std::remove_pointer_t<T>>;
        if (a_var.is_none()) {
            a_out = nullptr;
            return true;
        }
        if (a_var.type.raw() != RawType::kObject) {
            return false;
        }
        BGSBaseAlias* alias = a_var.value.alias;
        a_out = Class::IsKindOf(alias) ? static_cast<T>(alias) : nullptr;
    } else if constexpr (is_vector<T>::value) {
        using Element = typename T::value_type;
        a_out.clear();
        // None and a missing array count as an empty list, not as an error.
        if (a_var.is_none() || !a_var.value.arr) {
            return true;
        }
        if (a_var.type.raw() != script_type<T>::raw) {
            return false;
        }
        const Array& array = *a_var.value.arr;
        a_out.reserve(array.size);
        for (std::uint32_t i = 0; i < array.size; ++i) {
            Element element{};
            // Each element goes through the unpack for its own type, and one that does not fit
            // fails the whole array, and with it the call.
            if (!unpack(array.elements[i], element)) {
                return false;
            }
            a_out.push_back(std::move(element));
        }
    } else {
        // The condition depends on T, so it fires only when this branch is instantiated for an
        // unsupported type.
        static_assert(!sizeof(T), "no script type for this argument");
    }
    return true;
}

template <class T> Variable pack(IVirtualMachine& a_vm, const T& a_value)
{
    if constexpr (std::same_as<T, bool>) {
        return Variable::Bool(a_value);
    } else if constexpr (std::same_as<T, std::int32_t>) {
        return Variable::Int(a_value);
    } else if constexpr (std::same_as<T, std::uint32_t>) {
        // Int(0) sets the tag, then the unsigned member replaces the payload with all 32 bits
        // kept: 4294967295 reads as -1 in a script.
        Variable v = Variable::Int(0);
        v.value.u = a_value;
        return v;
    } else if constexpr (std::same_as<T, float>) {
        return Variable::Float(a_value);
    } else if constexpr (std::same_as<T, std::string>) {
        // the value holds the pool's reference; the machine gives it back when it is done with the value
        return Variable::PooledString(BSFixedString(a_value).release());
    } else if constexpr (std::same_as<T, BSFixedString>) {
        // The temporary copy takes a reference and release() passes it to the value, so a_value
        // keeps its own.
        return Variable::PooledString(BSFixedString(a_value).release());
    } else if constexpr (form_pointer<T>) {
        return Variable::Object(const_cast<TESForm*>(static_cast<const TESForm*>(a_value)));
    } else if constexpr (alias_pointer<T>) {
        return Variable::Object(const_cast<BGSBaseAlias*>(static_cast<const BGSBaseAlias*>(a_value)));
    } else if constexpr (is_vector<T>::value) {
        using Element = typename T::value_type;
        const TypeInfo elementType{script_type<Element>::raw};
        Array* array = a_vm.CreateArray(elementType, static_cast<std::uint32_t>(a_value.size()));
        // An array the machine cannot make turns the result into None; Invoke still returns true
        // in that case.
        if (!array) {
            return Variable::None();
        }
        for (std::uint32_t i = 0; i < array->size; ++i) {
            array->elements[i] = pack<Element>(a_vm, a_value[i]);
        }
        return Variable::ArrayOf(elementType, array);
    } else {
        static_assert(!sizeof(T), "no script type for this result");
    }
}

} // namespace detail

template <class R, class... Args> class NativeFunction final : public IFunction
{
public:
    using Callback = R (*)(IVirtualMachine&, std::uint32_t, std::monostate, Args...);

    // The names are built once and kept as members because the getters return bare char pointers
    // into them, valid as long as this object lives.
    NativeFunction(std::string_view a_object, std::string_view a_function, Callback a_callback)
        : object_(a_object), name_(a_function),
          callback_(a_callback), paramNames_{detail::script_type<detail::arg_t<Args>>::name()...},
          returnName_(detail::script_type<std::remove_cvref_t<R>>::name())
    {
    }

    const char* GetName() const override { return name_.c_str(); }
    const char* GetObjectTypeName() const override { return object_.c_str(); }
    TypeInfo GetReturnType() const override { return detail::script_type<std::remove_cvref_t<R>>::raw; }
    const char* GetReturnTypeName() const override { return returnName_.c_str(); }
    std::uint32_t GetParamCount() const override { return sizeof...(Args); }
    TypeInfo GetParamType(std::uint32_t a_index) const override
    {
        // The extra kNone entry keeps the array from being empty for a callback without
        // parameters; the index check below means it is never read.
        static constexpr std::array<TypeInfo::RawType, sizeof...(Args) + 1> types{
            detail::script_type<detail::arg_t<Args>>::raw..., TypeInfo::RawType::kNone};
        return a_index < sizeof...(Args) ? TypeInfo(types[a_index]) : TypeInfo();
    }
    const char* GetParamTypeName(std::uint32_t a_index) const override
    {
        return a_index < sizeof...(Args) ? paramNames_[a_index].c_str() : "";
    }
    bool GetIsStatic() const override { return true; }
    bool GetIsNative() const override { return true; }
    // Not latent: the result is already stored when Invoke returns.
    bool GetIsLatent() const override { return false; }

    // The self value is ignored, as the function is static; the callback receives std::monostate
    // in its place.
    bool Invoke(IVirtualMachine& a_vm, std::uint32_t a_stackID, const Variable&,
                std::span<const Variable> a_args, Variable& a_result) override
    {
        if (a_args.size() != sizeof...(Args)) {
            return false;
        }
        return invoke(a_vm, a_stackID, a_args, a_result, std::index_sequence_for<Args...>{});
    }

private:
    template <std::size_t... I>
    bool invoke(IVirtualMachine& a_vm, std::uint32_t a_stackID,
                [[maybe_unused]] std::span<const Variable> a_args, Variable& a_result,
                std::index_sequence<I...>)
    {
        std::tuple<detail::arg_t<Args>...> values{};
        // The fold unpacks from left to right and stops at the first misfit, before the callback
        // has run and with a_result untouched. Without parameters it is true.
        if (!(detail::unpack(a_args[I], std::get<I>(values)) && ...)) {
            return false;
        }
        if constexpr (std::is_void_v<R>) {
            // The tuple outlives the call, so reference parameters stay valid until the callback
            // returns, while by-value ones are moved out of it.
            callback_(a_vm, a_stackID, std::monostate{}, std::move(std::get<I>(values))...);
            a_result = Variable::None();
        } else {
            a_result = detail::pack<std::remove_cvref_t<R>>(
                a_vm, callback_(a_vm, a_stackID, std::monostate{}, std::move(std::get<I>(values))...));
        }
        return true;
    }

    std::string object_;
    std::string name_;
    Callback callback_;
    std::array<std::string, sizeof...(Args)> paramNames_;
    std::string returnName_;
};

template <class F>
bool IVirtualMachine::BindNativeMethod(std::string_view a_object, std::string_view a_function, F a_callback,
                                       bool a_callableFromTasklets)
{
    // Deduction needs a real function pointer type and applies no conversions, so a captureless
    // lambda has to be passed with a leading unary plus.
    auto* function =
        [&]<class R, class... Args>(R (*a_fn)(IVirtualMachine&, std::uint32_t, std::monostate, Args...)) {
            return static_cast<IFunction*>(
                make_game_object<NativeFunction<R, Args...>>(a_object, a_function, a_fn));
        }(a_callback);

    if (!BindNativeMethod(function)) {
        SFSE::log::warn("failed to register method \"{}\" on object \"{}\"", a_function, a_object);
        // a refused function stays the kit's
        function->~IFunction();
        // The block goes back to the game's memory manager, and only after the destructor has
        // freed the strings inside it.
        MemoryManager::Deallocate(function);
        return false;
    }
    // The names come from the function object because its strings end in a zero byte, which a
    // string_view does not promise. This runs only after a successful bind, since a refused object
    // is already destroyed.
    SetCallableFromTasklets(function->GetObjectTypeName(), function->GetName(), a_callableFromTasklets);
    return true;
}

} // namespace RE::BSScript
