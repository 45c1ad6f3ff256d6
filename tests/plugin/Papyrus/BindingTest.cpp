/*
 * Runs RegisterPapyrusScripts against a simulated script machine and checks what gets bound, what
 * is logged and when the process ends. The table from Velmirante::GetNativeBindings is the
 * yardstick for the natives the machine holds. Injected faults make the machine refuse a native,
 * which registration survives, or an object type, which ends the process. The fatal cases run as
 * death tests, where an exit handler turns the game's exit into a real one.
 */
#include "Papyrus/Binding.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "Helpers/Logging.h"
#include "PluginFixture.h"
#include "sim/ScriptMachine.h"

namespace {

using vpe::test::PluginTest;

class Binding : public PluginTest
{
protected:
    // Starts a game with the given faults. It has to come before RegisterPapyrusScripts, since the
    // refusals take effect while registration runs.
    void StartWith(sim::Faults a_faults)
    {
        sim::GameOptions options;
        options.faults = std::move(a_faults);
        StartGame(options);
    }

    // Gives the address of the game's machine pointer, not the pointer itself, because
    // registration takes a pointer to a pointer. Either level can therefore be null.
    RE::BSScript::IVirtualMachine** Machine() { return &RE::GameVM::GetSingleton()->impl; }
};

TEST_F(Binding, BindsEveryNativeInTableOrderAsCallableGlobals)
{
    RegisterPapyrusScripts(Machine());

    const auto table = Velmirante::GetNativeBindings();
    const auto natives = game_->Machine().Natives();
    // An ASSERT, because the loop indexes both lists by the table's size and would run past a
    // shorter list of natives.
    ASSERT_EQ(natives.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(std::string(table[i].name));
        EXPECT_EQ(natives[i].functionName, table[i].name);
        EXPECT_EQ(natives[i].className, "VelmirantePapyrusExtender");
        EXPECT_TRUE(natives[i].isStatic);
        EXPECT_TRUE(natives[i].isNative);
        EXPECT_TRUE(natives[i].callableFromTasklets);
    }

    const auto types = game_->Machine().ObjectTypes();
    EXPECT_NE(std::find(types.begin(), types.end(), std::pair<std::uint32_t, std::string>{116, "ArmorAddon"}),
              types.end());
    EXPECT_NE(std::find(types.begin(), types.end(), std::pair<std::uint32_t, std::string>{160, "Biome"}),
              types.end());

    // The whole log is compared, so an extra line or another order fails: the object types are
    // reported before the native count.
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{
                  "[RegisterPapyrusScripts] registering scripts...",
                  "[RegisterPapyrusObjectTypes] registered Papyrus object type ArmorAddon",
                  "[RegisterPapyrusObjectTypes] registered Papyrus object type Biome",
                  "[RegisterPapyrusScripts] registered " + std::to_string(table.size()) + " native functions",
              }));
}

TEST_F(Binding, SignaturesFollowTheCallbacks)
{
    RegisterPapyrusScripts(Machine());
    const struct
    {
        const char* name;
        const char* result;
        std::vector<std::string> params;
    } rows[] = {
        {"GetSFSEVersionAsInt", "Int", {}},
        {"GetStarfieldVersionAsString", "String", {}},
        {"EnableLogging", "None", {"Bool"}},
        {"ConvertAddressFromFileToRelocationID", "Bool", {"String"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto native = game_->Machine().FindNative("VelmirantePapyrusExtender", row.name);
        // Stops here if the native wasn't found, before the result is dereferenced.
        ASSERT_TRUE(native);
        EXPECT_EQ(native->returnType, row.result);
        EXPECT_EQ(native->paramTypes, row.params);
    }
}

TEST_F(Binding, ARefusedNativeIsSkippedAndCounted)
{
    sim::Faults faults;
    faults.refuseNatives = {"EnableLogging"};
    StartWith(faults);
    RegisterPapyrusScripts(Machine());

    const auto table = Velmirante::GetNativeBindings();
    // One refusal costs only that native: the rest of the table is still bound. The closing log
    // line below nevertheless gives the full table size, so its number includes the refused one.
    EXPECT_EQ(game_->Machine().Natives().size(), table.size() - 1);
    EXPECT_FALSE(game_->Machine().FindNative("VelmirantePapyrusExtender", "EnableLogging"));
    const auto lines = Lines();
    EXPECT_NE(
        std::find(lines.begin(), lines.end(),
                  "failed to register method \"EnableLogging\" on object \"VelmirantePapyrusExtender\""),
        lines.end());
    EXPECT_EQ(lines.back(),
              "[RegisterPapyrusScripts] registered " + std::to_string(table.size()) + " native functions");
}

using BindingDeathTest = Binding;

TEST_F(BindingDeathTest, ARefusedObjectTypeEndsTheProcessAfterItsBox)
{
    // The threadsafe style runs the test again in a fresh child process, up to the statement under
    // test, instead of relying on the state of a forked one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const char* type : {"ArmorAddon", "Biome"}) {
        SCOPED_TRACE(type);
        EXPECT_EXIT(
            {
                sim::Faults faults;
                faults.refuseObjectTypes = {type};
                StartWith(faults);
                game_->SetExitHandler([this](unsigned a_code) {
                    // EXPECT_EXIT matches only what the child writes to stderr, so the recorded
                    // boxes are printed there. Finding the text also proves the box came before
                    // the exit.
                    for (const auto& box : game_->MessageBoxes()) {
                        std::fprintf(stderr, "box: %s | %s\n", box.caption.c_str(), box.text.c_str());
                    }
                    std::_Exit(static_cast<int>(a_code));
                });
                RegisterPapyrusScripts(Machine());
                std::_Exit(99);
            },
            ::testing::ExitedWithCode(0),
            std::string("box: Velmirante Papyrus Rerezozu - SFSE Plugin by Quirnoveth v3.2 \\| Papyrus "
                        "object type ") +
                type + " couldn't be registerd");
    }
}

// Covers both levels of null: no pointer at all, then a valid pointer to a null machine. Exit code
// 99 would mean registration had returned, so only 0, passed on by the handler, succeeds. The
// empty pattern accepts any output.
TEST_F(BindingDeathTest, NoMachineEndsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            game_->SetExitHandler([](unsigned a_code) { std::_Exit(static_cast<int>(a_code)); });
            RegisterPapyrusScripts(nullptr);
            std::_Exit(99);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            game_->SetExitHandler([](unsigned a_code) { std::_Exit(static_cast<int>(a_code)); });
            RE::BSScript::IVirtualMachine* none = nullptr;
            RegisterPapyrusScripts(&none);
            std::_Exit(99);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
