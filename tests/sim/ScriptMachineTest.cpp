/*
 * Tests the simulated script machine through the interface the kit uses: binding natives, calling
 * them with sim::Value arguments, queueing static calls, making arrays and pooling strings.
 * Machine().Call converts the values to the native's C++ types, runs it and converts the result
 * back, and sim::ToString turns that into comparable text. The Echo natives return their argument
 * and also leave it in g_seen, so a test can inspect the C++ side as well as the script side. Each
 * Start replaces the game, and with it the machine, its bound natives, its queue and the pointer
 * in vm_.
 */
#include "sim/ScriptMachine.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "RE/B/BGSBaseAlias.h"
#include "RE/B/BGSRefAlias.h"
#include "RE/B/BSFixedString.h"
#include "RE/B/BSScript/IVirtualMachine.h"
#include "RE/B/BSScript/NativeFunction.h"
#include "RE/M/MemoryManager.h"
#include "RE/T/TESForm.h"
#include "REL/Relocation.h"
#include "sim/Game.h"
#include "sim/Quests.h"
#include "sim/Strings.h"
#include "support/RecordingSink.h"
#include "support/TempFolder.h"

namespace {

using RE::BSScript::IVirtualMachine;
using RE::BSScript::TypeInfo;
using RE::BSScript::Variable;
using sim::Value;
using Kind = sim::Value::Kind;

constexpr const char* kClass = "TestClass";

// A narrower form class: the kit hands a form of another type to it as none.
class TestActor : public RE::TESForm
{
public:
    // This name appears in recorded signatures and in messages such as "expected Actor, got Int".
    static constexpr const char* kScriptClass = "Actor";
    // Decides whether a form may be handed over as a TestActor. A kACHR form passes, while a kREFR
    // form reaches the native as a null pointer.
    static constexpr bool MatchesFormType(std::uint8_t a_code) noexcept
    {
        return a_code == static_cast<std::uint8_t>(RE::FormType::kACHR);
    }
};

// Placed in the virtual table as a plain function; it receives the object as its first argument,
// where a virtual call passes it.
std::uint8_t FormTypeOf(const RE::TESForm* a_form)
{
    return a_form->formTypeCode;
}

// Forms on the game heap sharing one virtual table whose type query answers the form's type byte.
class TestForms
{
public:
    // Builds a table in which just the form type slot is filled. The other entries stay zero, so
    // these forms support no other virtual call.
    TestForms()
    {
        vtable_ = static_cast<std::uintptr_t*>(RE::MemoryManager::Allocate(sizeof(std::uintptr_t) * kSlots));
        std::memset(vtable_, 0, sizeof(std::uintptr_t) * kSlots);
        vtable_[RE::TESForm::kSlot_GetFormType.index()] = reinterpret_cast<std::uintptr_t>(&FormTypeOf);
    }
    // The forms point at the table, so neither they nor pointers to them may be used once this
    // object is gone.
    ~TestForms()
    {
        for (auto* form : forms_) {
            RE::MemoryManager::Deallocate(form);
        }
        RE::MemoryManager::Deallocate(vtable_);
    }
    // A copy would free the same forms and the same table a second time.
    TestForms(const TestForms&) = delete;
    TestForms& operator=(const TestForms&) = delete;

    RE::TESForm* Make(std::uint32_t a_id, RE::FormType a_type)
    {
        auto* form = static_cast<RE::TESForm*>(RE::MemoryManager::Allocate(sizeof(RE::TESForm)));
        // No constructor runs on this memory, so the fields not set below would otherwise hold
        // whatever was there before.
        std::memset(static_cast<void*>(form), 0, sizeof(RE::TESForm));
        form->vtable = vtable_;
        form->formID = a_id;
        form->formTypeCode = static_cast<std::uint8_t>(a_type);
        // Recorded for the destructor, which owns the form from here on; callers must not free it.
        forms_.push_back(form);
        return form;
    }

private:
    // Must stay larger than the index of the form type slot, or the constructor would write past
    // the table.
    static constexpr std::size_t kSlots = 40;
    std::uintptr_t* vtable_;
    std::vector<RE::TESForm*> forms_;
};

// ---- test natives

// what the echoes last received, per thread: the concurrent test calls them from several threads
std::atomic<int> g_calls{0};
// There is one variable for each type and thread. Echo<std::int32_t> and Echo<std::uint32_t>
// therefore do not overwrite each other, though both are Int to a script.
template <class T> thread_local T g_seen{};

// T alone decides the script signature: std::vector<float>, for instance, is recorded as Float[]
// in and out.
template <class T> T Echo(IVirtualMachine&, std::uint32_t, std::monostate, T a_value)
{
    // Counts the calls of all echoes together, so a test can show that a refused call entered none
    // of them.
    ++g_calls;
    // The copy stays until the next echo of this type on this thread. For a BSFixedString it holds
    // a reference to the pooled text, which tests that count references have to release.
    g_seen<T> = a_value;
    return a_value;
}

// The text comes first in the result although the number is the first parameter, so 3 and "x" give
// "x:3" and arguments in the wrong places would show.
std::string Join(IVirtualMachine&, std::uint32_t, std::monostate, std::int32_t a_number, std::string a_text)
{
    return a_text + ":" + std::to_string(a_number);
}

// An empty array gives 0.
std::int32_t Sum(IVirtualMachine&, std::uint32_t, std::monostate, std::vector<std::int32_t> a_numbers)
{
    std::int32_t sum = 0;
    for (const auto n : a_numbers) {
        sum += n;
    }
    return sum;
}

void Nothing(IVirtualMachine&, std::uint32_t, std::monostate) {}

// One and Two have the same signature, so only the returned number tells which of them a name is
// bound to.
std::int32_t One(IVirtualMachine&, std::uint32_t, std::monostate)
{
    return 1;
}

std::int32_t Two(IVirtualMachine&, std::uint32_t, std::monostate)
{
    return 2;
}

// Queues a static call whose arguments cover each kind, the array made by the machine.
RE::TESForm* g_sentForm = nullptr;

class SentArguments final : public RE::BSScript::IFunctionArguments
{
public:
    // Keeps a reference to the machine, which must still be alive when it asks for the arguments.
    explicit SentArguments(IVirtualMachine& a_vm) : vm_(a_vm) {}

