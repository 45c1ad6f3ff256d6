// The script machine checks each bound native against the compiled scripts in Data/Scripts.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "RE/B/BSScript/IVirtualMachine.h"
#include "RE/B/BSScript/NativeFunction.h"
#include "RE/T/TESForm.h"
#include "pex/Pex.h"
#include "sim/Game.h"
#include "sim/ScriptMachine.h"
#include "support/RecordingSink.h"
#include "support/TempFolder.h"

namespace {

using RE::BSScript::IVirtualMachine;

// The binds use this spelling, and the warnings are expected to repeat it rather than the script's
// own.
constexpr const char* kClass = "TestNatives";

// Only the parameters after the std::monostate count as script parameters: "countforms" declares
// just the string and the form array.
std::int32_t CountForms(IVirtualMachine&, std::uint32_t, std::monostate, std::string,
                        std::vector<RE::TESForm*>)
{
    return 0;
}

// One Int in, Bool out. That matches the declared types of NotGlobal and NotNative, so only their
// flags can cause the refusal there.
bool Flag(IVirtualMachine&, std::uint32_t, std::monostate, std::int32_t)
{
    return false;
}

std::int32_t Number(IVirtualMachine&, std::uint32_t, std::monostate, float)
{
    return 0;
}

void Nothing(IVirtualMachine&, std::uint32_t, std::monostate) {}

using Binder = bool (*)(IVirtualMachine&, std::string_view, std::string_view);

// Each native has its own callback type. Making the callback a template argument gives every
// instantiation the one signature of Binder, so a table row can hold it as a plain function
// pointer.
template <auto Callback>
bool Bind(IVirtualMachine& a_vm, std::string_view a_class, std::string_view a_function)
{
    return a_vm.BindNativeMethod(a_class, a_function, Callback);
}

// Both flags are set by default, as a bindable function needs; NotGlobal and NotNative each pass
// just one of them.
pex::Function Declared(std::string a_name, std::string a_result, std::vector<pex::Parameter> a_params,
                       std::uint8_t a_flags = pex::kFunctionGlobal | pex::kFunctionNative)
{
    pex::Function function;
    function.name = std::move(a_name);
    function.returnType = std::move(a_result);
    function.flags = a_flags;
    function.params = std::move(a_params);
    return function;
}

// TestNatives as a script declares it; letter case differs from the binds on purpose.
pex::Script TestScript()
{
    pex::Object object;
    object.name = "testNATIVES";
    object.userFlags = 1;
    // Each of the Wrong and Not declarations differs from the native bound to it in one respect
    // only, so a refusal has a single cause. WrongCount, for example, agrees with Flag on the Bool
    // result and the first Int, and differs by its second parameter.
    object.states = {pex::State{
        "",
        {
            Declared("countforms", "INT", {{"asName", "string"}, {"akForms", "form[]"}}),
            Declared("Nothing", "none", {}),
            Declared("WrongResult", "int", {{"aiValue", "int"}}),
            Declared("WrongType", "int", {{"aiValue", "int"}}),
            Declared("WrongCount", "bool", {{"aiValue", "int"}, {"aiOther", "int"}}),
            Declared("NotGlobal", "bool", {{"aiValue", "int"}}, pex::kFunctionNative),
            Declared("NotNative", "bool", {{"aiValue", "int"}}, pex::kFunctionGlobal),
        },
    }};
    pex::Script script;
    script.header = {0, "TestNatives.psc", "test", "test"};
    script.userFlags = pex::StandardUserFlags();
    script.objects = {object};
    return script;
}

class ScriptCheck : public ::testing::Test
{
protected:
    // Starts a game whose compiled script is the test's (none: the game's placeholder).
    void Start(const pex::Script* a_script)
    {
        // The earlier game is taken down before the script file is written and the next game is
        // built.
        game_.reset();
        sim::GameOptions options;
        options.folder = folder_.path() / "game";
        if (a_script) {
            options.compiledScript = folder_.path() / "TestNatives.pex";
            // The file has to exist before the game is built with its path. A failed assertion
            // leaves only this helper, not the calling test.
            ASSERT_EQ(pex::WriteFile(options.compiledScript, *a_script), std::nullopt);
        }
        game_ = std::make_unique<sim::Game>(std::move(options));
        game_->StartScripts();
        // This pointer belongs to the game just started, so every Start has to fetch it again.
        vm_ = RE::GameVM::GetSingleton()->impl;
        ASSERT_NE(vm_, nullptr);
        // Drops the lines logged while the game started; tests then see only what their binds log.
        log_.Clear();
    }

