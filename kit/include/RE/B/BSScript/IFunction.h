#pragma once

// A function object the script machine binds and calls. The kit builds native ones; the machine
// (the simulated game, built with the same headers) calls them through C++ virtual dispatch.

#include <cstdint>
#include <span>
#include <vector>

#include "RE/B/BSScript/TypeInfo.h"
#include "RE/B/BSScript/Variable.h"

namespace RE::BSScript {

class IVirtualMachine;

class IFunction
{
public:
    IFunction() = default;
    IFunction(const IFunction&) = delete;
    IFunction& operator=(const IFunction&) = delete;
    virtual ~IFunction() = default;

    virtual const char* GetName() const = 0;
    virtual const char* GetObjectTypeName() const = 0;
    virtual TypeInfo GetReturnType() const = 0;
    // Script type name of the result ("None", "Int", "Form[]", "Actor", ...).
    virtual const char* GetReturnTypeName() const = 0;
    virtual std::uint32_t GetParamCount() const = 0;
    virtual TypeInfo GetParamType(std::uint32_t a_index) const = 0;
    virtual const char* GetParamTypeName(std::uint32_t a_index) const = 0;
    virtual bool GetIsStatic() const = 0;
    virtual bool GetIsNative() const = 0;
    virtual bool GetIsLatent() const = 0;

    // Runs the function with the arguments (GetParamCount() of them, in order) and stores the result.
    // False when the arguments cannot be unpacked.
    virtual bool Invoke(IVirtualMachine& a_vm, std::uint32_t a_stackID, const Variable& a_self,
                        std::span<const Variable> a_args, Variable& a_result) = 0;
};

// Fills the arguments of a static call the plugin asks the machine to make.
class IFunctionArguments
{
public:
    IFunctionArguments() = default;
    IFunctionArguments(const IFunctionArguments&) = delete;
    IFunctionArguments& operator=(const IFunctionArguments&) = delete;
    virtual ~IFunctionArguments() = default;

    virtual bool operator()(std::vector<Variable>& a_args) const = 0;
};

// Receives the result of a static call; may be omitted.
class IStackCallbackFunctor
{
public:
    IStackCallbackFunctor() = default;
    IStackCallbackFunctor(const IStackCallbackFunctor&) = delete;
    IStackCallbackFunctor& operator=(const IStackCallbackFunctor&) = delete;
    virtual ~IStackCallbackFunctor() = default;

    virtual void operator()(const Variable& a_result) = 0;
};

} // namespace RE::BSScript
