// The game functions and tables the simulated game places besides the script machine.

#include "Placers.h"

#include <cstdint>

#include <gtest/gtest.h>

#include "ModuleImage.h"
#include "RE/IDs.h"
#include "REL/Relocation.h"

namespace {

using sim::ModuleImage;

// A game object whose first word is the input handler's table.
struct InputHandlerObject
{
    std::uintptr_t vtable;
};

// The table address comes from the module image, so a game must be placed there first. The object
// holds nothing but that word, which limits it to slots that read no other field.
InputHandlerObject MakeInputHandler()
{
    return {ModuleImage::Get().AddressOf(RE::ID::InputHandler::Vtable)};
}

TEST(Placers, InputHandlerReportsEventsHandled)
{
    const auto handler = MakeInputHandler();
    ASSERT_NE(handler.vtable, 0u);
    auto caller = handler;
    const auto result = RE::ID::InputHandler::HandleSlot(&caller, nullptr, nullptr, nullptr);
    EXPECT_EQ(result, 1);
}

// GoogleTest runs suites whose name ends in DeathTest before the others.
TEST(PlacersDeathTest, InputHandlerOtherSlotsStopTheGame)
{
    // This style runs the test binary again for each expected death instead of only forking.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto handler = MakeInputHandler();
    for (const std::size_t slot : {std::size_t{0}, std::size_t{2}, std::size_t{3}}) {
        SCOPED_TRACE(slot);
        EXPECT_DEATH(REL::CallVirtual<void>(&handler, slot), "unexpected virtual call: input handler");
    }
}

TEST(Placers, RouteStepsFindNoRoute)
{
    namespace Route = RE::ID::PlotRoute;
    using StepFn = std::uintptr_t (*)(void*, void*, void*, void*);
    // TargetFuncCallee is wrapped in REL::ID so that the braced list has one element type.
    for (const REL::ID id : {Route::TargetFunc, Route::TargetFunc2And3, REL::ID{Route::TargetFuncCallee}}) {
        SCOPED_TRACE(id.id());
        const auto function = reinterpret_cast<StepFn>(ModuleImage::Get().AddressOf(id));
        ASSERT_NE(function, nullptr);
        // With four null arguments, the function must answer 0 without reading through them.
        EXPECT_EQ(function(nullptr, nullptr, nullptr, nullptr), 0u);
    }
}

} // namespace