    bool operator()(std::vector<Variable>& a_args) const override
    {
        auto* numbers = vm_.CreateArray(TypeInfo::RawType::kInt, 2);
        // Refuses the call rather than writing elements into an array that was not made.
        if (!numbers) {
            return false;
        }
        // Both elements are stored as Int to match the element type the array was made with.
        numbers->elements[0] = Variable::Int(1);
        numbers->elements[1] = Variable::Int(-2);
        // The order here is the order the receiver sees. release() makes the temporary string give
        // up its reference, so the pooled text is not let go when the temporary ends and the
        // Variable can carry it.
        a_args = {Variable::Int(5),
                  Variable::PooledString(RE::BSFixedString("text").release()),
                  Variable::Object(g_sentForm),
                  Variable::ArrayOf(TypeInfo::RawType::kInt, numbers),
                  Variable::Bool(true),
                  Variable::Float(0.5f)};
        return true;
    }

private:
    IVirtualMachine& vm_;
};

// Runs as a native inside Machine().Call and enters the machine again to queue a call. The text of
// a_function ends with this function, so the queue needs its own copy of the name. The native's
// result is whether the call was queued.
bool Send(IVirtualMachine& a_vm, std::uint32_t, std::monostate, std::string a_function)
{
    // the machine takes the arguments
    return a_vm.DispatchStaticCall("Receiver", a_function.c_str(), new SentArguments(a_vm), nullptr);
}

class ScriptMachine : public ::testing::Test
{
protected:
    void SetUp() override { Start({}); }

    void Start(sim::Faults a_faults)
    {
        // The old game must be gone before the next one is built, since the kit reaches the game
        // through process-wide singletons.
        game_.reset();
        sim::GameOptions options;
        options.folder = folder_.path() / "game";
        options.faults = std::move(a_faults);
        game_ = std::make_unique<sim::Game>(std::move(options));
        game_->StartScripts();
        auto* owner = RE::GameVM::GetSingleton();
        ASSERT_NE(owner, nullptr);
        // May be null: with the noScriptMachine switch the owner exists without a machine. It is
        // therefore not asserted here, and a test using that switch checks it itself.
        vm_ = owner->impl;
    }

    // Binds 21 natives, a number that RecordsEachBoundNativeWithItsSignature checks together with
    // the first and last name. A failed assertion ends only this helper, not the test that called
    // it.
    void BindEchoes()
    {
        using Forms = std::vector<RE::TESForm*>;
        using Actors = std::vector<TestActor*>;
        ASSERT_TRUE(vm_->BindNativeMethod(kClass, "EchoBool", &Echo<bool>));
        ASSERT_TRUE(vm_->BindNativeMethod(kClass, "EchoInt", &Echo<std::int32_t>));
        // Scripts have no unsigned type, so this native is recorded as taking and returning Int,
        // just like EchoInt.
        ASSERT_TRUE(vm_->BindNativeMethod(kClass, "EchoUInt", &Echo<std::uint32_t>));
        ASSERT_TRUE(vm_->BindNativeMethod(kClass, "EchoFloat", &Echo<float>));
        ASSERT_TRUE(vm_->BindNativeMethod(kClass, "EchoString", &Echo<std::string>));
        ASSERT_TRUE(vm_->BindNativeMethod(kClass, "EchoFixed", &Echo<RE::BSFixedString>));
        ASSERT_TRUE(vm_->BindNativeMethod(kClass, "EchoForm", &Echo<RE::TESForm*>));
        ASSERT_TRUE(vm_->BindNativeMethod(kClass, "EchoActor", &Echo<TestActor*>));
        ASSERT_TRUE(vm_->BindNativeMethod(kClass, "EchoBools", &Echo<std::vector<bool>>));
        ASSERT_TRUE(vm_->BindNativeMethod(kClass, "EchoInts", &Echo<std::vector<std::int32_t>>));
        ASSERT_TRUE(vm_->BindNativeMethod(kClass, "EchoUInts", &Echo<std::vector<std::uint32_t>>));
        ASSERT_TRUE(vm_->BindNativeMethod(kClass, "EchoFloats", &Echo<std::vector<float>>));
        ASSERT_TRUE(vm_->BindNativeMethod(kClass, "EchoStrings", &Echo<std::vector<std::string>>));
        ASSERT_TRUE(vm_->BindNativeMethod(kClass, "EchoForms", &Echo<Forms>));
        ASSERT_TRUE(vm_->BindNativeMethod(kClass, "EchoActors", &Echo<Actors>));
        ASSERT_TRUE(vm_->BindNativeMethod(kClass, "EchoAlias", &Echo<RE::BGSBaseAlias*>));
        ASSERT_TRUE(vm_->BindNativeMethod(kClass, "EchoRefAlias", &Echo<RE::BGSRefAlias*>));
        ASSERT_TRUE(vm_->BindNativeMethod(kClass, "EchoAliases", &Echo<std::vector<RE::BGSBaseAlias*>>));
        ASSERT_TRUE(vm_->BindNativeMethod(kClass, "Join", &Join));
        ASSERT_TRUE(vm_->BindNativeMethod(kClass, "Sum", &Sum));
        // The last argument is recorded as callableFromTasklets. The binds that leave it out are
        // expected to record true.
        ASSERT_TRUE(vm_->BindNativeMethod(kClass, "Nothing", &Nothing, false));
    }

