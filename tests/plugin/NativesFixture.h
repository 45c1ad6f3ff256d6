#pragma once

// A game with the plugin's natives bound to its script machine: tests call a native by its script name
// with script values, as a script would, and read the log lines it wrote and the world it read.

#include <string_view>
#include <vector>

#include "PluginFixture.h"
#include "sim/ScriptMachine.h"
#include "sim/World.h"

namespace RE {
class TESForm;
}

namespace vpe::test {

class NativesTest : public PluginTest
{
protected:
    using Value = sim::Value;
    using Texts = std::vector<std::string>;

    void SetUp() override;
    // Starts a new game and binds the natives again; the log starts empty.
    void StartGame(sim::GameOptions a_options = {});

    // Calls the native of VelmirantePapyrusExtender; a call the machine refuses (no such native,
    // arguments that do not fit) fails the test and gives none.
    Value Call(std::string_view a_native, const std::vector<Value>& a_args = {});
    // The machine's answer as it is, for tests of refused calls.
    sim::CallResult TryCall(std::string_view a_native, const std::vector<Value>& a_args = {});

    // An array of forms, as scripts pass them.
    static Value Forms(const std::vector<RE::TESForm*>& a_forms);

    sim::ScriptMachine& Machine() { return game_->Machine(); }
    static sim::World& World() { return sim::World::Get(); }
};

} // namespace vpe::test