    bool Bound(std::string_view a_class, std::string_view a_function)
    {
        // Asks the machine's own record, which is a check independent of the value the bind
        // returned.
        return game_->Machine().FindNative(a_class, a_function).has_value();
    }

    vpe::test::TempFolder folder_;
    std::unique_ptr<sim::Game> game_;
    IVirtualMachine* vm_{nullptr};
    vpe::test::ScopedLogCapture log_;
};

TEST_F(ScriptCheck, RefusesNativesThatDoNotFitTheirDeclaration)
{
    const pex::Script script = TestScript();
    Start(&script);
    const struct
    {
        const char* function;
        Binder bind;
        bool accepted;
    } rows[] = {
        {"CountForms", &Bind<&CountForms>, true}, {"NOTHING", &Bind<&Nothing>, true},
        {"WrongResult", &Bind<&Flag>, false}, // Bool, declared Int
        {"WrongType", &Bind<&Number>, false}, // Float parameter, declared Int
        {"WrongCount", &Bind<&Flag>, false},  // one parameter, two declared
        {"NotGlobal", &Bind<&Flag>, false},       {"NotNative", &Bind<&Flag>, false},
        {"Undeclared", &Bind<&Nothing>, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.function);
        // Each row is compared with the whole log, so lines of the row before must go.
        log_.Clear();
        EXPECT_EQ(row.bind(*vm_, "TestNatives", row.function), row.accepted);
        EXPECT_EQ(Bound(kClass, row.function), row.accepted);
        // The class appears as the bind wrote it, "TestNatives", although the script calls itself
        // "testNATIVES".
        const auto warning =
            std::string("failed to register method \"") + row.function + "\" on object \"" + kClass + "\"";
        EXPECT_EQ(log_.Texts(),
                  row.accepted ? std::vector<std::string>{} : std::vector<std::string>{warning});
    }
}

TEST_F(ScriptCheck, ClassesWithoutACompiledScriptAreNotChecked)
{
    const pex::Script script = TestScript();
    Start(&script);
    // No script describes OtherNatives, so a name that nobody declares is accepted.
    EXPECT_TRUE(Bind<&Flag>(*vm_, "OtherNatives", "Anything"));
    EXPECT_TRUE(Bound("OtherNatives", "Anything"));

    // the placeholder script of a game without one checks nothing
    Start(nullptr);
    // The same bind is refused in the test above, where the declared result is Int; here there is
    // no declaration to compare with.
    EXPECT_TRUE(Bind<&Flag>(*vm_, kClass, "WrongResult"));
    EXPECT_TRUE(Bind<&Flag>(*vm_, kClass, "Undeclared"));
}

TEST_F(ScriptCheck, ReadsEveryCompiledScriptOfTheDataFolder)
{
    // Starts from a complete script and replaces only the class name and the functions.
    pex::Script other = TestScript();
    other.objects[0].name = "MoreNatives";
    other.objects[0].states[0].functions = {Declared("Flag", "bool", {{"aiValue", "int"}})};
    game_.reset();
    // The extension is in capitals, so the search of the folder must ignore its letter case. The
    // file is in place before Start builds the game.
    const auto file = folder_.path() / "game" / "Data" / "Scripts" / "MoreNatives.PEX";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(pex::WriteFile(file, other), std::nullopt);

    const pex::Script script = TestScript();
    Start(&script);
    EXPECT_TRUE(Bind<&Flag>(*vm_, "morenatives", "FLAG"));
    // Number takes a Float and returns Int where Int and Bool are declared. This refusal shows
    // that the file was read, since a class without a script would accept it.
    EXPECT_FALSE(Bind<&Number>(*vm_, "MoreNatives", "Flag"));
    // The script passed through the options is still checked alongside the one found in the
    // folder.
    EXPECT_TRUE(Bind<&CountForms>(*vm_, kClass, "CountForms"));
}

} // namespace
