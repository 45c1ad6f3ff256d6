// One native call through the simulated script machine (arguments and result marshalled both ways)
// against a direct call of the same callback, and the call through the native's function object on a
// prepared argument frame (what the machine does per call, without its lookup by name).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "Helpers/Globals.h"
#include "Helpers/Logging.h"
#include "Papyrus/Binding.h"
#include "Papyrus/CoreNatives.h"
#include "Papyrus/EventNatives.h"
#include "PapyrusEventManager/VelmiranteEventManager.h"
#include "RE/B/BSScript/IVirtualMachine.h"
#include "RE/B/BSScript/NativeFunction.h"
#include "RE/M/MemoryManager.h"
#include "RE/T/TESForm.h"
#include "sim/Game.h"
#include "sim/ScriptMachine.h"

namespace {

using RE::BSScript::IVirtualMachine;

// Class of the two natives defined here; the plugin's own are called under
// VelmirantePapyrusExtender.
constexpr const char* kClass = "BenchClass";
constexpr std::size_t kForms = 8;

// The cheapest native possible, so its time is nearly all call overhead. The three leading
// parameters are the fixed head that InvokeFunctionObject expects of a callback; script arguments
// come after them.
std::int32_t NoArguments(IVirtualMachine&, std::uint32_t, std::monostate)
{
    return 42;
}

// Reads both arguments so that neither can be dropped as unused. The text used here has 21
// characters and the ids 0x1000 to 0x1007 add up to 32,796, which makes 32,817. A null form counts
// as 0.
std::int32_t TextAndForms(IVirtualMachine&, std::uint32_t, std::monostate, std::string a_text,
                          std::vector<RE::TESForm*> a_forms)
{
    auto sum = static_cast<std::int32_t>(a_text.size());
    for (const auto* form : a_forms) {
        sum += form ? static_cast<std::int32_t>(form->GetFormID()) : 0;
    }
    return sum;
}

// Goes into the vtable slot of GetFormType, so it takes the form as its first parameter, where a
// virtual call passes the object.
std::uint8_t FormTypeOf(const RE::TESForm* a_form)
{
    return a_form->formTypeCode;
}

// The game, its bound natives and the forms, made once for every benchmark.
struct Setup
{
    // Declared first, so the game is there before the members that point into it and is destroyed
    // after them.
    vpe::bench::BenchGame bench;
    sim::Game* game{nullptr};
    IVirtualMachine* vm{nullptr};
    std::vector<RE::TESForm*> forms;
};

Setup* g_setup = nullptr;

// Fills the Setup in a fixed order: scripts are started before the machine is fetched, and natives
// are bound before anything calls them. Gives false, with a message, when there is no machine or a
// binding is refused; the caller must then run no benchmark.
bool MakeSetup(Setup& a_setup)
{
    a_setup.game = &a_setup.bench.game();
    a_setup.game->StartScripts();
    auto* owner = RE::GameVM::GetSingleton();
    a_setup.vm = owner ? owner->impl : nullptr;
    // The null test comes first, so nothing is bound through a missing machine.
    if (!a_setup.vm || !a_setup.vm->BindNativeMethod(kClass, "NoArguments", &NoArguments) ||
        !a_setup.vm->BindNativeMethod(kClass, "TextAndForms", &TextAndForms)) {
        std::fprintf(stderr, "the natives could not be bound\n");
        return false;
    }

    // the plugin's own natives, bound as the game's script start-up binds them, with logging off
    RegisterPapyrusScripts(&owner->impl);
    SFSEVersion = REL::Version(0, 2, 17, 0);
    bLogging = 0;
    // Done before any benchmark runs, as two of them register for an event by its name.
    VelmiranteEvents::NativeEventManager.BuildNativeEventNames();

    // Just long enough for GetFormType's slot to be the last one: an index of 5 would give 6
    // slots.
    constexpr std::size_t kSlots = RE::TESForm::kSlot_GetFormType.index() + 1;
    auto* vtable = static_cast<std::uintptr_t*>(RE::MemoryManager::Allocate(sizeof(std::uintptr_t) * kSlots));
    // Slots left at zero have no function behind them, so a native measured with these forms may
    // make no virtual call on them other than GetFormType. Another one needs its slot filled here
    // and the table made long enough.
    std::memset(vtable, 0, sizeof(std::uintptr_t) * kSlots);
    vtable[RE::TESForm::kSlot_GetFormType.index()] = reinterpret_cast<std::uintptr_t>(&FormTypeOf);
    for (std::size_t i = 0; i < kForms; ++i) {
        // Raw zeroed memory, with no constructor run: whatever is not set below stays zero. The
        // forms share one table, which must live as long as they do.
        auto* form = static_cast<RE::TESForm*>(RE::MemoryManager::Allocate(sizeof(RE::TESForm)));
        std::memset(static_cast<void*>(form), 0, sizeof(RE::TESForm));
        form->vtable = vtable;
        // Ids run from 0x1000 to 0x1007, none of them zero.
        form->formID = 0x1000u + static_cast<std::uint32_t>(i);
        form->formTypeCode = static_cast<std::uint8_t>(RE::FormType::kREFR);
        a_setup.forms.push_back(form);
    }
    return true;
}

// The baseline for the two other NoArguments benchmarks: the bare callback through a pointer, with
// no marshalling.
void CallDirect_NoArguments(benchmark::State& a_state)
{
    auto* callback = &NoArguments;
    for (auto _ : a_state) {
        benchmark::DoNotOptimize(callback); // keeps the call a real call
        benchmark::DoNotOptimize(callback(*g_setup->vm, 1, std::monostate{}));
    }
}

void CallThroughMachine_NoArguments(benchmark::State& a_state)
{
    auto& machine = g_setup->game->Machine();
    const std::vector<sim::Value> args;
    for (auto _ : a_state) {
        auto result = machine.Call(kClass, "NoArguments", args);
        benchmark::DoNotOptimize(result);
    }
    // Checked once outside the timed loop, so the test adds nothing to the measured time. It tells
    // only that the call was made, not what it returned.
    if (!machine.Call(kClass, "NoArguments", args).called) {
        a_state.SkipWithError("the call failed");
    }
}

void CallDirect_TextAndForms(benchmark::State& a_state)
{
    auto* callback = &TextAndForms;
    const std::string text = "a text for the native";
    for (auto _ : a_state) {
        benchmark::DoNotOptimize(callback);
        // The callback takes its text and forms by value, so each iteration also copies the string
        // and the vector of 8 pointers. That copying is part of this baseline.
        benchmark::DoNotOptimize(callback(*g_setup->vm, 1, std::monostate{}, text, g_setup->forms));
    }
}

void CallThroughMachine_TextAndForms(benchmark::State& a_state)
{
    auto& machine = g_setup->game->Machine();
    // The script values are built once, before the loop, from the same text and forms as the
    // direct call, so the gap between the two is the cost of going through the machine.
    std::vector<sim::Value> forms;
    for (auto* form : g_setup->forms) {
        forms.push_back(sim::Value::Form(form));
    }
    const std::vector<sim::Value> args{sim::Value::String("a text for the native"),
                                       sim::Value::Array(sim::Value::Kind::kForm, std::move(forms))};
    for (auto _ : a_state) {
        auto result = machine.Call(kClass, "TextAndForms", args);
        benchmark::DoNotOptimize(result);
    }
    if (!machine.Call(kClass, "TextAndForms", args).called) {
        a_state.SkipWithError("the call failed");
    }
}

// The kit's function object, invoked as the machine invokes it on a frame prepared once.
template <class R, class... Args>
void InvokeFunctionObject(benchmark::State& a_state,
                          R (*a_callback)(IVirtualMachine&, std::uint32_t, std::monostate, Args...),
                          std::span<const RE::BSScript::Variable> a_frame)
{
    // Result and argument types are deduced from the callback. The object is made once, outside
    // the loop, so only Invoke is timed.
    RE::BSScript::NativeFunction<R, Args...> function(kClass, "Bench", a_callback);
    // Called through the interface, as a caller that does not know the native's signature would.
    RE::BSScript::IFunction& object = function;
    // The callbacks take a monostate as self, so there is no object to pass.
    const auto self = RE::BSScript::Variable::None();
    // One result variable serves all iterations, so making it is not part of the time.
    RE::BSScript::Variable result;
    for (auto _ : a_state) {
        benchmark::DoNotOptimize(object.Invoke(*g_setup->vm, 1, self, a_frame, result));
        benchmark::DoNotOptimize(result);
    }
}

void FunctionObject_NoArguments(benchmark::State& a_state)
{
    // The empty braces are an empty frame, which fits a callback with no script arguments; one
    // that takes arguments needs a value for each, in order.
    InvokeFunctionObject(a_state, &NoArguments, {});
}

void FunctionObject_GetSFSEVersionAsInt(benchmark::State& a_state)
{
    InvokeFunctionObject(a_state, &Velmirante::GetSFSEVersionAsInt, {});
}

// The plugin's GetSFSEVersionAsInt: no arguments, an Int result.
void PluginDirect_GetSFSEVersionAsInt(benchmark::State& a_state)
{
    auto* callback = &Velmirante::GetSFSEVersionAsInt;
    for (auto _ : a_state) {
        benchmark::DoNotOptimize(callback);
        benchmark::DoNotOptimize(callback(*g_setup->vm, 1, std::monostate{}));
    }
}

void PluginThroughMachine_GetSFSEVersionAsInt(benchmark::State& a_state)
{
    auto& machine = g_setup->game->Machine();
    const std::vector<sim::Value> args;
    for (auto _ : a_state) {
        auto result = machine.Call("VelmirantePapyrusExtender", "GetSFSEVersionAsInt", args);
        benchmark::DoNotOptimize(result);
    }
}

// The plugin's RegisterForNativeEvent: two Strings and a Form[] of 8 forms, a Bool result (the script is
// registered by the first call, so every measured call takes the already-registered path).
void PluginDirect_RegisterForNativeEvent(benchmark::State& a_state)
{
    // Shares the script name, event and forms with the benchmark through the machine, so the two
    // ask for the same registration and differ only in the way in.
    auto* callback = &Velmirante::RegisterForNativeEvent_Velmirante;
    const std::string script = "BenchScript";
    const std::string event = "TESActivateEvent";
    for (auto _ : a_state) {
        benchmark::DoNotOptimize(callback);
        benchmark::DoNotOptimize(callback(*g_setup->vm, 1, std::monostate{}, script, event, g_setup->forms));
    }
}

void PluginThroughMachine_RegisterForNativeEvent(benchmark::State& a_state)
{
    auto& machine = g_setup->game->Machine();
    std::vector<sim::Value> forms;
    for (auto* form : g_setup->forms) {
        forms.push_back(sim::Value::Form(form));
    }
    const std::vector<sim::Value> args{sim::Value::String("BenchScript"),
                                       sim::Value::String("TESActivateEvent"),
                                       sim::Value::Array(sim::Value::Kind::kForm, std::move(forms))};
    for (auto _ : a_state) {
        auto result = machine.Call("VelmirantePapyrusExtender", "RegisterForNativeEvent", args);
        benchmark::DoNotOptimize(result);
    }
}

// These lines only register the functions, before main runs; g_setup is still null then, which is
// why the functions read it only when they are run.
BENCHMARK(CallDirect_NoArguments);
BENCHMARK(CallThroughMachine_NoArguments);
BENCHMARK(FunctionObject_NoArguments);
BENCHMARK(CallDirect_TextAndForms);
BENCHMARK(CallThroughMachine_TextAndForms);
BENCHMARK(PluginDirect_GetSFSEVersionAsInt);
BENCHMARK(PluginThroughMachine_GetSFSEVersionAsInt);
BENCHMARK(FunctionObject_GetSFSEVersionAsInt);
BENCHMARK(PluginDirect_RegisterForNativeEvent);
BENCHMARK(PluginThroughMachine_RegisterForNativeEvent);

} // namespace

int main(int argc, char** argv)
{
    // Takes the library's own flags out of argv first, so that what is left can be reported as
    // unrecognized, before the cost of making a game.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    Setup setup;
    const bool ready = MakeSetup(setup);
    if (ready) {
        // Set only once the setup is complete, and cleared before the local Setup goes out of
        // scope, so the pointer does not outlive what it points at.
        g_setup = &setup;
        benchmark::RunSpecifiedBenchmarks();
        g_setup = nullptr;
    }
    benchmark::Shutdown();
    // A failed setup skips the benchmarks but still shuts the library down, and the exit code 1
    // tells it from a finished run.
    return ready ? 0 : 1;
}
