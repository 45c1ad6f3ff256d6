/*
 * Checks that aliases added to the simulated game have the memory layout the game expects, can be
 * found again by quest and ID, and are told apart from other pointers by class. The fixture starts
 * a game in a temporary folder before the test body runs. The alias registry is one shared object,
 * so starting another game is what empties it.
 */
#include "sim/Quests.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "RE/B/BGSBaseAlias.h"
#include "RE/B/BGSRefAlias.h"
#include "RE/IDs.h"
#include "sim/Game.h"
#include "sim/World.h"
#include "support/TempFolder.h"

namespace {

class Quests : public ::testing::Test
{
protected:
    void SetUp() override { StartGame(); }

    void StartGame()
    {
        // The old game goes first; assigning the new one directly would build it while the old one
        // was still alive.
        game_.reset();
        sim::GameOptions options;
        options.folder = folder_.path() / "game";
        game_ = std::make_unique<sim::Game>(std::move(options));
    }

    sim::Quests& quests_ = sim::Quests::Get();
    // Declared before game_, so the folder is destroyed after the game that uses it.
    vpe::test::TempFolder folder_;
    std::unique_ptr<sim::Game> game_;
};

TEST_F(Quests, AliasesCarryTheirNameIDAndClassTable)
{
    auto* pilot = quests_.AddReferenceAlias({.quest = 0x1A2B3, .id = 3, .name = "PilotSeat"});
    // No name is given, and the ID is the largest 32-bit value; both must come back as they are,
    // the name as a null pointer.
    auto* unnamed =
        quests_.AddAlias({.quest = 0x1A2B3, .id = 0xFFFFFFFF, .kind = sim::AliasKind::kRefCollection});
    ASSERT_NE(pilot, nullptr);
    ASSERT_NE(unnamed, nullptr);

    // the fields as the game lays them out
    const auto* bytes = reinterpret_cast<const std::byte*>(pilot);
    const char* name = nullptr;
    std::memcpy(&name, bytes + 0x08, sizeof(name));
    std::uint32_t id = 0;
    std::memcpy(&id, bytes + 0x20, sizeof(id));
    EXPECT_EQ(std::string(name), "PilotSeat");
    EXPECT_EQ(id, 3u);
    EXPECT_EQ(unnamed->aliasName.data(), nullptr);
    EXPECT_EQ(unnamed->GetAliasID(), 0xFFFFFFFFu);

    // the kit's class tests read the virtual table
    EXPECT_TRUE(RE::BGSRefAlias::IsKindOf(pilot));
    EXPECT_TRUE(RE::BGSBaseAlias::IsKindOf(unnamed));
    EXPECT_FALSE(RE::BGSRefAlias::IsKindOf(unnamed));
    EXPECT_TRUE(sim::Quests::IsAlias(pilot));
    EXPECT_FALSE(sim::Quests::IsAlias(sim::World::Get().Player()));
    const void* notOnTheHeap = &quests_;
    EXPECT_FALSE(sim::Quests::IsAlias(notOnTheHeap));
    EXPECT_FALSE(sim::Quests::IsAlias(nullptr));

    EXPECT_EQ(quests_.FindAlias(0x1A2B3, 3), pilot);
    EXPECT_EQ(quests_.FindAlias(0x1A2B4, 3), nullptr);
    EXPECT_EQ(quests_.QuestOf(unnamed), 0x1A2B3u);

    // a new game has none
    StartGame();
    EXPECT_EQ(quests_.FindAlias(0x1A2B3, 3), nullptr);
    // The pointer is left over from the earlier game, so it must not lead to quest 0x1A2B3 any
    // more.
    EXPECT_EQ(quests_.QuestOf(pilot), std::nullopt);
}

} // namespace