    sim::ScriptMachine& Machine() { return game_->Machine(); }

    vpe::test::TempFolder folder_;
    std::unique_ptr<sim::Game> game_;
    IVirtualMachine* vm_{nullptr};
};

TEST_F(ScriptMachine, RecordsEachBoundNativeWithItsSignature)
{
    BindEchoes();
    // A sample of the bound natives that covers the translations that are least obvious, such as
    // std::uint32_t to Int, BSFixedString to String and void to None.
    const struct
    {
        const char* function;
        const char* result;
        std::vector<std::string> params;
        bool tasklets;
    } rows[] = {
        {"EchoBool", "Bool", {"Bool"}, true},
        {"EchoUInt", "Int", {"Int"}, true},
        {"EchoFixed", "String", {"String"}, true},
        {"EchoActor", "Actor", {"Actor"}, true},
        {"EchoForms", "Form[]", {"Form[]"}, true},
        {"EchoFloats", "Float[]", {"Float[]"}, true},
        {"Join", "String", {"Int", "String"}, true},
        {"Nothing", "None", {}, false},
        {"EchoRefAlias", "ReferenceAlias", {"ReferenceAlias"}, true},
        {"EchoAliases", "Alias[]", {"Alias[]"}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.function);
        // Looked up in lower case, while the record must keep the class name as it was bound.
        const auto native = Machine().FindNative("testclass", row.function);
        ASSERT_TRUE(native);
        EXPECT_EQ(native->className, kClass);
        EXPECT_EQ(native->functionName, row.function);
        EXPECT_EQ(native->returnType, row.result);
        EXPECT_EQ(native->paramTypes, row.params);
        EXPECT_TRUE(native->isStatic);
        EXPECT_TRUE(native->isNative);
        EXPECT_EQ(native->callableFromTasklets, row.tasklets);
    }

    const auto natives = Machine().Natives();
    ASSERT_EQ(natives.size(), 21u);
    // Natives are listed in the order they were bound, so these two are the first and last binds
    // of BindEchoes.
    EXPECT_EQ(natives.front().functionName, "EchoBool");
    EXPECT_EQ(natives.back().functionName, "Nothing");
}

TEST_F(ScriptMachine, ASecondBindOfOneNameReplacesTheFirst)
{
    ASSERT_TRUE(vm_->BindNativeMethod(kClass, "Number", &One));
    ASSERT_TRUE(vm_->BindNativeMethod(kClass, "Other", &One));
    // Differs from the first bind only in letter case, so it counts as the same name.
    ASSERT_TRUE(vm_->BindNativeMethod("TESTCLASS", "NUMBER", &Two));

    const auto natives = Machine().Natives();
    ASSERT_EQ(natives.size(), 2u);
    // The replacement keeps the first bind's place in the list but brings its own spelling, so
    // "Other" stays second.
    EXPECT_EQ(natives[0].functionName, "NUMBER");
    EXPECT_EQ(natives[1].functionName, "Other");
    // The result 2 shows that the callback changed, not just the recorded name.
    EXPECT_EQ(Machine().Call(kClass, "number", {}).result.i, 2);
    EXPECT_EQ(Machine().Call(kClass, "other", {}).result.i, 1);
}

TEST_F(ScriptMachine, CallsMarshalEveryValueTypeBothWays)
{
    BindEchoes();
    TestForms forms;
    // One form of each type: EchoForm accepts both, while EchoActor lets only the kACHR form
    // through.
    auto* form = forms.Make(0x14, RE::FormType::kREFR);
    auto* actor = forms.Make(0x7, RE::FormType::kACHR);
    auto& quests = sim::Quests::Get();
    // Two aliases of one quest with different kinds; EchoAlias accepts both, and EchoRefAlias only
    // the first.
    auto* refAlias = quests.AddReferenceAlias({.quest = 0x1A2B3, .id = 3, .name = "Pilot"});
    auto* locAlias = quests.AddAlias({.quest = 0x1A2B3, .id = 4, .kind = sim::AliasKind::kLocation});
    ASSERT_NE(refAlias, nullptr);
    ASSERT_NE(locAlias, nullptr);
    // Shortens the rows that pass Int arrays.
    const auto ints = [](std::vector<Value> a_elements) {
        return Value::Array(Kind::kInt, std::move(a_elements));
    };

    // Each row is one call and what must come back. A value of the wrong object class becomes none
    // instead of an error, so EchoActor given the kREFR form returns none. Some conversions are
    // allowed: Int 2 becomes Float 2.0, none becomes an empty string or an empty array. Inside
    // arrays the same rules hold for each element, which keeps its position, as in "[[Form
    // 00000007], none]".
    const struct
    {
        const char* function;
        Value arg;
        const char* want;
        Kind kind;
        // Set only for arrays; every other result has kNone here.
        Kind elementKind;
    } rows[] = {
        {"EchoBool", Value::Bool(true), "true", Kind::kBool, Kind::kNone},
        {"echobool", Value::Bool(false), "false", Kind::kBool, Kind::kNone},
        {"EchoInt", Value::Int(-7), "-7", Kind::kInt, Kind::kNone},
        {"ECHOINT", Value::Int(std::numeric_limits<std::int32_t>::min()), "-2147483648", Kind::kInt,
         Kind::kNone},
        {"EchoUInt", Value::Int(-2), "-2", Kind::kInt, Kind::kNone},
        {"EchoFloat", Value::Float(1.5f), "1.5", Kind::kFloat, Kind::kNone},
        {"EchoFloat", Value::Int(2), "2.0", Kind::kFloat, Kind::kNone},
        {"EchoString", Value::String("Hello, World"), "\"Hello, World\"", Kind::kString, Kind::kNone},
        {"EchoString", Value::String(""), "\"\"", Kind::kString, Kind::kNone},
        {"EchoString", Value::None(), "\"\"", Kind::kString, Kind::kNone},
        {"EchoFixed", Value::String("pooled"), "\"pooled\"", Kind::kString, Kind::kNone},
        {"EchoForm", Value::Form(form), "[Form 00000014]", Kind::kForm, Kind::kNone},
        {"EchoForm", Value::Form(actor), "[Form 00000007]", Kind::kForm, Kind::kNone},
        {"EchoForm", Value::None(), "none", Kind::kForm, Kind::kNone},
        {"EchoActor", Value::Form(actor), "[Form 00000007]", Kind::kForm, Kind::kNone},
        {"EchoActor", Value::Form(form), "none", Kind::kForm, Kind::kNone},
        {"EchoActor", Value::Form(nullptr), "none", Kind::kForm, Kind::kNone},
        {"EchoBools", Value::Array(Kind::kBool, {Value::Bool(true), Value::Bool(false)}), "[true, false]",
         Kind::kArray, Kind::kBool},
        {"EchoInts", ints({Value::Int(1), Value::Int(-2), Value::Int(3)}), "[1, -2, 3]", Kind::kArray,
         Kind::kInt},
        {"EchoInts", ints({}), "[]", Kind::kArray, Kind::kInt},
        {"EchoUInts", ints({Value::Int(-1)}), "[-1]", Kind::kArray, Kind::kInt},
        {"EchoFloats", Value::Array(Kind::kFloat, {Value::Int(1), Value::Float(0.25f)}), "[1.0, 0.25]",
         Kind::kArray, Kind::kFloat},
        {"EchoStrings", Value::Array(Kind::kString, {Value::String("a"), Value::None(), Value::String("b")}),
         "[\"a\", \"\", \"b\"]", Kind::kArray, Kind::kString},
        {"EchoStrings", Value::None(), "[]", Kind::kArray, Kind::kString},
        {"EchoForms", Value::Array(Kind::kForm, {Value::Form(form), Value::None(), Value::Form(actor)}),
         "[[Form 00000014], none, [Form 00000007]]", Kind::kArray, Kind::kForm},
        {"EchoForms", Value::Array(Kind::kNone, {}), "[]", Kind::kArray, Kind::kForm},
        {"EchoActors", Value::Array(Kind::kForm, {Value::Form(actor), Value::Form(form)}),
         "[[Form 00000007], none]", Kind::kArray, Kind::kForm},
        // aliases are objects but not forms; the native's class decides which alias fits
        {"EchoAlias", Value::Alias(refAlias), "[Alias 0001A2B3/3]", Kind::kAlias, Kind::kNone},
        {"EchoAlias", Value::Alias(locAlias), "[Alias 0001A2B3/4]", Kind::kAlias, Kind::kNone},
        {"EchoAlias", Value::None(), "none", Kind::kAlias, Kind::kNone},
        {"EchoAlias", Value::Form(form), "none", Kind::kAlias, Kind::kNone},
        {"EchoRefAlias", Value::Alias(refAlias), "[Alias 0001A2B3/3]", Kind::kAlias, Kind::kNone},
        {"EchoRefAlias", Value::Alias(locAlias), "none", Kind::kAlias, Kind::kNone},
        {"EchoRefAlias", Value::Form(actor), "none", Kind::kAlias, Kind::kNone},
        {"EchoForm", Value::Alias(refAlias), "none", Kind::kForm, Kind::kNone},
        {"EchoActor", Value::Alias(refAlias), "none", Kind::kForm, Kind::kNone},
        {"EchoAliases",
         Value::Array(Kind::kAlias, {Value::Alias(locAlias), Value::Form(form), Value::Alias(refAlias)}),
         "[[Alias 0001A2B3/4], none, [Alias 0001A2B3/3]]", Kind::kArray, Kind::kAlias},
        {"EchoAliases", Value::None(), "[]", Kind::kArray, Kind::kAlias},
        {"EchoForms", Value::Array(Kind::kAlias, {Value::Alias(refAlias), Value::Form(form)}),
         "[none, [Form 00000014]]", Kind::kArray, Kind::kForm},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.function) + "(" + sim::ToString(row.arg) + ")");
        const auto result = Machine().Call("testCLASS", row.function, {row.arg});
        // The call's own error text is added to the failure message, as the row alone would not
        // tell why it was refused.
        ASSERT_TRUE(result.called) << result.error;
        EXPECT_EQ(sim::ToString(result.result), row.want);
        // The text does not settle the kind: "none" may be an empty form or an empty alias, and
        // "[]" says nothing about its elements. The kind has to come from the native's signature,
        // because the argument may be a plain None.
        EXPECT_EQ(result.result.kind, row.kind);
        EXPECT_EQ(result.result.elementKind, row.elementKind);
    }

    // the natives saw the values themselves
    EXPECT_EQ(Machine().Call(kClass, "EchoUInt", {Value::Int(-1)}).result.i, -1);
    // The native sees the same 32 bits without a sign: -1 arrives as 0xFFFFFFFF and goes back as
    // -1.
    EXPECT_EQ(g_seen<std::uint32_t>, 0xFFFFFFFFu);
    // Compares the pointer itself, since two forms with equal IDs would print the same text.
    EXPECT_EQ(Machine()
                  .Call(kClass, "EchoActors", {Value::Array(Kind::kForm, {Value::Form(actor)})})
                  .result.elements[0]
                  .form,
              actor);
    // g_seen is thread-local, so this works only because the native ran on the thread that made
    // the call.
    ASSERT_EQ(g_seen<std::vector<TestActor*>>.size(), 1u);
    EXPECT_EQ(g_seen<std::vector<TestActor*>>[0], actor);
    EXPECT_EQ(Machine().Call(kClass, "EchoRefAlias", {Value::Alias(refAlias)}).result.alias, refAlias);
    EXPECT_EQ(g_seen<RE::BGSRefAlias*>, refAlias);
    // Reads the name through the pointer the native received, which shows that it is usable as an
    // alias and not merely equal.
    EXPECT_EQ(g_seen<RE::BGSRefAlias*>->GetAliasName(), std::string("Pilot"));
    EXPECT_EQ(Machine().Call(kClass, "Join", {Value::Int(3), Value::String("x")}).result.s, "x:3");
    EXPECT_EQ(Machine().Call(kClass, "Nothing", {}).result.kind, Kind::kNone);
}

