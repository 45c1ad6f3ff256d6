/*
 * Calls the switch natives by name and compares their answers with the simulated game's switches,
 * which the tests set or read directly. The distant LOD rows share one game, so each row starts
 * from the byte the row before it left.
 */
#include "Papyrus/SwitchNatives.h"

#include <gtest/gtest.h>

#include "NativesFixture.h"
#include "sim/Switches.h"

namespace {

using vpe::test::NativesTest;

class SwitchNatives : public NativesTest
{
};

TEST_F(SwitchNatives, ReadTheGodModeAndDetectionSwitches)
{
    EXPECT_FALSE(Call("IsInGodMode").b);
    sim::Switches::SetGodMode(true);
    EXPECT_TRUE(Call("IsInGodMode").b);

    EXPECT_TRUE(Call("IsGlobalAIDetectionOn").b);
    sim::Switches::SetGlobalAIDetection(false);
    EXPECT_FALSE(Call("IsGlobalAIDetectionOn").b);
    sim::Switches::SetGlobalAIDetection(true);
    // Detection was switched back on just above, so the false answer comes from the absent process
    // lists.
    World().SetProcessListsPresent(false);
    EXPECT_FALSE(Call("IsGlobalAIDetectionOn").b);
}

TEST_F(SwitchNatives, DistantLODChangesOnlyWhatDiffers)
{
    const struct
    {
        bool enable;
        bool want;
        std::uint8_t byte;
    } rows[] = {
        {true, false, 0}, // a new game has it on
        {false, true, 1},
        {false, false, 1},
        {true, true, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.enable);
        EXPECT_EQ(Call("EnableDistantLOD", {Value::Bool(row.enable)}).b, row.want);
        EXPECT_EQ(sim::Switches::DistantLODByte(), row.byte);
    }
    sim::Switches::SetDistantLODPresent(false);
    // Were the switch present, this call would return true and store 1.
    EXPECT_FALSE(Call("EnableDistantLOD", {Value::Bool(false)}).b);
    EXPECT_EQ(sim::Switches::DistantLODByte(), 0);
    EXPECT_TRUE(Lines().empty());
}

} // namespace
