/*
 * Compares chosen rows of RE::kEventSources with types, names and getter IDs written out here,
 * then checks the whole table for repeats. The first test pins what stands at a given position.
 * The second walks every entry, so a repeated type or ID is caught even in a row the first does
 * not list.
 */
#include "RE/IDs/EventSources.h"

#include <cstdint>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "RE/IDs.h"

namespace {

TEST(EventSourceTable, HoldsTheGivenGetterIDsAtTheirRows)
{
    const struct
    {
        // Counts from one: row 1 is kEventSources[0] and row 362 is kEventSources[361].
        std::size_t row;
        const char* type;
        // Kept apart from the type because the two can differ: Workshop::ItemGrabbedEvent goes
        // with Workshop_ItemGrabbedEvent, and PlayerFastTravel::Event with PlayerFastTravel.
        const char* name;
        std::uint64_t id;
    } rows[] = {
        {1, "TESLoadGameEvent", "TESLoadGameEvent", 1868757},
        {2, "TESPlayerFollowerWarpEvent", "TESPlayerFollowerWarpEvent", 107186},
        {3, "DataMenu_Reopened", "DataMenu_Reopened", 141474},
        {4, "PhotoMode_RefineSetting", "PhotoMode_RefineSetting", 1536789},
        {5, "PhotoMode_StepperChanged", "PhotoMode_StepperChanged", 139739},
        {6, "PlayerSetWeaponStateEvent", "PlayerSetWeaponStateEvent", 138719},
        {7, "TESEquipEvent", "TESEquipEvent", 107161},
        {8, "RuntimeComponentDBFactory::ReferenceDetach", "ReferenceDetach", 77128},
        {9, "RuntimeComponentDBFactory::ReferenceSet3d", "ReferenceSet3d", 88599},
        {10, "PlayerFastTravel::Event", "PlayerFastTravel", 153668},
        {11, "PlayerSneakingChangeEvent", "PlayerSneakingChangeEvent", 129185},
        {12, "TESCombatEvent", "TESCombatEvent", 107148},
        {13, "UpdateActivateListenerEvent", "UpdateActivateListenerEvent", 132635},
        {14, "HUDModeEvent", "HUDModeEvent", 133039},
        {15, "FirstThirdPersonSwitch::Event", "FirstThirdPersonSwitch", 34458},
        {16, "HideSubtitleEvent::Event", "HideSubtitleEvent", 133630},
        {17, "ShowSubtitleEvent::Event", "ShowSubtitleEvent", 133631},
        {18, "LocationTextEvent::Event", "LocationTextEvent", 138717},
        {34, "Workshop::ItemGrabbedEvent", "Workshop_ItemGrabbedEvent", 119424},
        {35, "Workshop::ItemMovedEvent", "Workshop_ItemMovedEvent", 119425},
        {36, "Workshop::ItemPlacedEvent", "Workshop_ItemPlacedEvent", 119426},
        {170, "BSChargenAPI::BIDataUtils::PresetNPCChangedEvent", "CharGen_PresetNPCChangedEvent", 141184},
        {332, "ActorCellChangeEvent::Event", "ActorCellChangeEvent", 107081},
        {337, "TESActivateEvent", "TESActivateEvent", 107136},
        {339, "BGSLocationLoadedEvent", "BGSLocationLoadedEvent", 107090},
        {340, "TESCellFullyLoadedEvent", "TESCellFullyLoadedEvent", 107143},
        {341, "TESContainerChangedEvent", "TESContainerChangedEvent", 107155},
        {342, "TESFormDeleteEvent", "TESFormDeleteEvent", 107166},
        {343, "TESFormIDRemapEvent", "TESFormIDRemapEvent", 107167},
        {347, "TESObjectLoadedEvent", "TESObjectLoadedEvent", 107177},
        // of the pairs the game's table gives one ID, the first keeps it; 0: an ID of our own
        {98, "ShipHud_HailCancelled", "ShipHud_HailCancelled", 137023},
        {99, "ShipHud_JumpToQuestMarker", "ShipHud_JumpToQuestMarker", 0},
        {219, "PauseMenu_ConfirmAction", "PauseMenu_ConfirmAction", 141615},
        {220, "PauseMenu_ConfirmLoad", "PauseMenu_ConfirmLoad", 0},
        {258, "Terminal_CloseTopView", "Terminal_CloseTopView", 143773},
        {259, "Terminal_CloseView", "Terminal_CloseView", 0},
        {362, "MonocleMenu_PhotoMode", "MonocleMenu_PhotoMode", 0},
    };
    // Asserts instead of expecting, because the loop indexes up to 361 and a shorter table would
    // be read past its end.
    ASSERT_EQ(RE::kEventSources.size(), 362u);
    for (const auto& row : rows) {
        // Puts the row number in each failure message, since all rows share the same expectations.
        SCOPED_TRACE(row.row);
        const auto& entry = RE::kEventSources[row.row - 1];
        EXPECT_EQ(entry.type, row.type);
        EXPECT_EQ(entry.name, row.name);
        // A row with ID 0 still has its type and name compared. Its ID is left to the uniqueness
        // test, which fails if, say, row 99 repeats the 137023 of row 98.
        if (row.id != 0) {
            EXPECT_EQ(entry.getter.id(), row.id);
        }
    }
}

TEST(EventSourceTable, GivesEveryTypeAGetterOfItsOwn)
{
    // A set drops repeats, so its size falls below the table's as soon as two entries share a
    // value: one shared ID among 362 entries leaves 361.
    std::set<std::uint64_t> ids;
    std::set<std::string> types;
    for (const auto& entry : RE::kEventSources) {
        ids.insert(entry.getter.id());
        types.insert(std::string(entry.type));
    }
    // so the second type of each pair that shares a given ID has a source of its own
    EXPECT_EQ(ids.size(), RE::kEventSources.size());
    EXPECT_EQ(types.size(), RE::kEventSources.size());
    // Getters and RegisterSink are different functions, so no entry may carry the ID of the
    // latter.
    EXPECT_EQ(ids.count(RE::ID::BSTEventSource::RegisterSink.id()), 0u);
}

} // namespace