TEST_F(ScriptMachine, RefusesCallsThatDoNotFitTheSignature)
{
    BindEchoes();
    // Expected messages. Arguments are counted from 1 but array elements from 0, so "argument 1:
    // element 1" is the second element of the first argument. Allowed conversions run one way: a
    // Float parameter takes an Int, but an Int parameter takes neither a Float nor None. An array
    // of the wrong element type is refused as a whole before its elements are named.
    const struct
    {
        const char* function;
        std::vector<Value> args;
        const char* error;
    } rows[] = {
        {"Missing", {}, "no native TestClass.Missing is bound"},
        {"EchoInt", {}, "expected 1 argument, got 0"},
        {"Join", {Value::Int(1)}, "expected 2 arguments, got 1"},
        {"Join", {Value::Int(1), Value::Int(2)}, "argument 2: expected String, got Int"},
        {"Join", {Value::String("x"), Value::String("y")}, "argument 1: expected Int, got String"},
        {"EchoInt", {Value::Float(1.5f)}, "argument 1: expected Int, got Float"},
        {"EchoInt", {Value::None()}, "argument 1: expected Int, got None"},
        {"EchoBool", {Value::Int(1)}, "argument 1: expected Bool, got Int"},
        {"EchoForm", {Value::Int(20)}, "argument 1: expected Form, got Int"},
        {"EchoInt", {Value::Array(Kind::kInt, {})}, "argument 1: expected Int, got Int[]"},
        {"EchoInts", {Value::Int(1)}, "argument 1: expected Int[], got Int"},
        {"EchoInts",
         {Value::Array(Kind::kString, {Value::String("a")})},
         "argument 1: expected Int[], got String[]"},
        {"EchoInts",
         {Value::Array(Kind::kInt, {Value::Int(1), Value::String("x")})},
         "argument 1: element 1: expected Int, got String"},
        {"EchoActors",
         {Value::Array(Kind::kNone, {Value::None(), Value::Int(1)})},
         "argument 1: element 1: expected Actor, got Int"},
    };
    // The counter runs on across tests, so only its difference has a meaning.
    const int before = g_calls;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.error);
        const auto result = Machine().Call(kClass, row.function, row.args);
        EXPECT_FALSE(result.called);
        EXPECT_EQ(result.error, row.error);
        // A refused call must carry an empty result as well as its error.
        EXPECT_EQ(result.result.kind, Kind::kNone);
    }
    // The check happens before the native is entered, even if only the last element of an array
    // does not fit.
    EXPECT_EQ(g_calls, before);
}

