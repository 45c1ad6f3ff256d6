// The kit's relocation IDs against the game's own numbers, written here apart from the kit: the
// simulated game places everything at the kit's IDs, so only this table shows a wrong one. The event
// sources are compared whole where their table is tested.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "RE/IDs.h"

namespace {

// Pairs the ID a constant holds in the kit with the number written out in this test. Both are
// plain integers, so the comparison resolves no address and needs no module set up.
struct Row
{
    // Points to a string literal made by ROW, so it stays valid for the whole run and needs no
    // owner.
    const char* constant;
    std::uint64_t kit;
    std::uint64_t game;
};

// Has to be a macro, because only the preprocessor can turn the constant's spelling into text.
// ROW(RE::ID::Actor::HasPerk, 170461) gives the text "RE::ID::Actor::HasPerk", the result of id()
// on that constant, and 170461. The name in a failure message therefore can't drift from the
// constant that was read.
#define ROW(a_constant, a_game) (Row{#a_constant, (a_constant).id(), a_game})

// Covers just the constants listed: a new one goes unchecked until it gets a row, while a renamed
// or removed one stops the build. The order of rows and their grouping have no effect on the
// result. Constants that hold several IDs are compared in the tests further down.
TEST(GameIDs, EveryNamedServiceIsAtTheGamesID)
{
    const Row rows[] = {
        // actor state
        ROW(RE::ID::ActorConditions::GetKnockState, 108758),
        ROW(RE::ID::ActorConditions::GetGunState, 108590),
        ROW(RE::ID::ActorConditions::GetMovementState, 108732),
        ROW(RE::ID::ActorConditions::IsInVehicle, 2157099),
        ROW(RE::ID::ActorMovement::IsJumping, 150985),
        ROW(RE::ID::ActorMovement::IsPathing, 151001),
        ROW(RE::ID::ActorMovement::IsFloating, 150972),
        ROW(RE::ID::ActorMovement::StopMovement, 151365),
        ROW(RE::ID::ActorMovement::ForcePathFailure, 110477),
        ROW(RE::ID::ActorMovement::ChangeProcessLevel, 150499),
        ROW(RE::ID::ActorMovement::SetActorFlag, 85292),
        ROW(RE::ID::ActorMovement::PlayerCollisionOff, 866312),
        ROW(RE::ID::AIProcess::Set3DUpdateFlag, 152933),
        ROW(RE::ID::AIProcess::Get3DUpdateFlag, 152814),
        ROW(RE::ID::AIProcess::Get3DUpdateFlags, 152824),
        ROW(RE::ID::Flashlight::State, 881141),
        ROW(RE::ID::Flashlight::SetState, 153762),
        ROW(RE::ID::IAnimationGraphManagerHolder::GetGraphVariableBool, 118424),
        // Actors
        ROW(RE::ID::SortedHighProcessList::Singleton, 881027),
        ROW(RE::ID::CrowdActorList::Singleton, 878341),
        ROW(RE::ID::LastSLMTarget::Slot, 880607),
        ROW(RE::ID::Actor::IsDetectedBy, 170476),
        ROW(RE::ID::Actor::HasLineOfSight, 170456),
        ROW(RE::ID::Actor::IsPlayerTeammate, 170280),
        ROW(RE::ID::Actor::IsTalking, 170285),
        ROW(RE::ID::Actor::IsHostileToActor, 150777),
        ROW(RE::ID::Actor::HasPerk, 170461),
        ROW(RE::ID::Actor::AddPerk, 170403),
        ROW(RE::ID::Actor::RemovePerk, 151200),
        ROW(RE::ID::Actor::EvaluatePackage, 150640),
        ROW(RE::ID::Actor::CalculateLeveledTemplate, 151179),
        ROW(RE::ID::Actor::GetEyeTargetNode, 152391),
        ROW(RE::ID::ExtraDataList::GetLeveledCharacterModifier, 1720709),
        ROW(RE::ID::TESActorBaseData::UsesTemplate, 85873),
        ROW(RE::ID::AIProcess::GetFaceController, 152838),
        ROW(RE::ID::AIProcess::SetEyeTarget, 152673),
        ROW(RE::ID::AIProcess::SetEyeTrackingActive, 152614),
        ROW(RE::ID::AIProcess::ClearEyeTracking, 152580),
        ROW(RE::ID::AIProcess::SetFaceAnimArchetype, 152988),
        ROW(RE::ID::PlayerEyeObject::Singleton, 887308),
        // Core
        ROW(RE::ID::BSFixedString::Construct, 198219),
        ROW(RE::ID::BSFixedString::Release, 36754),
        ROW(RE::ID::NiPointer::Release, 35164),
        ROW(RE::ID::BSReadWriteLock::LockRead, 178605),
        ROW(RE::ID::BSReadWriteLock::UnlockRead, 178609),
        ROW(RE::ID::RTTI::DynamicCast, 211916),
        ROW(RE::ID::RTTI::TESForm, 786265),
        ROW(RE::ID::RTTI::TESFullName, 786269),
        ROW(RE::ID::RTTI::BGSKeywordForm, 786246),
        ROW(RE::ID::RTTI::BGSKeyword, 785069),
        ROW(RE::ID::RTTI::TESObjectREFR, 785005),
        ROW(RE::ID::RTTI::Actor, 785012),
        ROW(RE::ID::RTTI::TESObjectCELL, 785007),
        ROW(RE::ID::RTTI::BSExtraData, 792682),
        ROW(RE::ID::RTTI::ExtraTextDisplayData, 793702),
        ROW(RE::ID::RTTI::TESNPC, 785300),
        ROW(RE::ID::RTTI::TESActorBaseData, 785081),
        ROW(RE::ID::RTTI::TESWorldSpace, 785271),
        ROW(RE::ID::RTTI::TESObjectARMO, 796633),
        ROW(RE::ID::RTTI::TESBoundObject, 786263),
        // Events
        ROW(RE::ID::BSTEventSource::RegisterSink, 34452),
        // Faces
        ROW(RE::ID::Actor::UpdateAppearance, 151216),
        ROW(RE::ID::Actor::UpdateChargenAppearance, 146273),
        ROW(RE::ID::Actor::SetSkinTone, 146270),
        // Input
        ROW(RE::ID::InputHandler::Vtable, 407525),
        ROW(RE::ID::BSInputDeviceManager::Singleton, 878418),
        ROW(RE::ID::ControlMap::Singleton, 878742),
        // Interface
        ROW(RE::ID::UI::Singleton, 878339),
        ROW(RE::ID::UI::IsMenuOpen, 1870208),
        ROW(RE::ID::UIMessageQueue::Singleton, 878637),
        ROW(RE::ID::UIMessageQueue::AddMessage, 187268),
        ROW(RE::ID::ConsoleLog::Singleton, 879277),
        ROW(RE::ID::ConsoleLog::Print, 166358),
        ROW(RE::ID::MenuSounds::Play, 167344),
        ROW(RE::ID::MenuSounds::SoundData, 295589),
        ROW(RE::ID::PhotoMode::Actors, 1616252),
        // Inventory
        ROW(RE::ID::BGSObjectInstance::Construct, 101725),
        ROW(RE::ID::ActorEquipManager::Singleton, 879425),
        ROW(RE::ID::ActorEquipManager::EquipObject, 151991),
        ROW(RE::ID::ActorEquipManager::UnequipObject, 152007),
        ROW(RE::ID::InventoryChanges::LookupRemoveIndex, 87503),
        ROW(RE::ID::InventoryChanges::RemoveItem, 151198),
        // Persistence
        ROW(RE::ID::Persistence::ForcePersistent, 110478),
        ROW(RE::ID::Persistence::PromotionObject, 878809),
        ROW(RE::ID::Persistence::Promote, 87197),
        ROW(RE::ID::Persistence::Demote, 87176),
        ROW(RE::ID::Persistence::IsPromotedBy, 83349),
        // Placement
        ROW(RE::ID::Placement::RequestVtable, 374876),
        ROW(RE::ID::Placement::InitRequest, 79271),
        ROW(RE::ID::Placement::CreateReference, 85126),
        ROW(RE::ID::Placement::SetTemporary, 106946),
        // route plotting
        ROW(RE::ID::PlotRoute::TargetFunc, 146829),
        ROW(RE::ID::PlotRoute::TargetFunc2And3, 144717),
        ROW(RE::ID::PlotRoute::DestinationValueA, 168041),
        ROW(RE::ID::PlotRoute::DestinationValueB, 106688),
        ROW(RE::ID::PlotRoute::DestinationValueC, 173848),
        // Quests
        ROW(RE::ID::TESQuest::ClearAllAliases, 112476),
        ROW(RE::ID::TESQuest::ClearAllAliasesValue, 881136),
        ROW(RE::ID::RunningQuests::Singleton, 878850),
        ROW(RE::ID::Spaceship::GetShipOfReference, 173851),
        ROW(RE::ID::Spaceship::GetPlayerHomeShip, 171075),
        // References
        ROW(RE::ID::TESObjectREFR::IsCrimeToActivate, 106755),
        ROW(RE::ID::TESObjectREFR::HasVehicleKeyword, 2157110),
        ROW(RE::ID::TESObjectREFR::HasVehicleSeatKeyword, 2157670),
        ROW(RE::ID::TESObjectREFR::Update3D, 106983),
        ROW(RE::ID::TESObjectREFR::InitHavok, 106728),
        ROW(RE::ID::TESObjectREFR::GetWidth, 172449),
        ROW(RE::ID::TESObjectREFR::GetLength, 172476),
        ROW(RE::ID::TESObjectREFR::GetHeight, 172444),
        ROW(RE::ID::TESBoundObject::IsCarryableType, 85994),
        ROW(RE::ID::ExtraDataList::CopyFrom, 83146),
        ROW(RE::ID::BSAnimationGraphManager::SetModelHidden, 210228),
        // Script
        ROW(RE::ID::GameVM::Singleton, 878371),
        ROW(RE::ID::ScriptStartup::Function, 169912),
        // Settings
        ROW(RE::ID::GameSettingCollection::Singleton, 879099),
        ROW(RE::ID::GameSettingCollection::GetSetting, 88638),
        ROW(RE::ID::INISettingCollection::Singleton, 885862),
        ROW(RE::ID::INISettingCollection::PrefSingleton, 885866),
        ROW(RE::ID::Language::GetIndex, 211747),
        // space and time
        ROW(RE::ID::GameTime::SetTimeMultiplier, 156294),
        ROW(RE::ID::GameTime::TimeMultiplier, 763332),
        ROW(RE::ID::GameTime::TimeMultiplierTarget, 763331),
        ROW(RE::ID::GameTime::UTHoursPerLocalDay, 95246),
        ROW(RE::ID::GameTime::LocalHourLimit, 851348),
        ROW(RE::ID::Calendar::Singleton, 878435),
        ROW(RE::ID::TimeOfDayHolder::Singleton, 878833),
        ROW(RE::ID::PlanetHolder::Singleton, 878432),
        ROW(RE::ID::BGSPlanet::GetPlanetOf, 172436),
        ROW(RE::ID::SpaceDistance::FromPlanet, 108663),
        ROW(RE::ID::SpaceDistance::InLightYears, 108665),
        ROW(RE::ID::HandScannerData::Data, 889586),
        ROW(RE::ID::BGSBiome::GetBiomeAt, 92484),
        // World
        ROW(RE::ID::PlayerCharacter::Singleton, 865059),
        ROW(RE::ID::PlayerCharacter::GetNearbyCellIDs, 106554),
        ROW(RE::ID::TESForm::LookupByID, 86125),
        ROW(RE::ID::TESForm::FormTypeNames, 761416),
        ROW(RE::ID::TESForm::GetFullName, 86218),
        ROW(RE::ID::TESForm::AllForms, 878917),
        ROW(RE::ID::TESForm::AllFormsLock, 1818328),
        ROW(RE::ID::BGSKeyword::WorkshopItemKeyword, 856389),
        ROW(RE::ID::BGSKeyword::WorkshopKeyword, 856347),
        ROW(RE::ID::BGSMod::GetLooseMod, 101697),
        ROW(RE::ID::TESPackedFile::LookupByFileIndex, 1077899),
        ROW(RE::ID::TESObjectREFR::LookupByHandle, 72986),
        ROW(RE::ID::TESObjectREFR::GetDistance, 106562),
        ROW(RE::ID::TESObjectREFR::Is3DLoaded, 172492),
        ROW(RE::ID::TESObjectREFR::HasKeyword, 80343),
        ROW(RE::ID::TESObjectREFR::GetMapMarkerName, 107583),
        ROW(RE::ID::TESObjectREFR::GetLinkedRef, 107578),
        ROW(RE::ID::TESObjectREFR::GetWorldSpace, 106696),
        ROW(RE::ID::BGSBaseAlias::GetReference, 170713),
        ROW(RE::ID::BGSConditionForm::IsTrue, 167706),
        ROW(RE::ID::TES::Singleton, 881024),
        ROW(RE::ID::TESObjectCELL::IsLoaded, 84756),
        ROW(RE::ID::ExtraDataList::GetByType, 83208),
        ROW(RE::ID::ExtraDataList::SetDisplayName, 83539),
        ROW(RE::ID::ExtraDataList::IsQuestItem, 83336),
        ROW(RE::ID::TESDataHandler::Singleton, 825890),
        ROW(RE::ID::PlayerCamera::Singleton, 878523),
        ROW(RE::ID::PlayerCamera::QCameraState, 166081),
        ROW(RE::ID::ProcessLists::Singleton, 878338),
        ROW(RE::ID::GodMode::Switch, 2242333),
        ROW(RE::ID::DistantLOD::Singleton, 878391),
    };
    // Expects instead of asserting, so one run reports every wrong ID, each under its constant's
    // name.
    for (const auto& row : rows) {
        EXPECT_EQ(row.kit, row.game) << row.constant;
    }
}

#undef ROW

// Both lists are compared in their own order and without sorting, so swapping two entries fails
// even when the same numbers are present.
TEST(GameIDs, PatchAndKindListsAreTheGamesInOrder)
{
    // The function ID alone does not identify a site: 135431 occurs twice, at offsets 0x45A and
    // 0x3E2. Each entry is therefore compared as a pair of ID and offset.
    std::vector<std::pair<std::uint64_t, std::ptrdiff_t>> sites;
    for (const auto& site : RE::ID::HUDNotifications::Sites) {
        sites.emplace_back(site.function.id(), site.offset);
    }
    // Vector equality also compares lengths, so a missing or added site fails too. The expected
    // vector stands in parentheses because the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ(sites,
              (std::vector<std::pair<std::uint64_t, std::ptrdiff_t>>{
                  {138723, 0x32}, {172668, 0x522}, {135431, 0x45A}, {135431, 0x3E2}, {133494, 0x1A9}}));

