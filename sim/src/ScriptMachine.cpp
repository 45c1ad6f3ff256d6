#include "sim/ScriptMachine.h"
#include "Strings.h"
#include "Text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <shared_mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "ModuleImage.h"
#include "Placers.h"
#include "RE/B/BGSBaseAlias.h"
#include "RE/B/BSScript/IFunction.h"
#include "RE/B/BSScript/IVirtualMachine.h"
#include "RE/B/BSScript/TypeInfo.h"
#include "RE/B/BSScript/Variable.h"
#include "RE/IDs.h"
#include "RE/T/TESForm.h"
#include "ScriptMachineIDs.h"
#include "ScriptMachineImpl.h"
#include "pex/Pex.h"
#include "sim/Game.h"
#include "sim/Quests.h"
#include "sim/Strings.h"

namespace sim {

using RE::BSScript::Array;
using RE::BSScript::IFunction;
using RE::BSScript::IFunctionArguments;
using RE::BSScript::IStackCallbackFunctor;
using RE::BSScript::IVirtualMachine;
using RE::BSScript::TypeInfo;
using RE::BSScript::Variable;
using RawType = TypeInfo::RawType;

namespace {

// The machine's virtual table is longer than the highest slot the kit calls.
constexpr std::size_t kVtableSlots = 48;
// Each unexpected-slot entry: mov esi, slot; movabs rax, handler; jmp rax; int3 padding.
constexpr std::size_t kStubSize = 32;
// Larger requests are refused like an exhausted heap would refuse them.
constexpr std::uint32_t kMaxArraySize = 1u << 20;

std::string LowerCopy(std::string_view a_text)
{
    std::string out(a_text);
    for (auto& c : out) {
        c = LowerAscii(c);
    }
    return out;
}

// Script names compare case-insensitively; the table keys keep the case they were bound with.
struct NameView
{
    std::string_view className;
    std::string_view functionName;
};

struct NameKey
{
    std::string className;
    std::string functionName;

    operator NameView() const noexcept { return {className, functionName}; }
};

struct NameHash
{
    using is_transparent = void;

    std::size_t operator()(NameView a_name) const noexcept
    {
        std::uint64_t hash = 14695981039346656037ull;
        auto mix = [&](std::string_view a_text) {
            for (const char c : a_text) {
                hash = (hash ^ static_cast<unsigned char>(LowerAscii(c))) * 1099511628211ull;
            }
            hash = (hash ^ 0x1Fu) * 1099511628211ull;
        };
        mix(a_name.className);
        mix(a_name.functionName);
        return static_cast<std::size_t>(hash);
    }
};

struct NameEqual
{
    using is_transparent = void;

    bool operator()(NameView a_left, NameView a_right) const noexcept
    {
        return EqualsNoCase(a_left.className, a_right.className) &&
               EqualsNoCase(a_left.functionName, a_right.functionName);
    }
};

const char* InternFunction(const char* a_text, std::size_t a_length)
{
    return Strings::Make(a_text ? std::string_view(a_text, a_length) : std::string_view());
}

struct NativeEntry
{
    BoundNative record;
    IFunction* function;
};

// A static call as a native queued it. The machine owns the argument object and deletes it with the call.
struct PendingCall
{
    std::string className;
    std::string functionName;
    std::unique_ptr<const IFunctionArguments> args;
};

// Where the image placed the machine's table and the owner global.
struct Placement
{
    std::uintptr_t vtable{0};
    RE::GameVM** ownerGlobal{nullptr};
};

Placement& Placed()
{
    static Placement placement;
    return placement;
}

} // namespace

// The machine's table for one game, under the table lock: its refusal switches and what was bound; a
// new game replaces the value whole.
struct MachineTable
{
    // refusal switches, lower-cased
    std::unordered_set<std::string> refuseObjectTypes{};
    std::unordered_set<std::string> refuseNatives{};
    bool noScriptMachine{false};
    bool heapExhaustedAtScripts{false};

    // bound natives and object types
    std::vector<NativeEntry> natives{};
    std::unordered_map<NameKey, std::size_t, NameHash, NameEqual> index{};
    std::vector<IFunction*> retired{}; // replaced by a later bind; a running call may still use one
    std::vector<std::pair<std::uint32_t, std::string>> objectTypes{};
    // the objects the compiled scripts declare, read when the scripts start; binds are checked
    // against them
    std::vector<pex::Object> compiledObjects{};
};

struct ScriptMachine::Impl : MachineTable
{
    mutable std::shared_mutex tableLock; // over the table

    // static calls, their arguments packed when they run (or are shown)
    mutable std::mutex queueLock;
    std::vector<PendingCall> queue;
    // the storage of the last batch taken, emptied: the next queue, so a steady flow of calls does
    // not grow a new queue for every batch
    std::vector<PendingCall> spareQueue;

    // script functions defined by tests and the host
    mutable std::mutex scriptLock;
    std::unordered_map<NameKey, ScriptMachine::ScriptHandler, NameHash, NameEqual> scripts;