TEST_F(ScriptMachine, RefusalSwitchesRefuseByName)
{
    sim::Faults faults;
    // The names in both lists make the machine refuse those binds and registrations.
    faults.refuseNatives = {"Refused"};
    faults.refuseObjectTypes = {"Biome"};
    Start(faults);
    // Created after Start, so it does not record lines logged while the game started.
    vpe::test::ScopedLogCapture log;

    EXPECT_FALSE(vm_->BindNativeMethod(kClass, "Refused", &One));
    EXPECT_TRUE(vm_->BindNativeMethod(kClass, "Accepted", &One));
    const auto natives = Machine().Natives();
    ASSERT_EQ(natives.size(), 1u);
    EXPECT_EQ(natives[0].functionName, "Accepted");
    // A refused bind leaves nothing behind to call.
    EXPECT_FALSE(Machine().Call(kClass, "Refused", {}).called);
    const auto lines = log.Lines();
    // One line for the three steps above: the accepted bind and the call of the unbound native log
    // nothing.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, spdlog::level::warn);
    EXPECT_EQ(lines[0].text, "failed to register method \"Refused\" on object \"TestClass\"");

    EXPECT_TRUE(vm_->RegisterObjectType(116, "ArmorAddon"));
    // The switch says "Biome", so the comparison ignores letter case.
    EXPECT_FALSE(vm_->RegisterObjectType(160, "BIOME"));
    EXPECT_TRUE(vm_->RegisterObjectType(0x4B, "Actor"));
    // Holds the accepted registrations only, in their order, each with its number and name as
    // given.
    EXPECT_EQ(Machine().ObjectTypes(),
              (std::vector<std::pair<std::uint32_t, std::string>>{{116, "ArmorAddon"}, {0x4B, "Actor"}}));

    // a new game starts with an empty machine and its own switches
    Start({});
    EXPECT_TRUE(Machine().Natives().empty());
    EXPECT_TRUE(Machine().ObjectTypes().empty());
    // The same name is accepted now, so the switches of the earlier game are no longer in effect.
    EXPECT_TRUE(vm_->BindNativeMethod(kClass, "Refused", &One));
}

