// The compiled script against the plugin's binding table: every bound native must be declared with
// the signature its callback binds, and the table binds in the script's declaration order; natives the
// script declares but the table does not bind yet are listed for information.

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Helpers/Globals.h"
#include "Papyrus/Binding.h"
#include "RE/B/BSScript/IVirtualMachine.h"
#include "pex/Pex.h"
#include "sim/Game.h"
#include "sim/ScriptMachine.h"
#include "support/TempFolder.h"

namespace {

std::string Signature(const sim::BoundNative& a_native)
{
    std::string out = a_native.returnType + " " + a_native.functionName + "(";
    for (std::size_t i = 0; i < a_native.paramTypes.size(); ++i) {
        out += (i ? ", " : "") + a_native.paramTypes[i];
    }
    return out + ")";
}

TEST(ScriptBindings, EveryBoundNativeIsDeclaredWithItsSignature)
{
    const auto script = pex::ReadFile(VPE_SCRIPT_FILE);
    ASSERT_TRUE(script) << script.error();
    const pex::Object* object = script->FindObject(kScriptClass);
    ASSERT_NE(object, nullptr);
    const pex::State* state = object->FindState("");
    ASSERT_NE(state, nullptr);

    // a game without the compiled script: its machine binds whatever it is given
    vpe::test::TempFolder folder;
    sim::GameOptions options;
    options.folder = folder.path() / "game";
    sim::Game game(options);
    game.StartScripts();
    RE::BSScript::IVirtualMachine* vm = RE::GameVM::GetSingleton()->impl;
    ASSERT_NE(vm, nullptr);
    for (const auto& binding : Velmirante::GetNativeBindings()) {
        ASSERT_TRUE(binding.bind(*vm, kScriptClass, binding.name)) << binding.name;
    }

    const auto natives = game.Machine().Natives();
    ASSERT_EQ(natives.size(), Velmirante::GetNativeBindings().size());
    for (const auto& native : natives) {
        SCOPED_TRACE(Signature(native));
        const pex::Function* declared = object->FindFunction(native.functionName);
        if (!declared) {
            ADD_FAILURE() << native.functionName << " is bound but not declared";
            continue;
        }
        const pex::BoundSignature bound{native.returnType, native.paramTypes, native.isStatic,
                                        native.isNative};
        if (const auto mismatch = pex::SignatureMismatch(*declared, bound)) {
            ADD_FAILURE() << native.functionName << ": " << *mismatch;
        }
    }

    // every declared native is bound
    std::vector<std::string> unbound;
    for (const auto& function : state->functions) {
        if (!game.Machine().FindNative(kScriptClass, function.name)) {
            unbound.push_back(function.name);
        }
    }
    EXPECT_TRUE(unbound.empty()) << unbound.size() << " of " << state->functions.size()
                                 << " declared natives are not bound, the first: " << unbound.front();
}

// The table binds in the order in which the script declares its natives, so a native added later
// takes its place among those bound already.
TEST(ScriptBindings, TheTableFollowsTheDeclarationOrder)
{
    const auto script = pex::ReadFile(VPE_SCRIPT_FILE);
    ASSERT_TRUE(script) << script.error();
    const pex::Object* object = script->FindObject(kScriptClass);
    ASSERT_NE(object, nullptr);
    const pex::State* state = object->FindState("");
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->functions.size(), 302u) << "the script declares every native";

    const auto declaredAt = [&](std::string_view a_name) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < state->functions.size(); ++i) {
            if (state->functions[i].name == a_name) {
                return i;
            }
        }
        return std::nullopt;
    };
    std::optional<std::size_t> previousAt;
    std::string_view previous;
    for (const auto& binding : Velmirante::GetNativeBindings()) {
        const auto at = declaredAt(binding.name);
        if (!at) {
            ADD_FAILURE() << binding.name << " is bound but not declared under that name";
            continue;
        }
        if (previousAt) {
            EXPECT_GT(*at, *previousAt)
                << binding.name << " is bound after " << previous << " but declared before it";
        }
        previousAt = at;
        previous = binding.name;
    }
}

} // namespace
