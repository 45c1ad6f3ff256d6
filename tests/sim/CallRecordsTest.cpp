// The simulator's records of the game's calls: each keeps the first calls of a game and the console its
// latest lines, while the game's own work goes on past them.

#include "sim/CallRecords.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "RE/C/ConsoleLog.h"
#include "RE/IDs/Actors.h"
#include "RE/U/UIUtils.h"
#include "sim/ActorMagic.h"
#include "sim/Console.h"
#include "sim/Game.h"
#include "sim/MenuSounds.h"
#include "sim/Settings.h"
#include "sim/World.h"
#include "support/TempFolder.h"

namespace {

// a few calls past what a record keeps
constexpr std::size_t kCalls = sim::kRecordedCalls + 3;

class CallRecords : public ::testing::Test
{
protected:
    static sim::GameOptions Options(const vpe::test::TempFolder& a_folder)
    {
        sim::GameOptions options;
        options.folder = a_folder.path();
        return options;
    }

    // The order of these two members matters: game_ is initialised from folder_, so folder_ has to
    // be declared first, and being destroyed last it outlives the game that works in it.
    vpe::test::TempFolder folder_;
    sim::Game game_{Options(folder_)};
};

TEST_F(CallRecords, KeepTheFirstCallsOfAGameWhileTheGameGoesOn)
{
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    for (std::size_t i = 0; i < kCalls; ++i) {
        std::uint32_t handle = 0;
        RE::UIUtils::PlayMenuSound(&handle, ("sound " + std::to_string(i)).c_str(), nullptr, 1.0);
        (i == 0 ? first : last) = handle;
    }
    const auto played = sim::MenuSounds::PlayedSounds();
    ASSERT_EQ(played.size(), sim::kRecordedCalls);
    EXPECT_EQ(played.front().name, "sound 0");
    // The last name kept is that of call kRecordedCalls - 1, so a full record drops the three
    // newer calls and does not push out old ones.
    EXPECT_EQ(played.back().name, "sound " + std::to_string(sim::kRecordedCalls - 1));
    // Handles rise by one per call, so kCalls calls span kCalls - 1 only if the dropped ones were
    // numbered too.
    EXPECT_EQ(last - first, kCalls - 1) << "every call past the record still gets its handle";

    auto& world = sim::World::Get();
    RE::Actor* actor = world.AddActor(world.AddForm({.id = 0x900}), {.id = 0x901});
    ASSERT_NE(actor, nullptr);
    for (std::size_t i = 0; i < kCalls; ++i) {
        // Only the first call passes true, which lets the checks below tell the first call from
        // the later ones.
        RE::ID::Actor::EvaluatePackage(actor, 0, i == 0);
    }
    const auto packages = sim::ActorMagic::CallsMade().packages;
    ASSERT_EQ(packages.size(), sim::kRecordedCalls);
    EXPECT_TRUE(packages.front().resetAI);
    EXPECT_FALSE(packages.back().resetAI);

    auto& settings = sim::Settings::Get();
    const std::int32_t answer = settings.LookUpLanguage("en");
    // Starts at 1 because the lookup above already was the first call; the total is again kCalls.
    for (std::size_t i = 1; i < kCalls; ++i) {
        EXPECT_EQ(settings.LookUpLanguage("en"), answer);
    }
    EXPECT_EQ(settings.LanguageLookups().size(), sim::kRecordedCalls);
}

TEST_F(CallRecords, TheConsoleKeepsItsLatestLines)
{
    RE::ConsoleLog* console = sim::Console::Object();
    for (std::size_t i = 0; i < kCalls; ++i) {
        console->Print("line %zu", i);
    }
    const auto lines = sim::Console::Lines();
    ASSERT_EQ(lines.size(), sim::kRecordedCalls);
    EXPECT_EQ(lines.front(), "line 3");
    EXPECT_EQ(lines.back(), "line " + std::to_string(kCalls - 1));
}

} // namespace