TEST_F(ScriptMachine, NoScriptMachineLeavesTheOwnerEmpty)
{
    sim::Faults faults;
    faults.noScriptMachine = true;
    // Start still finds the owner object here; only its machine pointer is null.
    Start(faults);
    EXPECT_EQ(vm_, nullptr);
    Start({});
    EXPECT_NE(vm_, nullptr);
}

TEST_F(ScriptMachine, QueuesStaticCallsInOrderWithTheirArguments)
{
    TestForms forms;
    // Has to be set before the queue is read, because SentArguments looks at it when it packs. The
    // form must also stay alive for as long as the queued arguments are used.
    g_sentForm = forms.Make(0xABC, RE::FormType::kREFR);
    ASSERT_TRUE(vm_->BindNativeMethod(kClass, "Send", &Send));

    // The native's Bool passes on the answer of DispatchStaticCall, so true means that the call
    // was queued.
    EXPECT_TRUE(Machine().Call(kClass, "Send", {Value::String("OnFirst")}).result.b);
    EXPECT_TRUE(Machine().Call(kClass, "Send", {Value::String("OnSecond")}).result.b);

    // Reading the queue leaves it in place, so TakeQueued below still finds both calls.
    const auto queued = Machine().Queued();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].className, "Receiver");
    EXPECT_EQ(queued[0].functionName, "OnFirst");
    EXPECT_EQ(queued[1].functionName, "OnSecond");
    std::vector<std::string> args;
    for (const auto& arg : queued[0].args) {
        args.push_back(sim::ToString(arg));
    }
    EXPECT_EQ(args, (std::vector<std::string>{"5", "\"text\"", "[Form 00000ABC]", "[1, -2]", "true", "0.5"}));
    // The text "[1, -2]" does not name the element kind, so it is checked on its own.
    EXPECT_EQ(queued[0].args[3].elementKind, Kind::kInt);

    // Hands over both calls and leaves the queue empty.
    EXPECT_EQ(Machine().TakeQueued().size(), 2u);
    EXPECT_TRUE(Machine().Queued().empty());
}

