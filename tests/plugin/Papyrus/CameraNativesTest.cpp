#include "Papyrus/CameraNatives.h"

#include <vector>

#include <gtest/gtest.h>

#include "NativesFixture.h"
#include "RE/A/Actor.h"
#include "RE/T/TESObjectREFR.h"
#include "sim/Menus.h"
#include "sim/PhotoMode.h"

namespace {

class PhotoMode : public vpe::test::NativesTest
{
protected:
    std::vector<RE::TESForm*> PhotoModeActors()
    {
        const Value result = Call("GetPhotoModeActors");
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

    sim::PhotoMode::SetCount(0);
    EXPECT_TRUE(PhotoModeActors().empty());
    sim::PhotoMode::SetCount(-2);
    EXPECT_TRUE(PhotoModeActors().empty());
    sim::PhotoMode::SetNullEntries(3);
    EXPECT_TRUE(PhotoModeActors().empty());

    ASSERT_TRUE(sim::PhotoMode::SetEntries({first}));
    sim::Menus::Get().SetUIPresent(false);
    EXPECT_TRUE(PhotoModeActors().empty());
    EXPECT_TRUE(Lines().empty());
}

} // namespace