    // arrays the machine made and still owns
    std::mutex arrayLock;
    std::unordered_set<Array*> arrays;

    // game objects on the game heap, made once and kept for every game of the process
    RE::GameVM* owner{nullptr};
    IVirtualMachine* machine{nullptr};
};

namespace {

ScriptMachine::Impl& State()
{
    static auto* state = new ScriptMachine::Impl(); // game objects point into it until the process ends
    return *state;
}

bool OnGameHeap(const void* a_memory)
{
    const auto region = ModuleImage::Get().HeapRegion();
    const auto address = reinterpret_cast<std::uintptr_t>(a_memory);
    const auto low = reinterpret_cast<std::uintptr_t>(region.data());
    return address >= low && address - low < region.size();
}

// ---- arrays

bool IsElementType(TypeInfo a_type) noexcept
{
    const auto raw = static_cast<std::uint64_t>(a_type.raw());
    return raw >= static_cast<std::uint64_t>(RawType::kObject) &&
           raw <= static_cast<std::uint64_t>(RawType::kStruct);
}

Array* NewArray(ScriptMachine::Impl& a_state, TypeInfo a_elementType, std::uint32_t a_size)
{
    if (!IsElementType(a_elementType) || a_size > kMaxArraySize) {
        return nullptr;
    }
    const std::size_t bytes = sizeof(Array) + std::size_t{a_size} * sizeof(Variable);
    auto* memory = static_cast<std::byte*>(GameHeap::Allocate(bytes, alignof(std::max_align_t)));
    if (!memory) {
        return nullptr;
    }
    auto* elements = reinterpret_cast<Variable*>(memory + sizeof(Array));
    // scalars, texts and objects start as their type's empty value; other kinds as none
    const bool typed = a_elementType.raw() != RawType::kVar && a_elementType.raw() != RawType::kStruct;
    for (std::uint32_t i = 0; i < a_size; ++i) {
        auto* element = ::new (elements + i) Variable();
        if (typed) {
            element->type = a_elementType;
        }
    }
    auto* array = ::new (memory) Array{a_elementType, a_size, 0, elements};
    std::lock_guard lock(a_state.arrayLock);
    a_state.arrays.insert(array);
    return array;
}

bool OwnsArray(ScriptMachine::Impl& a_state, const Array* a_array)
{
    std::lock_guard lock(a_state.arrayLock);
    return a_state.arrays.contains(const_cast<Array*>(a_array));
}

// Gives back the pooled text a script value of the string type holds.
void ReleaseText(const Variable& a_value)
{
    if (a_value.type.raw() == RawType::kString && !a_value.type.is_array()) {
        Strings::Release(a_value.value.s);
    }
}

// Frees an array the machine still owns, giving back its elements' texts; any other pointer is left
// alone.
void ReleaseArray(ScriptMachine::Impl& a_state, Array* a_array)
{
    {
        std::lock_guard lock(a_state.arrayLock);
        if (!a_state.arrays.erase(a_array)) {
            return;
        }
    }
    for (std::uint32_t i = 0; i < a_array->size; ++i) {
        ReleaseText(a_array->elements[i]);
    }
    GameHeap::Deallocate(a_array);
}

// Gives back what the values hold: texts and the arrays the machine owns.
void ReleaseValues(ScriptMachine::Impl& a_state, std::span<const Variable> a_values)
{
    for (const auto& value : a_values) {
        if (value.type.is_array() && value.value.arr) {
            ReleaseArray(a_state, value.value.arr);
        } else {
            ReleaseText(value);
        }
    }
}

// Arrays made for one call, freed when it ends.
class CallArrays
{
public:
    explicit CallArrays(ScriptMachine::Impl& a_state) : state_(a_state) {}
    ~CallArrays()
    {
        for (auto* array : arrays_) {
            ReleaseArray(state_, array);
        }
    }
    CallArrays(const CallArrays&) = delete;
    CallArrays& operator=(const CallArrays&) = delete;