TEST_F(ScriptMachine, MakesArraysOnlyOfElementTypes)
{
    // A size of 0 is allowed. None and array types cannot be elements, and a request for
    // 0xFFFFFFFF elements must give null instead of an array.
    const struct
    {
        TypeInfo::RawType type;
        std::uint32_t size;
        bool made;
    } rows[] = {
        {TypeInfo::RawType::kInt, 0, true},
        {TypeInfo::RawType::kObject, 3, true},
        {TypeInfo::RawType::kNone, 1, false},
        {TypeInfo::RawType::kArrayInt, 1, false},
        {TypeInfo::RawType::kString, 0xFFFFFFFF, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        auto* array = vm_->CreateArray(row.type, row.size);
        // An assertion rather than an expectation, as the code below depends on the pointer.
        ASSERT_EQ(array != nullptr, row.made);
        if (array) {
            EXPECT_EQ(array->elementType.raw(), row.type);
            EXPECT_EQ(array->size, row.size);
            for (std::uint32_t i = 0; i < array->size; ++i) {
                // New elements already have the array's type, so a script reads a typed default
                // and not None.
                EXPECT_EQ(array->elements[i].type.raw(), row.type);
                // Reading the value as a pointer shows that it starts out as zero for Int elements
                // as well as for objects.
                EXPECT_EQ(array->elements[i].value.obj, nullptr);
            }
        }
    }
}

TEST_F(ScriptMachine, PoolsEqualTextsAtOneAddressWhileHeldAndFreesThemWithTheLastHolder)
{
    // The running game may hold texts of its own, so all counts are compared with this starting
    // point.
    const auto before = sim::Strings::Count();
    {
        const RE::BSFixedString alpha("Alpha");
        ASSERT_NE(alpha.data(), nullptr);
        EXPECT_STREQ(alpha.data(), "Alpha");
        EXPECT_EQ(RE::BSFixedString(std::string("Alpha")).data(), alpha.data());
        // Only the first five characters belong to the view, so the pool must use its length and
        // not read on to the end of "Alphabet".
        EXPECT_EQ(RE::BSFixedString(std::string_view("Alphabet", 5)).data(), alpha.data());
        // The pool tells letter case apart, unlike the lookup of classes and functions.
        const RE::BSFixedString lower("alpha");
        const RE::BSFixedString longer("Alphabet");
        EXPECT_NE(lower.data(), alpha.data());
        EXPECT_NE(longer.data(), alpha.data());
        // Three new texts: "Alpha", "alpha" and "Alphabet". The temporaries above found "Alpha"
        // already there and added none.
        EXPECT_EQ(sim::Strings::Count().texts, before.texts + 3);

        // copies take references, moves hand theirs on, a holder given another text lets go of its own
        RE::BSFixedString copy = alpha;
        RE::BSFixedString moved = std::move(copy);
        EXPECT_EQ(copy.data(), nullptr);
        EXPECT_EQ(moved.data(), alpha.data());
        RE::BSFixedString other("Other");
        other = moved;
        EXPECT_EQ(other.data(), alpha.data());
        EXPECT_EQ(sim::Strings::Count().texts, before.texts + 3) << "\"Other\" had no holder left";
        // The five holders are alpha, lower, longer, moved and other; copy gave its reference to
        // moved and holds none.
        EXPECT_EQ(sim::Strings::Count().references, before.references + 5);
    }
    // All holders ended with the block, so texts and references are back where they began.
    EXPECT_EQ(sim::Strings::Count().texts, before.texts);
    EXPECT_EQ(sim::Strings::Count().references, before.references);

    constexpr int kThreads = 8;
    // Held by this thread until the end of the test, which keeps the text at one address while the
    // others look it up.
    const RE::BSFixedString shared("Shared between threads");
    // Sized in advance so that each thread writes only its own element and needs no lock.
    std::vector<const char*> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&seen, t] {
            for (int i = 0; i < 100; ++i) {
                // Gives ten texts per thread, each pooled and freed ten times, so the pool keeps
                // adding and removing entries while other threads use it.
                const RE::BSFixedString filler("filler " + std::to_string(t) + " " + std::to_string(i % 10));
                const RE::BSFixedString copy = filler;
            }
            // The temporary ends with this statement, but the pointer can still be compared
            // because shared keeps the text in the pool.
            seen[t] = RE::BSFixedString("Shared between threads").data();
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (const char* pointer : seen) {
        EXPECT_EQ(pointer, shared.data());
    }
    // Just the text of shared is left; every filler went with its last holder.
    EXPECT_EQ(sim::Strings::Count().texts, before.texts + 1);
    EXPECT_EQ(sim::Strings::Count().unknown, before.unknown);
}

TEST_F(ScriptMachine, CallsGiveBackTheTextsOfTheirArgumentsAndResults)
{
    BindEchoes();
    // Taken after the binds, so texts held for bound names are already included.
    const auto before = sim::Strings::Count();
    const std::vector<Value> texts{Value::String("one"), Value::String(""), Value::String("two")};
    // The last row passes a String to an Int parameter. A refused call has to give back its texts
    // just like one that ran.
    const struct
    {
        const char* function;
        std::vector<Value> args;
    } rows[] = {
        {"EchoString", {Value::String("a text")}},
        {"EchoFixed", {Value::String("a fixed text")}},
        {"EchoStrings", {Value::Array(Kind::kString, texts)}},
        {"Join", {Value::Int(2), Value::String("joined")}},
        {"EchoInt", {Value::String("refused")}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.function);
        // The result is dropped at once, so it cannot be what keeps a text in the pool.
        Machine().Call(kClass, row.function, row.args);
        g_seen<RE::BSFixedString> = {}; // the echo's own copy
        EXPECT_EQ(sim::Strings::Count().texts, before.texts);
        EXPECT_EQ(sim::Strings::Count().references, before.references);
    }
    EXPECT_EQ(sim::Strings::Count().unknown, before.unknown);
}

TEST_F(ScriptMachine, ConcurrentCallsGetTheirOwnResults)
{
    // All binds are done before the first thread starts, so the threads only make calls.
    BindEchoes();
    constexpr int kThreads = 8;
    constexpr int kCalls = 200;
    // Threads count their failures here, and the test judges the total once they have ended.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this, t, &wrong] {
            // Differs for each thread, so a result that reached the wrong thread would be noticed.
            const std::string text = "thread " + std::to_string(t);
            for (int i = 0; i < kCalls; ++i) {
                // Thread 3 must get "thread 3:17" back in round 17; another thread's number or
                // text would break the match.
                const auto joined = Machine().Call(kClass, "Join", {Value::Int(i), Value::String(text)});
                if (!joined.called || joined.result.s != text + ":" + std::to_string(i)) {
                    ++wrong;
                }
                // Passes an array of two numbers, so the expected result t + i also differs
                // between neighbouring threads in the same round.
                const auto sum =
                    Machine().Call(kClass, "Sum", {Value::Array(Kind::kInt, {Value::Int(t), Value::Int(i)})});
                if (!sum.called || sum.result.i != t + i) {
                    ++wrong;
                }
                const auto strings = Machine().Call(kClass, "EchoStrings",
                                                    {Value::Array(Kind::kString, {Value::String(text)})});
                // The size is checked before the element is read, as a wrong result might be
                // empty.
                if (!strings.called || strings.result.elements.size() != 1 ||
                    strings.result.elements[0].s != text) {
                    ++wrong;
                }
            }
        });
    }
    // The threads use wrong and the fixture by reference, so they must end before either is read
    // or destroyed.
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong, 0);
}

