/*
 * Checks that PlayMenuSound passes a named sound to the game with sound data and volume 1.0.
 */
#include "Papyrus/SoundNatives.h"

#include <gtest/gtest.h>

#include "NativesFixture.h"
#include "sim/MenuSounds.h"

namespace {

using MenuSounds = vpe::test::NativesTest;

TEST_F(MenuSounds, PlaysTheSoundByNameWithTheGamesSoundData)
{
    Call("PlayMenuSound", {Value::String("UIMenuOK")});
    Call("PlayMenuSound", {Value::String("")});
    const auto played = sim::MenuSounds::PlayedSounds();
    // Two calls but one entry: the empty name plays nothing.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].name, "UIMenuOK");
    EXPECT_TRUE(played[0].handleWasZero);
    EXPECT_TRUE(played[0].withSoundData);
    EXPECT_EQ(played[0].volume, 1.0);
    EXPECT_TRUE(Lines().empty());
}

} // namespace