    void Add(Array* a_array) { arrays_.push_back(a_array); }

private:
    ScriptMachine::Impl& state_;
    std::vector<Array*> arrays_;
};

// ---- conversions

// The script classes whose objects are aliases, not forms.
constexpr std::string_view kAliasClasses[] = {"Alias", "ReferenceAlias", "LocationAlias",
                                              "RefCollectionAlias"};

// True when the type name ("ReferenceAlias", "Alias[]") names an alias class or an array of one.
bool IsAliasClass(std::string_view a_typeName)
{
    if (a_typeName.ends_with("[]")) {
        a_typeName.remove_suffix(2);
    }
    return std::ranges::any_of(kAliasClasses,
                               [&](std::string_view a_class) { return EqualsNoCase(a_class, a_typeName); });
}

Value::Kind KindOf(TypeInfo a_element, bool a_aliasClass) noexcept
{
    switch (a_element.raw()) {
    case RawType::kObject:
        return a_aliasClass ? Value::Kind::kAlias : Value::Kind::kForm;
    case RawType::kString:
        return Value::Kind::kString;
    case RawType::kInt:
        return Value::Kind::kInt;
    case RawType::kFloat:
        return Value::Kind::kFloat;
    case RawType::kBool:
        return Value::Kind::kBool;
    default:
        return Value::Kind::kNone;
    }
}

const char* KindName(Value::Kind a_kind) noexcept
{
    switch (a_kind) {
    case Value::Kind::kBool:
        return "Bool";
    case Value::Kind::kInt:
        return "Int";
    case Value::Kind::kFloat:
        return "Float";
    case Value::Kind::kString:
        return "String";
    case Value::Kind::kForm:
        return "Form";
    case Value::Kind::kAlias:
        return "Alias";
    case Value::Kind::kArray:
        return "Array";
    case Value::Kind::kNone:
        break;
    }
    return "None";
}

std::string ValueTypeName(const Value& a_value)
{
    if (a_value.kind == Value::Kind::kArray) {
        return std::string(KindName(a_value.elementKind)) + "[]";
    }
    return KindName(a_value.kind);
}

std::string RawTypeName(TypeInfo a_type)
{
    const char* name = "None";
    switch (a_type.element().raw()) {
    case RawType::kObject:
        name = "Form";
        break;
    case RawType::kString:
        name = "String";
        break;
    case RawType::kInt:
        name = "Int";
        break;
    case RawType::kFloat:
        name = "Float";
        break;
    case RawType::kBool:
        name = "Bool";
        break;
    case RawType::kVar:
        name = "Var";
        break;
    case RawType::kStruct:
        name = "Struct";
        break;
    default:
        break;
    }
    return a_type.is_array() ? std::string(name) + "[]" : std::string(name);
}

// Whether a value of the kind may be passed where the element type is expected.
bool Fits(Value::Kind a_kind, TypeInfo a_type) noexcept
{
    switch (a_type.raw()) {
    case RawType::kBool:
        return a_kind == Value::Kind::kBool;
    case RawType::kInt:
        return a_kind == Value::Kind::kInt;
    case RawType::kFloat:
        return a_kind == Value::Kind::kFloat || a_kind == Value::Kind::kInt;
    case RawType::kString:
        return a_kind == Value::Kind::kString || a_kind == Value::Kind::kNone;
    case RawType::kObject:
        // the native tells a form from an alias and one class from another
        return a_kind == Value::Kind::kForm || a_kind == Value::Kind::kAlias || a_kind == Value::Kind::kNone;
    default:
        return false;
    }
}

// A fitting value as a script value of the element type.
Variable ToScalar(const Value& a_value, TypeInfo a_type)
{
    switch (a_type.raw()) {
    case RawType::kBool:
        return Variable::Bool(a_value.b);
    case RawType::kInt:
        return Variable::Int(a_value.i);
    case RawType::kFloat:
        return Variable::Float(a_value.kind == Value::Kind::kInt ? static_cast<float>(a_value.i) : a_value.f);
    case RawType::kString:
        return Variable::PooledString(
            a_value.kind == Value::Kind::kString && !a_value.s.empty() ? Strings::Make(a_value.s) : nullptr);
    case RawType::kObject:
        if (a_value.kind == Value::Kind::kAlias) {
            return Variable::Object(a_value.alias);
        }
        return Variable::Object(a_value.kind == Value::Kind::kForm ? a_value.form : nullptr);
    default:
        return Variable::None();
    }
}

// Converts an argument for a parameter; the reason on a mismatch.
std::optional<std::string> ToArgument(ScriptMachine::Impl& a_state, const Value& a_value, TypeInfo a_type,
                                      const std::string& a_typeName, Variable& a_out, CallArrays& a_arrays)
{
    const auto mismatch = [&] { return "expected " + a_typeName + ", got " + ValueTypeName(a_value); };
    if (!a_type.is_array()) {
        if (!Fits(a_value.kind, a_type)) {
            return mismatch();
        }
        a_out = ToScalar(a_value, a_type);
        return std::nullopt;
    }

    const TypeInfo element = a_type.element();
    if (a_value.kind == Value::Kind::kNone && IsElementType(element)) {
        a_out = Variable::ArrayOf(a_type, nullptr);
        return std::nullopt;
    }
    // an array without an element kind (empty, or only none) fits any array type
    if (a_value.kind != Value::Kind::kArray ||
        (a_value.elementKind != Value::Kind::kNone && !Fits(a_value.elementKind, element))) {
        return mismatch();
    }
    const std::string elementName =
        a_typeName.ends_with("[]") ? a_typeName.substr(0, a_typeName.size() - 2) : RawTypeName(element);
    for (std::size_t i = 0; i < a_value.elements.size(); ++i) {
        if (!Fits(a_value.elements[i].kind, element)) {
            return fmt::format("element {}: expected {}, got {}", i, elementName,
                               ValueTypeName(a_value.elements[i]));
        }
    }
    const auto size = a_value.elements.size();
    Array* array =
        size <= kMaxArraySize ? NewArray(a_state, element, static_cast<std::uint32_t>(size)) : nullptr;
    if (!array) {
        return fmt::format("no room for an array of {} elements", size);
    }
    a_arrays.Add(array);
    for (std::size_t i = 0; i < size; ++i) {
        array->elements[i] = ToScalar(a_value.elements[i], element);
    }
    a_out = Variable::ArrayOf(a_type, array);
    return std::nullopt;
}

// A script value as the machine's callers see it: texts copied, arrays by value. An object is an
// alias when its virtual table is an alias class's; a none object is an alias when the value's
// declared class is one.
Value ToValue(ScriptMachine::Impl& a_state, const Variable& a_variable, bool a_aliasClass = false)
{
    if (a_variable.type.is_array()) {
        const Array* array = a_variable.value.arr;
        // an array the machine did not make is never read
        if (!array || !OwnsArray(a_state, array)) {
            return Value::None();
        }
        std::vector<Value> elements;
        elements.reserve(array->size);
        bool aliases = a_aliasClass;
        for (std::uint32_t i = 0; i < array->size; ++i) {
            const Variable& element = array->elements[i];
            elements.push_back(element.type.is_array() ? Value::None()
                                                       : ToValue(a_state, element, a_aliasClass));
            aliases = aliases || elements.back().kind == Value::Kind::kAlias;
        }
        return Value::Array(KindOf(a_variable.type.element(), aliases), std::move(elements));
    }
    switch (a_variable.type.raw()) {
    case RawType::kBool:
        // the low byte, so a payload that is neither 0 nor 1 still reads as a truth value
        return Value::Bool((a_variable.value.raw & 0xFF) != 0);
    case RawType::kInt:
        return Value::Int(a_variable.value.i);
    case RawType::kFloat:
        return Value::Float(a_variable.value.f);
    case RawType::kString:
        return Value::String(a_variable.value.s ? a_variable.value.s : "");
    case RawType::kObject:
        if (Quests::IsAlias(a_variable.value.alias) || (!a_variable.value.alias && a_aliasClass)) {
            return Value::Alias(a_variable.value.alias);
        }
        return Value::Form(a_variable.value.obj);
    default:
        return Value::None();
    }
}

// ---- compiled scripts

// Every compiled script of Data/Scripts, read when the game starts its scripts. A file the reader
// refuses declares nothing (so the placeholder script of a game without the real one checks nothing);
// of two files declaring one class, the first by name counts.
std::vector<pex::Object> ReadCompiledScripts()
{
    std::vector<pex::Object> objects;
    const Game* game = Game::Current();
    if (!game) {
        return objects;
    }
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(game->Folder() / "Data" / "Scripts", ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code kind;
        if (it->is_regular_file(kind) && EqualsNoCase(it->path().extension().string(), ".pex")) {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        auto script = pex::ReadFile(file);
        if (!script) {
            continue;
        }
        for (auto& object : script->objects) {
            const bool known = std::any_of(objects.begin(), objects.end(), [&](const pex::Object& a_other) {
                return EqualsNoCase(a_other.name, object.name);
            });
            if (!known) {
                objects.push_back(std::move(object));
            }
        }
    }
    return objects;
}

// Why the compiled scripts refuse a native, or nothing: its class's script must declare it in the
// default state, global and native, with the same parameter and result types (names and types
// compare case-insensitively). A class without a compiled script is not checked.
std::optional<std::string> DeclarationMismatch(const ScriptMachine::Impl& a_state,
                                               const BoundNative& a_native)
{
    const auto object = std::find_if(
        a_state.compiledObjects.begin(), a_state.compiledObjects.end(),
        [&](const pex::Object& a_object) { return EqualsNoCase(a_object.name, a_native.className); });
    if (object == a_state.compiledObjects.end()) {
        return std::nullopt;
    }
    const pex::Function* declared = object->FindFunction(a_native.functionName);
    if (!declared) {
        return fmt::format("the compiled script {} declares no function {}", object->name,
                           a_native.functionName);
    }
    return pex::SignatureMismatch(
        *declared, {a_native.returnType, a_native.paramTypes, a_native.isStatic, a_native.isNative});
}

// ---- the game functions in the machine's virtual slots

bool RegisterObjectType(IVirtualMachine*, std::uint32_t a_formType, const char* a_className)
{
    if (!a_className) {
        return false;
    }
    auto& state = State();
    std::unique_lock lock(state.tableLock);
    if (state.refuseObjectTypes.contains(LowerCopy(a_className))) {
        return false;
    }
    for (auto& type : state.objectTypes) {
        if (EqualsNoCase(type.second, a_className)) {
            type.first = a_formType;
            return true;
        }
    }
    state.objectTypes.emplace_back(a_formType, a_className);
    return true;
}

bool BindNativeMethod(IVirtualMachine*, IFunction* a_function)
{
    if (!a_function) {
        return false;
    }
    const char* className = a_function->GetObjectTypeName();
    const char* functionName = a_function->GetName();
    if (!className || !functionName) {
        return false;
    }

    BoundNative record;
    record.className = className;
    record.functionName = functionName;
    const char* returnType = a_function->GetReturnTypeName();
    record.returnType = returnType ? returnType : "";
    const auto count = a_function->GetParamCount();
    for (std::uint32_t i = 0; i < count; ++i) {
        const char* name = a_function->GetParamTypeName(i);
        record.paramTypes.emplace_back(name ? name : "");
    }
    record.isStatic = a_function->GetIsStatic();
    record.isNative = a_function->GetIsNative();

    auto& state = State();
    std::unique_lock lock(state.tableLock);
    if (state.refuseNatives.contains(LowerCopy(functionName))) {
        return false;
    }
    if (const auto mismatch = DeclarationMismatch(state, record)) {
        // the game writes the reason to its script log; the plugin only learns of the refusal
        std::fprintf(stderr, "script machine: %s.%s refused: %s\n", className, functionName,
                     mismatch->c_str());
        std::fflush(stderr);
        return false;
    }
    if (const auto it = state.index.find(NameView{className, functionName}); it != state.index.end()) {
        auto& entry = state.natives[it->second];
        state.retired.push_back(entry.function);
        entry = {std::move(record), a_function};
        return true;
    }
    state.index.emplace(NameKey{record.className, record.functionName}, state.natives.size());
    state.natives.push_back({std::move(record), a_function});
    return true;
}

void SetCallableFromTasklets(IVirtualMachine*, const char* a_className, const char* a_function,
                             bool a_callable)
{
    if (!a_className || !a_function) {
        return;
    }
    auto& state = State();
    std::unique_lock lock(state.tableLock);
    if (const auto it = state.index.find(NameView{a_className, a_function}); it != state.index.end()) {
        state.natives[it->second].record.callableFromTasklets = a_callable;
    }
}

bool CreateArray(IVirtualMachine*, const TypeInfo* a_elementType, std::uint32_t a_size, Array** a_out)
{
    if (!a_elementType || !a_out) {
        return false;
    }
    *a_out = NewArray(State(), *a_elementType, a_size);
    return *a_out != nullptr;
}

// Packs a call's arguments into values; false when the filler refuses them.
bool PackArguments(ScriptMachine::Impl& a_state, const IFunctionArguments* a_args, std::vector<Value>& a_out)
{
    a_out.clear();
    if (!a_args) {
        return true;
    }
    std::vector<Variable> variables;
    const bool packed = (*a_args)(variables);
    if (packed) {
        a_out.reserve(variables.size());
        for (const auto& variable : variables) {
            a_out.push_back(ToValue(a_state, variable));
        }
    }
    ReleaseValues(a_state, variables);
    return packed;
}

QueuedCall Show(ScriptMachine::Impl& a_state, const PendingCall& a_call)
{
    QueuedCall call{a_call.className, a_call.functionName, {}};
    PackArguments(a_state, a_call.args.get(), call.args);
    return call;
}

// The call is queued; its arguments are packed when it runs. The machine takes the argument object
// and deletes it, also when it refuses the call. The result callback is never called and stays the
// caller's.
bool DispatchStaticCall(IVirtualMachine*, const char* a_className, const char* a_function,
                        const IFunctionArguments* a_args, IStackCallbackFunctor*)
{
    std::unique_ptr<const IFunctionArguments> args(a_args);
    if (!a_className || !a_function) {
        return false;
    }
    auto& state = State();
    std::lock_guard lock(state.queueLock);
    state.queue.push_back({a_className, a_function, std::move(args)});
    return true;
}

[[noreturn]] void UnexpectedVirtualCall(const void*, std::uint32_t a_slot)
{
    std::fprintf(stderr, "unexpected virtual call: script machine slot %u\n", a_slot);
    std::fflush(stderr);
    std::abort();
}

// The game registers its own script objects here; none of them is visible to the plugin's tests.
void RegisterScriptObjects(IVirtualMachine**) {}

std::vector<std::uint8_t> UnexpectedSlotCode()
{
    std::vector<std::uint8_t> code(kVtableSlots * kStubSize, 0xCC);
    const auto handler = reinterpret_cast<std::uint64_t>(&UnexpectedVirtualCall);
    for (std::size_t slot = 0; slot < kVtableSlots; ++slot) {
        std::uint8_t* entry = code.data() + slot * kStubSize;
        const auto number = static_cast<std::uint32_t>(slot);
        entry[0] = 0xBE; // mov esi, imm32
        std::memcpy(entry + 1, &number, sizeof(number));
        entry[5] = 0x48; // movabs rax, imm64
        entry[6] = 0xB8;
        std::memcpy(entry + 7, &handler, sizeof(handler));
        entry[15] = 0xFF; // jmp rax
        entry[16] = 0xE0;
    }
    return code;
}

// The owner and the machine object, on the game heap once it can give them.
void MakeGameObjects(ScriptMachine::Impl& a_state)
{
    const auto& placed = Placed();
    if (a_state.owner || !placed.ownerGlobal) {
        return;
    }
    void* ownerMemory = GameHeap::Allocate(sizeof(RE::GameVM), alignof(RE::GameVM));
    void* machineMemory = GameHeap::Allocate(sizeof(IVirtualMachine), alignof(IVirtualMachine));
    if (!ownerMemory || !machineMemory) {
        GameHeap::Deallocate(ownerMemory);
        GameHeap::Deallocate(machineMemory);
        return;
    }
    std::memset(ownerMemory, 0, sizeof(RE::GameVM));
    std::memset(machineMemory, 0, sizeof(IVirtualMachine));
    a_state.owner = static_cast<RE::GameVM*>(ownerMemory);
    a_state.machine = static_cast<IVirtualMachine*>(machineMemory);
    a_state.machine->vtable = reinterpret_cast<void*>(placed.vtable);
    a_state.owner->impl = a_state.noScriptMachine ? nullptr : a_state.machine;
    *placed.ownerGlobal = a_state.owner;
}

} // namespace

// ---- placement

void PlaceScriptMachine(ModuleImage& a_image)
{
    namespace Slots = ID::ScriptMachine;
    a_image.PlaceFunction(RE::ID::BSFixedString::Intern, &InternFunction);
    a_image.PlaceFunction(RE::ID::BSFixedString::Acquire, &Strings::Acquire);

    const auto code = UnexpectedSlotCode();
    const std::uintptr_t unexpected = a_image.PlaceCode(Slots::UnexpectedSlots, code);

    std::vector<std::uintptr_t> slots(kVtableSlots);
    for (std::size_t slot = 0; slot < kVtableSlots; ++slot) {
        slots[slot] = unexpected + slot * kStubSize;
    }
    a_image.PlaceSlot(slots, IVirtualMachine::kSlot_RegisterObjectType, Slots::RegisterObjectType,
                      &RegisterObjectType);
    a_image.PlaceSlot(slots, IVirtualMachine::kSlot_BindNativeMethod, Slots::BindNativeMethod,
                      &BindNativeMethod);
    a_image.PlaceSlot(slots, IVirtualMachine::kSlot_SetCallableFromTasklets, Slots::SetCallableFromTasklets,
                      &SetCallableFromTasklets);
    a_image.PlaceSlot(slots, IVirtualMachine::kSlot_CreateArray, Slots::CreateArray, &CreateArray);
    a_image.PlaceSlot(slots, IVirtualMachine::kSlot_DispatchStaticCall, Slots::DispatchStaticCall,
                      &DispatchStaticCall);
    Placed().vtable = a_image.PlaceVtable(RE::ID::BSScript::VirtualMachine::Vtable, slots);

    Placed().ownerGlobal = a_image.PlaceGlobal(RE::ID::GameVM::Singleton);

    a_image.PlaceFunction(RE::ID::ScriptStartup::RegisterScriptObjects, &RegisterScriptObjects);
    const ModuleImage::CallSite sites[] = {
        {RE::ID::ScriptStartup::RegisterCallOffset, RE::ID::ScriptStartup::RegisterScriptObjects},
    };
    a_image.PlaceCallThrough(RE::ID::ScriptStartup::Function, sites);
}

// ---- the machine's state for the test and host side

void ResetScriptMachine(const GameOptions& a_options)
{
    ModuleImage::Get(); // lays out the image: the table and the owner global exist from here on
    auto& state = State();

    std::vector<IFunction*> functions;
    {
        std::unique_lock lock(state.tableLock);
        for (const auto& entry : state.natives) {
            functions.push_back(entry.function);
        }
        functions.insert(functions.end(), state.retired.begin(), state.retired.end());
        MachineTable table{.noScriptMachine = a_options.faults.noScriptMachine,
                           .heapExhaustedAtScripts = a_options.faults.gameHeapExhaustedAtScripts};
        for (const auto& name : a_options.faults.refuseObjectTypes) {
            table.refuseObjectTypes.insert(LowerCopy(name));
        }
        for (const auto& name : a_options.faults.refuseNatives) {
            table.refuseNatives.insert(LowerCopy(name));
        }
        static_cast<MachineTable&>(state) = std::move(table);
    }
    std::vector<PendingCall> pending;
    {
        std::lock_guard lock(state.queueLock);
        pending.swap(state.queue);
    }
    {
        std::lock_guard lock(state.scriptLock);
        state.scripts.clear();
    }
    std::unordered_set<Array*> arrays;
    {
        std::lock_guard lock(state.arrayLock);
        arrays.swap(state.arrays);
    }

    // bound functions are the machine's; those of another allocator were never handed over
    for (auto* function : functions) {
        if (function && OnGameHeap(function)) {
            function->~IFunction();
            GameHeap::Deallocate(function);
        }
    }
    for (auto* array : arrays) {
        GameHeap::Deallocate(array);
    }

    MakeGameObjects(state);
    if (state.owner) {
        state.owner->impl = state.noScriptMachine ? nullptr : state.machine;
    }
    detail::SetPoolIgnoresCase(a_options.poolIgnoresCase);
}

namespace detail {

void RunScriptStartup()
{
    const std::uintptr_t startup = ModuleImage::Get().AddressOf(RE::ID::ScriptStartup::Function);
    auto& state = State();
    MakeGameObjects(state);
    if (!startup || !state.owner) {
        std::fprintf(stderr, "the script machine cannot start: %s\n",
                     startup ? "the game heap has no room for it" : "no start-up function");
        std::fflush(stderr);
        std::abort();
    }
    auto compiled = ReadCompiledScripts();
    {
        std::unique_lock lock(state.tableLock);
        state.compiledObjects = std::move(compiled);
    }
    if (state.heapExhaustedAtScripts) {
        GameHeap::SetExhausted(true);
    }
    using StartupFn = void (*)(IVirtualMachine**);
    reinterpret_cast<StartupFn>(startup)(&state.owner->impl);
}

ScriptMachine& Machine()
{
    static ScriptMachine machine(&State());
    return machine;
}

} // namespace detail

// ---- sim::ScriptMachine

std::vector<BoundNative> ScriptMachine::Natives() const
{
    std::shared_lock lock(impl_->tableLock);
    std::vector<BoundNative> out;
    out.reserve(impl_->natives.size());
    for (const auto& entry : impl_->natives) {
        out.push_back(entry.record);
    }
    return out;
}

std::optional<BoundNative> ScriptMachine::FindNative(std::string_view a_class,
                                                     std::string_view a_function) const
{
    std::shared_lock lock(impl_->tableLock);
    const auto it = impl_->index.find(NameView{a_class, a_function});
    if (it == impl_->index.end()) {
        return std::nullopt;
    }
    return impl_->natives[it->second].record;
}

std::vector<std::pair<std::uint32_t, std::string>> ScriptMachine::ObjectTypes() const
{
    std::shared_lock lock(impl_->tableLock);
    return impl_->objectTypes;
}

CallResult ScriptMachine::Call(std::string_view a_class, std::string_view a_function,
                               const std::vector<Value>& a_args, std::uint32_t a_stackID)
{
    auto& state = *impl_;
    CallResult out;
    IFunction* function = nullptr;
    {
        std::shared_lock lock(state.tableLock);
        if (const auto it = state.index.find(NameView{a_class, a_function}); it != state.index.end()) {
            function = state.natives[it->second].function;
        }
    }
    if (!function || !state.machine) {
        out.error = fmt::format("no native {}.{} is bound", a_class, a_function);
        return out;
    }

    const std::uint32_t count = function->GetParamCount();
    if (a_args.size() != count) {
        out.error =
            fmt::format("expected {} argument{}, got {}", count, count == 1 ? "" : "s", a_args.size());
        return out;
    }

    CallArrays arrays(state);
    std::vector<Variable> variables(count);
    // the arguments' texts are the call's; its arrays are given back by the call's arrays
    struct ArgumentTexts
    {
        std::vector<Variable>& values;
        ~ArgumentTexts()
        {
            for (const auto& value : values) {
                ReleaseText(value);
            }
        }
    } texts{variables};
    for (std::uint32_t i = 0; i < count; ++i) {
        const TypeInfo type = function->GetParamType(i);
        const char* declared = function->GetParamTypeName(i);
        const std::string typeName = declared && *declared ? std::string(declared) : RawTypeName(type);
        if (auto reason = ToArgument(state, a_args[i], type, typeName, variables[i], arrays)) {
            out.error = fmt::format("argument {}: {}", i + 1, *reason);
            return out;
        }
    }

    Variable result;
    if (!function->Invoke(*state.machine, a_stackID, Variable::None(), variables, result)) {
        out.error = fmt::format("{}.{} could not unpack its arguments", a_class, a_function);
        return out;
    }
    out.called = true;
    const char* returnType = function->GetReturnTypeName();
    out.result = ToValue(state, result, returnType && IsAliasClass(returnType));
    ReleaseValues(state, std::span<const Variable>(&result, 1));
    return out;
}

std::vector<QueuedCall> ScriptMachine::Queued() const
{
    std::lock_guard lock(impl_->queueLock);
    std::vector<QueuedCall> calls;
    calls.reserve(impl_->queue.size());
    for (const auto& call : impl_->queue) {
        calls.push_back(Show(*impl_, call));
    }
    return calls;
}

namespace {

std::vector<PendingCall> TakePending(ScriptMachine::Impl& a_state)
{
    std::vector<PendingCall> pending;
    std::lock_guard lock(a_state.queueLock);
    pending.swap(a_state.queue);
    a_state.queue.swap(a_state.spareQueue);
    return pending;
}

// Deletes the calls (and their arguments) outside the lock and keeps the larger storage as the spare.
void ReturnPending(ScriptMachine::Impl& a_state, std::vector<PendingCall>&& a_pending)
{
    a_pending.clear();
    std::lock_guard lock(a_state.queueLock);
    if (a_pending.capacity() > a_state.spareQueue.capacity()) {
        a_state.spareQueue.swap(a_pending);
    }
}

} // namespace

std::vector<QueuedCall> ScriptMachine::TakeQueued()
{
    std::vector<PendingCall> pending = TakePending(*impl_);
    std::vector<QueuedCall> calls;
    calls.reserve(pending.size());
    for (const auto& call : pending) {
        calls.push_back(Show(*impl_, call));
    }
    ReturnPending(*impl_, std::move(pending));
    return calls;
}

void ScriptMachine::DefineScript(std::string_view a_class, std::string_view a_function,
                                 ScriptHandler a_handler)
{
    std::lock_guard lock(impl_->scriptLock);
    const auto it = impl_->scripts.find(NameView{a_class, a_function});
    if (it != impl_->scripts.end()) {
        it->second = std::move(a_handler);
    } else {
        impl_->scripts.emplace(NameKey{std::string(a_class), std::string(a_function)}, std::move(a_handler));
    }
}

std::size_t ScriptMachine::RunQueued(std::vector<QueuedCall>* a_dropped)
{
    std::vector<PendingCall> pending = TakePending(*impl_);
    std::size_t ran = 0;
    // outside the machine's locks: a handler may call natives, which may queue calls for the next run
    for (auto& call : pending) {
        QueuedCall shown{std::move(call.className), std::move(call.functionName), {}};
        const bool packed = PackArguments(*impl_, call.args.get(), shown.args);
        call.args.reset();
        ScriptHandler handler;
        {
            std::lock_guard lock(impl_->scriptLock);
            if (const auto it = impl_->scripts.find(NameView{shown.className, shown.functionName});
                it != impl_->scripts.end()) {
                handler = it->second;
            }
        }
        if (!packed || !handler) {
            if (a_dropped) {
                a_dropped->push_back(std::move(shown));
            }
            continue;
        }
        handler(shown.args);
        ++ran;
    }
    ReturnPending(*impl_, std::move(pending));
    return ran;
}

// ---- values

Value Value::Bool(bool a_value)
{
    Value v;
    v.kind = Kind::kBool;
    v.b = a_value;
    return v;
}

Value Value::Int(std::int32_t a_value)
{
    Value v;
    v.kind = Kind::kInt;
    v.i = a_value;
    return v;
}

Value Value::Float(float a_value)
{
    Value v;
    v.kind = Kind::kFloat;
    v.f = a_value;
    return v;
}

Value Value::String(std::string a_value)
{
    Value v;
    v.kind = Kind::kString;
    v.s = std::move(a_value);
    return v;
}

Value Value::Form(RE::TESForm* a_form)
{
    Value v;
    v.kind = Kind::kForm;
    v.form = a_form;
    return v;
}

Value Value::Alias(RE::BGSBaseAlias* a_alias)
{
    Value v;
    v.kind = Kind::kAlias;
    v.alias = a_alias;
    return v;
}

Value Value::Array(Kind a_elementKind, std::vector<Value> a_elements)
{
    Value v;
    v.kind = Kind::kArray;
    v.elementKind = a_elementKind;
    v.elements = std::move(a_elements);
    return v;
}

std::string ToString(const Value& a_value)
{
    switch (a_value.kind) {
    case Value::Kind::kBool:
        return a_value.b ? "true" : "false";
    case Value::Kind::kInt:
        return std::to_string(a_value.i);
    case Value::Kind::kFloat: {
        // up to six significant digits, always with a decimal point or an exponent
        std::string text = fmt::format("{:.6g}", a_value.f);
        if (text.find_first_of(".en") == std::string::npos) {
            text += ".0";
        }
        return text;
    }
    case Value::Kind::kString:
        return "\"" + a_value.s + "\"";
    case Value::Kind::kForm:
        return a_value.form ? fmt::format("[Form {:08X}]", a_value.form->GetFormID()) : "none";
    case Value::Kind::kAlias:
        return a_value.alias
                   ? fmt::format("[Alias {:08X}/{}]", Quests::Get().QuestOf(a_value.alias).value_or(0),
                                 a_value.alias->GetAliasID())
                   : "none";
    case Value::Kind::kArray: {
        std::string text = "[";
        for (std::size_t i = 0; i < a_value.elements.size(); ++i) {
            text += (i ? ", " : "") + ToString(a_value.elements[i]);
        }
        return text + "]";
    }
    case Value::Kind::kNone:
        break;
    }
    return "none";
}

} // namespace sim