using ScriptMachineDeathTest = ScriptMachine;

TEST_F(ScriptMachineDeathTest, AnUnfilledSlotStopsTheGameNamingIt)
{
    // The binary is started again for the expected death, and that process sets up its own game
    // before it makes the call.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The message must give the slot's number, which is how a maintainer learns which virtual
    // function the kit asked for.
    EXPECT_DEATH(REL::CallVirtual<void>(vm_, 13), "unexpected virtual call: script machine slot 13");
}

// Needs no running game, so it uses neither the fixture nor a machine.
TEST(ScriptValueText, PrintsEachKind)
{
    // Lives on the stack with an empty table pointer, so printing a form may use its ID but must
    // make no virtual call.
    RE::TESForm form{};
    form.formID = 0x1A2B3;
    // Form IDs are padded to eight hex digits: 0x1A2B3 prints as 0001A2B3. Floats have up to six
    // significant digits, so a third prints as 0.333333, and a whole number gets ".0" to set it
    // apart from an Int. The form with an exponent, 1.23457e+08, gets no such ending. Null forms
    // and aliases print as none, also inside an array.
    const struct
    {
        Value value;
        const char* want;
    } rows[] = {
        {Value::None(), "none"},
        {Value::Bool(true), "true"},
        {Value::Bool(false), "false"},
        {Value::Int(-1), "-1"},
        {Value::Int(0), "0"},
        {Value::Float(1.5f), "1.5"},
        {Value::Float(-1.0f), "-1.0"},
        {Value::Float(0.0f), "0.0"},
        {Value::Float(0.1f), "0.1"},
        {Value::Float(1.0f / 3.0f), "0.333333"},
        {Value::Float(123456789.0f), "1.23457e+08"},
        {Value::String("text"), "\"text\""},
        {Value::Form(&form), "[Form 0001A2B3]"},
        {Value::Form(nullptr), "none"},
        {Value::Alias(nullptr), "none"},
        {Value::Array(Kind::kInt, {Value::Int(1), Value::Int(2)}), "[1, 2]"},
        {Value::Array(Kind::kString, {}), "[]"},
        {Value::Array(Kind::kForm, {Value::Form(&form), Value::Form(nullptr)}), "[[Form 0001A2B3], none]"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.want);
        EXPECT_EQ(sim::ToString(row.value), row.want);
    }
}

} // namespace
