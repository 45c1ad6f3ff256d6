#pragma once

// A game whose input handler slot holds the plugin's hook, with the natives bound, no held keys and no
// registrations.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/Input.h"
#include "NativesFixture.h"
#include "Papyrus/EventNatives.h"
#include "PapyrusEventManager/VelmiranteEventManager.h"
#include "RE/B/BSScript/IVirtualMachine.h"
#include "sim/Input.h"
#include "sim/ScriptMachine.h"

namespace vpe::test {

class InputFixture : public NativesTest
{
protected:
    void SetUp() override
    {
        NativesTest::SetUp();
        PressedKeys.Clear();
        VelmiranteEvents::NativeEventManager.ClearRegistrations();
        ASSERT_TRUE(InstallInputHook());
        log_.Clear();
    }

    void TearDown() override
    {
        PressedKeys.Clear();
        VelmiranteEvents::NativeEventManager.ClearRegistrations();
        NativesTest::TearDown();
    }

    static sim::Input& GameInput() { return sim::Input::Get(); }
    static RE::BSScript::IVirtualMachine& VM() { return *RE::GameVM::GetSingleton()->impl; }

    // The script registers for both input events.
    void Listen(const std::string& a_script = "InputWatcher")
    {
        VelmiranteEvents::NativeEventManager.BuildNativeEventNames();
        for (const char* event : {"BSInputEvent", "BSInputEventEx"}) {
            ASSERT_TRUE(Velmirante::RegisterForNativeEvent_Velmirante(VM(), 0, {}, a_script, event, {}));
        }
        log_.Clear();
    }

    std::vector<sim::QueuedCall> TakeCalls() { return Machine().TakeQueued(); }

    // The first a_count arguments of the call, as the script sees them: 87, "W", true, 0.0
    static std::string Args(const sim::QueuedCall& a_call, std::size_t a_count)
    {
        std::string text;
        for (std::size_t i = 0; i < a_count && i < a_call.args.size(); ++i) {
            text += (i ? ", " : "") + sim::ToString(a_call.args[i]);
        }
        return text;
    }
};

} // namespace vpe::test
