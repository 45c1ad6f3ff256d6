#pragma once

// The simulated game's script machine: object types, bound natives, calls into natives and the
// queue of static calls natives make.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RE/B/BSScript/Variable.h"
#include "sim/Game.h"

namespace RE {
class BGSBaseAlias;
class TESForm;
} // namespace RE

namespace sim {

// A script value as the machine's callers see it: no pooled pointers, arrays by value.
struct Value
{
    enum class Kind
    {
        kNone,
        kBool,
        kInt,
        kFloat,
        kString,
        kForm,  // form may be null (none) with a class name
        kAlias, // alias may be null (none) with an alias class name
        kArray,
    };

    Kind kind{Kind::kNone};
    bool b{false};
    std::int32_t i{0};
    float f{0.0f};
    std::string s;
    RE::TESForm* form{nullptr};
    RE::BGSBaseAlias* alias{nullptr};
    Kind elementKind{Kind::kNone}; // for arrays
    std::vector<Value> elements;

    static Value None() { return {}; }
    static Value Bool(bool a_value);
    static Value Int(std::int32_t a_value);
    static Value Float(float a_value);
    static Value String(std::string a_value);
    static Value Form(RE::TESForm* a_form);
    static Value Alias(RE::BGSBaseAlias* a_alias);
    static Value Array(Kind a_elementKind, std::vector<Value> a_elements);
};

// "true", "-1", "1.5", "\"text\"", "[Form 00000014]", "[Alias 0001A2B3/3]" (quest form ID / alias ID),
// "none", "[1, 2]"
std::string ToString(const Value& a_value);

// A static call a native queued on the script machine.
struct QueuedCall
{
    std::string className;
    std::string functionName;
    std::vector<Value> args;
};

struct CallResult
{
    bool called{false}; // a native of that name was bound and its arguments fitted
    std::string error;  // why not, when not called
    Value result;
};

class ScriptMachine
{
public:
    // Natives bound so far, in binding order.
    std::vector<BoundNative> Natives() const;
    std::optional<BoundNative> FindNative(std::string_view a_class, std::string_view a_function) const;
    // Object types registered: (form type, class name) in order.
    std::vector<std::pair<std::uint32_t, std::string>> ObjectTypes() const;

    // Calls a bound native by class and function name (case-insensitive) with the arguments.
    // Safe from several threads at once.
    CallResult Call(std::string_view a_class, std::string_view a_function, const std::vector<Value>& a_args,
                    std::uint32_t a_stackID = 1);

    // Static calls queued by natives, oldest first, their arguments packed for the view (a call whose
    // arguments cannot be packed shows none); Take empties the queue.
    std::vector<QueuedCall> Queued() const;
    std::vector<QueuedCall> TakeQueued();

    // A script's global function, run with the call's arguments.
    using ScriptHandler = std::function<void(const std::vector<Value>& a_args)>;
    // Defines (or redefines) the function of a script class; names compare case-insensitively.
    // A new game forgets every definition.
    void DefineScript(std::string_view a_class, std::string_view a_function, ScriptHandler a_handler);
    // Runs the calls queued so far, oldest first: each call's arguments are packed now, then the script
    // function that the call names runs outside the machine's locks (it may call natives; calls they
    // queue wait for the next run). Calls no script defines, and calls whose arguments cannot be packed,
    // are dropped and appended to a_dropped. Returns the number of calls run.
    std::size_t RunQueued(std::vector<QueuedCall>* a_dropped = nullptr);

    struct Impl;
    explicit ScriptMachine(Impl* a_impl) : impl_(a_impl) {}

private:
    Impl* impl_;
};

} // namespace sim
