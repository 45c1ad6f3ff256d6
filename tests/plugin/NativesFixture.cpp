/*
 * Binds the plugin's natives to a newly started simulated game and passes test calls to its script
 * machine. TryCall returns the machine's raw answer, while Call turns a refusal into a test
 * failure.
 */
#include "NativesFixture.h"

#include <string>

#include "Helpers/Globals.h"
#include "Papyrus/Binding.h"
#include "RE/B/BSScript/IVirtualMachine.h"

namespace vpe::test {

void NativesTest::SetUp()
{
    StartGame();
}

void NativesTest::StartGame(sim::GameOptions a_options)
{
    PluginTest::StartGame(std::move(a_options));
    auto* owner = RE::GameVM::GetSingleton();
    // A failed ASSERT leaves only this function, so the natives stay unbound and later calls fail
    // too.
    ASSERT_NE(owner, nullptr);
    ASSERT_NE(owner->impl, nullptr);
    RegisterPapyrusScripts(&owner->impl);
    ASSERT_EQ(Machine().Natives().size(), Velmirante::GetNativeBindings().size());
    // Drops what starting and binding logged, so a test sees only lines from its own calls.
    log_.Clear();
}

sim::CallResult NativesTest::TryCall(std::string_view a_native, const std::vector<Value>& a_args)
{
    return Machine().Call(kScriptClass, a_native, a_args);
}

sim::Value NativesTest::Call(std::string_view a_native, const std::vector<Value>& a_args)
{
    auto result = TryCall(a_native, a_args);
    if (!result.called) {
        ADD_FAILURE() << a_native << ": " << result.error;
        return Value::None();
    }
    return std::move(result.result);
}

sim::Value NativesTest::Forms(const std::vector<RE::TESForm*>& a_forms)
{
    std::vector<Value> values;
    values.reserve(a_forms.size());
    for (auto* form : a_forms) {
        values.push_back(Value::Form(form));
    }
    return Value::Array(Value::Kind::kForm, std::move(values));
}

} // namespace vpe::test
