/*
 * Gives each test a simulated game of its own, which a test can replace by calling StartGame
 * again.
 */
#include "PluginFixture.h"

#include "Helpers/Globals.h"
#include "Helpers/Logging.h"
#include "REL/Relocation.h"

namespace vpe::test {

void PluginTest::SetUp()
{
    StartGame();
}

void PluginTest::StartGame(sim::GameOptions a_options)
{
    // Ends the old game first; assignment alone would build the new one while the old still ran.
    game_.reset();
    a_options.folder = folder_.path() / "game";
    if (a_options.compiledScript.empty()) {
        a_options.compiledScript = VPE_COMPILED_SCRIPT; // the built script, so binds are checked against it
    }
    game_ = std::make_unique<sim::Game>(std::move(a_options));
    GameModuleHandle = REL::Module::get().base();
    bLogging = 1;
    bDebugLogging = 0;
    log_.Clear();
}

void PluginTest::TearDown()
{
    game_.reset();
}

} // namespace vpe::test