    std::vector<std::uint64_t> buttons;
    for (const auto& id : RE::ID::ButtonEvent::KindVtables) {
        buttons.push_back(id.id());
    }
    // The expected IDs are not ascending, with the lowest one last. Sorting either side would hide
    // a change of position.
    EXPECT_EQ(buttons, (std::vector<std::uint64_t>{438499, 438501, 438497}));
}

// Expands the groups below into single IDs and compares them with four kit lists taken together.
// Groups serve only to check the typed numbers and to name a bad one; they are not matched to a
// particular kit list. Moving an ID from one of the four lists to another leaves the result
// unchanged, while dropping, adding or repeating one fails.
TEST(GameIDs, PromoterClassesAreTheGamesFortyFourGroups)
{
    // each group: its count, then spans of every second ID from the first to the last, both included
    struct Span
    {
        // Both ends need the same parity and first must not exceed last. A single ID is written
        // with both ends equal, as in {284679, 284679}. Where a run changes parity a new span has
        // to begin: {386688, 386690} is followed by {386693, 386711}, giving 2 + 10 = 12 IDs.
        std::uint64_t first, last;
    };
    const struct
    {
        // Written by hand next to the spans as a check on them. For {423202, 423262} and {423276,
        // 423296} the spans give 31 and 11 IDs, which matches the 42 stated.
        std::size_t count;
        // A vector, since the number of spans varies from group to group: the group of nine IDs
        // needs six. It must not be empty, because the failure message reads the first span.
        std::vector<Span> spans;
    } groups[] = {
        {2, {{378120, 378122}}},
        {20, {{395278, 395316}}},
        {42, {{423202, 423262}, {423276, 423296}}},
        {2, {{387649, 387651}}},
        {4, {{395076, 395082}}},
        {6, {{376621, 376631}}},
        {9,
         {{284679, 284679},
          {284685, 284687},
          {284691, 284691},
          {284697, 284699},
          {284703, 284703},
          {284707, 284709}}},
        {12, {{386574, 386596}}},
        {15, {{386650, 386650}, {386654, 386680}}},
        {12, {{386688, 386690}, {386693, 386711}}},
        {13, {{386727, 386751}}},
        {12, {{386777, 386799}}},
        {13, {{386823, 386847}}},
        {3, {{386087, 386089}, {386093, 386093}}},
        {8, {{386001, 386015}}},
        {9, {{385860, 385876}}},
        {13, {{386362, 386384}, {386388, 386388}}},
        {12, {{386400, 386408}, {386412, 386424}}},
        {14, {{387468, 387494}}},
        {11, {{386169, 386189}}},
        {4, {{386462, 386468}}},
        {5, {{385845, 385853}}},
        {13, {{386435, 386459}}},
        {13, {{376493, 376517}}},
        {6, {{394843, 394853}}},
        {7, {{394873, 394885}}},
        {12, {{386133, 386155}}},
        {2, {{385816, 385818}}},
        {4, {{385837, 385843}}},
        {3, {{387896, 387900}}},
        {11, {{388130, 388144}, {388162, 388166}}},
        {26, {{422630, 422670}, {422680, 422688}}},
        {5, {{388957, 388965}}},
        {3, {{395428, 395432}}},
        {2, {{395088, 395090}}},
        {2, {{403342, 403344}}},
        {3, {{386481, 386485}}},
        {3, {{386349, 386353}}},
        {2, {{389413, 389415}}},
        {4, {{394909, 394915}}},
        {7, {{387611, 387623}}},
        {3, {{395000, 395004}}},
        {2, {{387653, 387655}}},
        {3, {{382744, 382748}}},
    };
    std::vector<std::uint64_t> game;
    for (const auto& group : groups) {
        // All groups go into one vector, so a group's own number of IDs is the growth since this
        // point.
        const std::size_t before = game.size();
        for (const auto& span : group.spans) {
            // Steps by two and includes the last ID: 378120 to 378122 yields both numbers. With
            // ends of unequal parity the loop would stop one short of last and never add it.
            for (std::uint64_t id = span.first; id <= span.last; id += 2) {
                game.push_back(id);
            }
        }
        // Finds a mistyped span before the large comparison at the end, where a wrong number would
        // be hard to place. Groups have no names, so the message gives the first ID.
        EXPECT_EQ(game.size() - before, group.count) << "the group from " << group.spans.front().first;
    }
    std::vector<std::uint64_t> kit;
    // Generic, so that lists of different types, such as arrays of different lengths, can all be
    // passed. It appends to kit by reference, and calls add up instead of replacing each other.
    const auto take = [&](const auto& a_ids) {
        for (const REL::ID& id : a_ids) {
            kit.push_back(id.id());
        }
    };
    // These four lists together must hold exactly the IDs of the groups. Nothing removes repeats,
    // so an ID that stands in two of the lists makes kit longer than game and the comparison
    // fails.
    take(RE::ID::Persistence::PromoterVtables);
    take(RE::ID::TESObjectREFR::KindVtables);
    take(RE::ID::Actor::KindVtables);
    take(RE::ID::TESObjectCELL::KindVtables);
    // The groups are not in ascending order, beginning with 378120, 395278, 423202 and 387649, and
    // the kit spreads its IDs over four lists. Sorting both sides takes order out of the
    // comparison but keeps repeated IDs.
    std::ranges::sort(game);
    std::ranges::sort(kit);
    // The sum of all the group counts. The check inside the loop sees only groups that are
    // present, so this total is what notices a whole group lost from the table, even if the kit
    // lost the same IDs.
    EXPECT_EQ(game.size(), 377u);
    EXPECT_EQ(kit, game);
}

} // namespace
