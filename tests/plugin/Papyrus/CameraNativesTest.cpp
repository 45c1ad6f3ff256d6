/*
 * Checks the camera and photo-mode script natives by setting simulated game state and then calling
 * each native by name. The camera test puts one state at a time into the simulated camera and asks
 * every predicate about it. The photo-mode test fills an entry list, changes the menu, the count
 * and the UI around it, and compares the returned array with the actors expected. Both end by
 * expecting an empty log, so none of these cases may report an error.
 */
#include "Papyrus/CameraNatives.h"

#include <vector>

#include <gtest/gtest.h>

#include "NativesFixture.h"
#include "RE/A/Actor.h"
#include "RE/T/TESObjectREFR.h"
#include "sim/Camera.h"
#include "sim/Menus.h"
#include "sim/PhotoMode.h"

namespace {

using Camera = vpe::test::NativesTest;

TEST_F(Camera, EachNativeTestsItsOwnState)
{
    const struct
    {
        const char* native;
        std::uint8_t state;
    } rows[] = {
        {"IsInFirstPerson", 0},       {"IsInAutoVanityMode", 1},      {"IsInIronSightsCam", 3},
        {"IsInFlightCam", 7},         {"IsInShipFarTravelCam", 8},    {"IsInShipActionCam", 9},
        {"IsInShipTargetingCam", 10}, {"IsInShipCombatOrbitCam", 11}, {"IsInPhotoMode", 18},
        {"IsInThirdPerson", 19},
    };
    for (const auto& current : rows) {
        SCOPED_TRACE(current.native);
        sim::Camera::SetState(current.state);
        // All ten natives are asked under each state: with state 7 IsInFlightCam must be true and
        // the other nine false. A native that tested a range or a neighbouring number would fail
        // here.
        for (const auto& row : rows) {
            EXPECT_EQ(Call(row.native).b, row.state == current.state) << row.native;
        }
    }

    sim::Camera::SetState(std::nullopt);
    sim::Camera::SetState(2); // a state no native tests
    for (const auto& row : rows) {
        EXPECT_FALSE(Call(row.native).b) << row.native;
    }
    // State 19 would make IsInThirdPerson true, so the false results below must come from the
    // missing camera and not from the state.
    sim::Camera::SetState(19);
    sim::Camera::SetPresent(false);
    for (const auto& row : rows) {
        EXPECT_FALSE(Call(row.native).b) << row.native << " without a camera";
    }
    EXPECT_TRUE(Lines().empty());
}

class PhotoMode : public vpe::test::NativesTest
{
protected:
    std::vector<RE::TESForm*> PhotoModeActors()
    {
        const Value result = Call("GetPhotoModeActors");
        // A value of another kind could also have no elements, so the kind is checked before
        // emptiness is taken to mean an empty array.
        EXPECT_EQ(result.kind, Value::Kind::kArray);
        std::vector<RE::TESForm*> forms;
        for (const auto& element : result.elements) {
            forms.push_back(element.form);
        }
        return forms;
    }
};

TEST_F(PhotoMode, ListsTheActorsWhilePhotoModeIsOpen)
{
    RE::TESForm* npc = World().AddForm({.id = 0x900, .type = 0x2D});
    RE::TESForm* box = World().AddForm({.id = 0x901, .type = 0x24});
    RE::Actor* first = World().AddActor(npc, {.id = 0x910});
    RE::Actor* second = World().AddActor(npc, {.id = 0x911, .kind = 25});
    RE::TESObjectREFR* crate = World().AddReference(box, {.id = 0x912});
    ASSERT_TRUE(first && second && crate);
    // a null entry, a reference that is no actor, and a form that is no reference are left out;
    // an actor standing twice stands twice
    ASSERT_TRUE(sim::PhotoMode::SetEntries({first, nullptr, crate, second, npc, first}));

    EXPECT_TRUE(PhotoModeActors().empty()) << "photo mode is closed: the list's entries are stale";
    sim::Menus::Get().Open(sim::PhotoMode::kMenuName);
    EXPECT_EQ(PhotoModeActors(), (std::vector<RE::TESForm*>{first, second, first}));

    // The menu is still open and the entries are still set, so the count alone has to stop the
    // walk. Read as unsigned, -2 would become a huge length.
    sim::PhotoMode::SetCount(0);
    EXPECT_TRUE(PhotoModeActors().empty());
    sim::PhotoMode::SetCount(-2);
    EXPECT_TRUE(PhotoModeActors().empty());
    sim::PhotoMode::SetNullEntries(3);
    EXPECT_TRUE(PhotoModeActors().empty());

    // A valid entry is put back first, so the empty result below can only come from the missing
    // UI.
    ASSERT_TRUE(sim::PhotoMode::SetEntries({first}));
    sim::Menus::Get().SetUIPresent(false);
    EXPECT_TRUE(PhotoModeActors().empty());
    EXPECT_TRUE(Lines().empty());
}

} // namespace
