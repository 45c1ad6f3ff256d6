/*
 * Connects the native functions to the Papyrus virtual machine. A compile-time table pairs each
 * script name with a small binder function, and a second, short table lists extra object types.
 * RegisterPapyrusScripts is the entry point: it checks the machine pointer, registers the object
 * types and then walks the native table once, binding each row to the same script class. Apart
 * from the two constant tables there is no state here, so a new native needs its header and one
 * new row, and the loop and the count follow by themselves.
 */
#include "Papyrus/Binding.h"

#include <array>
#include <string>

#include "Helpers/Globals.h"
#include "Helpers/Logging.h"
#include "OS/OS.h"
#include "Papyrus/ActorListNatives.h"
#include "Papyrus/ActorMagicNatives.h"
#include "Papyrus/ActorStateNatives.h"
#include "Papyrus/CameraNatives.h"
#include "Papyrus/CellNatives.h"
#include "Papyrus/ConsoleNatives.h"
#include "Papyrus/CoreNatives.h"
#include "Papyrus/DialogueNatives.h"
#include "Papyrus/DumpNatives.h"
#include "Papyrus/EventNatives.h"
#include "Papyrus/EyeTrackingNatives.h"
#include "Papyrus/FaceNatives.h"
#include "Papyrus/FileNatives.h"
#include "Papyrus/FormListNatives.h"
#include "Papyrus/FormNatives.h"
#include "Papyrus/HUDNatives.h"
#include "Papyrus/InputNatives.h"
#include "Papyrus/InventoryNatives.h"
#include "Papyrus/MenuNatives.h"
#include "Papyrus/PersistenceNatives.h"
#include "Papyrus/PlacementNatives.h"
#include "Papyrus/PluginFileNatives.h"
#include "Papyrus/QuestNatives.h"
#include "Papyrus/ReferenceFilterNatives.h"
#include "Papyrus/ReferenceNatives.h"
#include "Papyrus/ReferencePropertyNatives.h"
#include "Papyrus/SettingNatives.h"
#include "Papyrus/ShipNatives.h"
#include "Papyrus/SoundNatives.h"
#include "Papyrus/SpaceTimeNatives.h"
#include "Papyrus/StringNatives.h"
#include "Papyrus/SwitchNatives.h"
#include "RE/B/BGSConditionForm.h"
#include "RE/B/BGSKeyword.h"
#include "RE/B/BGSMod.h"
#include "RE/B/BGSPackIn.h"
#include "RE/B/BSScript/NativeFunction.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESObjectCELL.h"
#include "RE/T/TESObjectREFR.h"
#include "RE/T/TESWorldSpace.h"

namespace Velmirante {
namespace {

// Gives every native a binder of the same type. The natives have different parameter lists and
// results, so their pointers could not share one array; as a template argument, the native becomes
// part of the function instead, and each instantiation has the plain signature (machine, object,
// name) returning bool. The choice is made at compile time, so no pointer to the native has to be
// stored or cast.
template <auto Callback>
bool Bind(RE::BSScript::IVirtualMachine& a_vm, std::string_view a_object, std::string_view a_name)
{
    // Callback still has its full type at this point, so the machine's binding template can see
    // the native's parameters and result. Passing it through a generic pointer would lose that.
    return a_vm.BindNativeMethod(a_object, a_name, Callback);
}

// Builds one table row from a native and the name scripts call it by. Row<&GetSex>("GetSex")
// yields the name "GetSex" next to the address of Bind<&GetSex>. The two names need not agree:
// SetBit is bound twice, as "SetBit" and as "BitwiseOr", because setting bits is an OR, and
// IsGlobalAIDetectionOn_Velmirante is bound without its suffix. Renaming a C++ function therefore
// leaves scripts alone, while changing the string breaks scripts that use the old name.
template <auto Callback> constexpr NativeBinding Row(std::string_view a_name)
{
    // Taking the address makes the compiler generate this native's binder. The native's name must
    // stand for exactly one function, since the address of an overloaded name cannot be deduced
    // for an auto parameter. The names in the table are string literals, which live as long as the
    // program, so the row has nothing to keep alive.
    return {a_name, &Bind<Callback>};
}

// The natives in their binding order.
constexpr auto kBindings = std::to_array<NativeBinding>({
    Row<&IsMenuOpen>("IsMenuOpen"),
    Row<&GetReferenceName>("GetReferenceName"),
    Row<&GetOverrideName>("GetOverrideName"),
    Row<&SetDisplayName>("SetDisplayName"),
    Row<&GetTESFullName>("GetTESFullName"),
    Row<&SetTESFullName>("SetTESFullName"),
    Row<&GetCrosshairRef>("GetCrosshairRef"),
    Row<&GetVisibleActors>("GetVisibleActors"),
    Row<&SetHelmetLight>("SetHelmetLight"),
    Row<&GetAppearanceSource>("GetAppearanceSource"),
    Row<&GetAliasHolderQuests>("GetAliasHolderQuests"),
    Row<&SetTemporaryReference>("SetTemporaryReference"),
    Row<&IsTemporaryReference>("IsTemporaryReference"),
    Row<&IsAnyCompanionTalking>("IsAnyCompanionTalking"),
    Row<&GetActorsDetectedBy>("GetActorsDetectedBy"),
    Row<&GetActorsDetecting>("GetActorsDetecting"),
    Row<&GetHighActors>("GetHighActors"),
    Row<&GetSpells>("GetSpells"),
    Row<&GetFactions>("GetFactions"),
    Row<&GetKeywords>("GetKeywords"),
    Row<&GetMagicEffects>("GetMagicEffects"),
    Row<&GetInventoryItems>("GetInventoryItems"),
    Row<&GetEquippedInventoryItems>("GetEquippedInventoryItems"),
    Row<&AddPerkToAll>("AddPerkToAll"),
    Row<&RemovePerkFromAll>("RemovePerkFromAll"),
    Row<&IsPersistent>("IsPersistent"),
    Row<&GetIsFormFlagSet>("GetIsFormFlagSet"),
    Row<&GetFormFlagsAsInt>("GetFormFlagsAsInt"),
    Row<&GetFormFlagsAsHex>("GetFormFlagsAsHex"),
    Row<&SetFormFlag>("SetFormFlag"),
    Row<&GetIsChangeFlagSet>("GetIsChangeFlagSet"),
    Row<&GetChangeFlagsAsInt>("GetChangeFlagsAsInt"),
    Row<&GetChangeFlagsAsHex>("GetChangeFlagsAsHex"),
    Row<&SetChangeFlag>("SetChangeFlag"),
    Row<&SetBit>("SetBit"),
    Row<&UnsetBit>("UnsetBit"),
    Row<&BitwiseAnd>("BitwiseAnd"),
    Row<&SetBit>("BitwiseOr"),
    Row<&BitwiseNot>("BitwiseNot"),
    Row<&BitwiseXor>("BitwiseXor"),
    Row<&BitwiseLeftShift>("BitwiseLeftShift"),
    Row<&BitwiseRightShift>("BitwiseRightShift"),
    Row<&GetActivePluginCount>("GetActivePluginCount"),
    Row<&GetActivePlugins>("GetActivePlugins"),
    Row<&GetPluginType>("GetPluginType"),
    Row<&IsFullMaster>("IsFullMaster"),
    Row<&IsSmallMaster>("IsSmallMaster"),
    Row<&IsMediumMaster>("IsMediumMaster"),
    Row<&GetConsoleRef>("GetConsoleRef"),
    Row<&GetFormTypeAsString>("GetFormTypeAsString"),
    Row<&GetFormTypeAsInt>("GetFormTypeAsInt"),
    Row<&GetAllFormsByFormType>("GetAllFormsByFormType"),
    Row<&LookupLastOverriderPlugin>("LookupLastOverriderPlugin"),
    Row<&GetReferenceHandle>("GetReferenceHandle"),
    Row<&GetReferenceByHandle>("GetReferenceByHandle"),
    Row<&GetReferencesInCell>("GetReferencesInCell"),
    Row<&IsInPhotoMode>("IsInPhotoMode"),
    Row<&IsInAutoVanityMode>("IsInAutoVanityMode"),
    Row<&IsInFirstPerson>("IsInFirstPerson"),
    Row<&IsInThirdPerson>("IsInThirdPerson"),
    Row<&IsInIronSightsCam>("IsInIronSightsCam"),
    Row<&IsInFlightCam>("IsInFlightCam"),
    Row<&IsInShipTargetingCam>("IsInShipTargetingCam"),
    Row<&IsInShipCombatOrbitCam>("IsInShipCombatOrbitCam"),
    Row<&IsInShipFarTravelCam>("IsInShipFarTravelCam"),
    Row<&IsInShipActionCam>("IsInShipActionCam"),
    Row<&GetSex>("GetSex"),
    Row<&GetFormListAllForms>("GetFormListAllForms"),
    Row<&SetGameSettingFloat>("SetGameSettingFloat"),
    Row<&SetGameSettingInt>("SetGameSettingInt"),
    Row<&SetGameSettingBool>("SetGameSettingBool"),
    Row<&SetGameSettingUInt>("SetGameSettingUInt"),
    Row<&SetGameSettingString>("SetGameSettingString"),
    Row<&GetINISettingFloat>("GetINISettingFloat"),
    Row<&GetINISettingInt>("GetINISettingInt"),
    Row<&GetINISettingBool>("GetINISettingBool"),
    Row<&GetINISettingUInt>("GetINISettingUInt"),
    Row<&GetINISettingString>("GetINISettingString"),
    Row<&GetPluginFileAuthorName>("GetPluginFileAuthorName"),
    Row<&GetFormsByTESFullName>("GetFormsByTESFullName"),
    Row<&GetOutfitForms>("GetOutfitForms"),
    Row<&AddToOutfitForms>("AddToOutfitForms"),
    Row<&RemoveOutfitForm>("RemoveOutfitForm"),
    Row<&RemoveNthOutfitForm>("RemoveNthOutfitForm"),
    Row<&RemoveAllOutfitForms>("RemoveAllOutfitForms"),
    Row<&EvaluatePackageForAll>("EvaluatePackageForAll"),
    Row<&DoesFileExist>("DoesFileExist"),
    Row<&DoesIniExist>("DoesIniExist"),
    Row<&WriteIni>("WriteIni"),
    Row<&ReadIni>("ReadIni"),
    Row<&GetVelmirantePapyrusExtenderVersion>("GetVelmirantePapyrusExtenderVersion"),
    Row<&HexToInt>("HexToInt"),
    Row<&IsSwimming>("IsSwimming"),
    Row<&IsInWater>("IsInWater"),
    Row<&IsInCombatSearch>("IsInCombatSearch"),
    Row<&IsMurderAlarmed>("IsMurderAlarmed"),
    Row<&IsParalyzed>("IsParalyzed"),
    Row<&DoesAffectStealthMeter>("DoesAffectStealthMeter"),
    Row<&IsUnderwater>("IsUnderwater"),
    Row<&IsSpacesuitHelmetVisible>("IsSpacesuitHelmetVisible"),
    Row<&IsSpacesuitHelmetLightOn>("IsSpacesuitHelmetLightOn"),
    Row<&IsJumping>("IsJumping"),
    Row<&UpdateAppearance>("UpdateAppearance"),
    Row<&UpdateChargenAppearance>("UpdateChargenAppearance"),
    Row<&SetSkinTone>("SetSkinTone"),
    Row<&GetSkinTone>("GetSkinTone"),
    Row<&GetLastSLMTarget>("GetLastSLMTarget"),
    Row<&GetReferenceMods>("GetReferenceMods"),
    Row<&IsMovingForward>("IsMovingForward"),
    Row<&IsMovingBackward>("IsMovingBackward"),
    Row<&IsMovingLeft>("IsMovingLeft"),
    Row<&IsMovingRight>("IsMovingRight"),
    Row<&IsWalking>("IsWalking"),
    Row<&IsStaggered>("IsStaggered"),
    Row<&GetKnockStateEnum>("GetKnockStateEnum"),
    Row<&GetActorGunState>("GetActorGunState"),
    Row<&IsInGodMode>("IsInGodMode"),
    Row<&GetPlayerSpaceshipCurrentSpeed>("GetPlayerSpaceshipCurrentSpeed"),
    Row<&GetPlayerSpaceshipWeaponCapacity>("GetPlayerSpaceshipWeaponCapacity"),
    Row<&GetPlayerSpaceshipWeaponType>("GetPlayerSpaceshipWeaponType"),
    Row<&IsGlobalAIDetectionOn_Velmirante>("IsGlobalAIDetectionOn"),
    Row<&GetPlayerSpaceshipMaxFuelRange>("GetPlayerSpaceshipMaxFuelRange"),
    Row<&GetPlayerSpaceshipFuelConsumption>("GetPlayerSpaceshipFuelConsumption"),
    Row<&IsPlayerSpaceshipFlyingBackward>("IsPlayerSpaceshipFlyingBackward"),
    Row<&GetPhotoModeActors>("GetPhotoModeActors"),
    Row<&ClearAllAliases>("ClearAllAliases"),
    Row<&PrintToConsoleLog>("PrintToConsoleLog"),
    Row<&ClearConsoleLog>("ClearConsoleLog"),
    Row<&IsModCollection>("IsModCollection"),
    Row<&IsLooseMod>("IsLooseMod"),
    Row<&CopyInventoryItems>("CopyInventoryItems"),
    Row<&GetHexFormID>("GetHexFormID"),
    Row<&RegisterForNativeEvent_Velmirante>("RegisterForNativeEvent"),
    Row<&UnregisterForNativeEvent_Velmirante>("UnregisterForNativeEvent"),
    Row<&RegisterForAllNativeEvents_Velmirante>("RegisterForAllNativeEvents"),
    Row<&IsRegisteredForNativeEvent_Velmirante>("IsRegisteredForNativeEvent"),
    Row<&UnregisterForAllNativeEvents>("UnregisterForAllNativeEvents"),
    Row<&AddNativeEventFilter_Velmirante>("AddNativeEventFilter"),
    Row<&RemoveNativeEventFilter_Velmirante>("RemoveNativeEventFilter"),
    Row<&GetNativeEventFilteredForms_Velmirante>("GetNativeEventFilteredForms"),
    Row<&ConvertAddressFromFileToRelocationID>("ConvertAddressFromFileToRelocationID"),
    Row<&GetAllRunningQuests>("GetAllRunningQuests"),
    Row<&GetAS3VariableAsString>("GetAS3VariableAsString"),
    Row<&IsCrimeToActivate>("IsCrimeToActivate"),
    Row<&GetLoadedCells>("GetLoadedCells"),
    Row<&GetLoadedReferences>("GetLoadedReferences"),
    Row<&SortReferencesByDeleted>("SortReferencesByDeleted"),
    Row<&SortReferencesByName>("SortReferencesByName"),
    Row<&SortReferencesByKeywords>("SortReferencesByKeywords"),
    Row<&SortReferencesByConditions>("SortReferencesByConditions"),
    Row<&SortReferencesByDistance>("SortReferencesByDistance"),
    Row<&SetMorphValue>("SetMorphValue"),
    Row<&GetMorphValue>("GetMorphValue"),
    Row<&ExportMorphMap>("ExportMorphMap"),
    Row<&SetMorphValues>("SetMorphValues"),
    Row<&CopyFacialExpression>("CopyFacialExpression"),
    Row<&GetAnimFaceArchetype>("GetAnimFaceArchetype"),
    Row<&ApplyFacialExpression>("ApplyFacialExpression"),
    Row<&ResetFacialExpression>("ResetFacialExpression"),
    Row<&ReadFacialExpressionDataMorphValues>("ReadFacialExpressionDataMorphValues"),
    Row<&ReadFacialExpressionDataMorphNames>("ReadFacialExpressionDataMorphNames"),
    Row<&StoreFacialExpression>("StoreFacialExpression"),
    Row<&WriteMorphValue>("WriteMorphValue"),
    Row<&ReadMorphValue>("ReadMorphValue"),
    Row<&GetMorphValues>("GetMorphValues"),
    Row<&GetSortedHighActors>("GetSortedHighActors"),
    Row<&SetGlobalTimeMultiplier>("SetGlobalTimeMultiplier"),
    Row<&GetGlobalTimeMultiplier>("GetGlobalTimeMultiplier"),
    Row<&GetGlobalTimeMultiplierTarget>("GetGlobalTimeMultiplierTarget"),
    Row<&PlayMenuSound>("PlayMenuSound"),
    Row<&AddKeywordToForm>("AddKeywordToForm"),
    Row<&RemoveKeywordFromForm>("RemoveKeywordFromForm"),
    Row<&SetModelVisible>("SetModelVisible"),
    Row<&IsInVehicle>("IsInVehicle"),
    Row<&EnableLogging_Velmirante>("EnableLogging"),
    Row<&HasAnimGraphManager>("HasAnimGraphManager"),
    Row<&LookupSourcePlugin>("LookupSourcePlugin"),
    Row<&GetLeveledCharacterModifier>("GetLeveledCharacterModifier"),
    Row<&IsKeyDown>("IsKeyDown"),
    Row<&GetSFSEVersionAsInt>("GetSFSEVersionAsInt"),
    Row<&GetSFSEVersionAsString>("GetSFSEVersionAsString"),
    Row<&GetStarfieldVersionAsInt>("GetStarfieldVersionAsInt"),
    Row<&GetStarfieldVersionAsString>("GetStarfieldVersionAsString"),
    Row<&GetSourcePackIn>("GetSourcePackIn"),
    Row<&GetGroupedPackIn>("GetGroupedPackIn"),
    Row<&ForcePersistent>("ForcePersistent"),
    Row<&AreHostileActorsNearCustom>("AreHostileActorsNearCustom"),
    Row<&IsCarryable>("IsCarryable"),
    Row<&ResetInventory>("ResetInventory"),
    Row<&GetLooseMod>("GetLooseMod"),
    Row<&IsCrowdActor>("IsCrowdActor"),
    Row<&SetForceSneak>("SetForceSneak"),
    Row<&GetVehicleCameraState>("GetVehicleCameraState"),
    Row<&IsOnPlayerHomeSpaceship>("IsOnPlayerHomeSpaceship"),
    Row<&IsAliasedRef>("IsAliasedRef"),
    Row<&IsHarvested>("IsHarvested"),
    Row<&IsCreated>("IsCreated"),
    Row<&GetPlayerHomeSpaceshipPilotSeatRef>("GetPlayerHomeSpaceshipPilotSeatRef"),
    Row<&IsPromotedPersistent>("IsPromotedPersistent"),
    Row<&GetDefaultObjectForm>("GetDefaultObjectForm"),
    Row<&SetDefaultObjectForm>("SetDefaultObjectForm"),
    Row<&GetInterfaceLanguageIndex_Velmirante>("GetInterfaceLanguageIndex"),
    Row<&GetPersistentCell>("GetPersistentCell"),
    Row<&GetUTHourPerLocalDay>("GetUTHourPerLocalDay"),
    Row<&GetUTHourPerLocalHour>("GetUTHourPerLocalHour"),
    Row<&GetGameDate>("GetGameDate"),
    Row<&GetActorReference>("GetActorReference"),
    Row<&CreateReferencesAtCoordinates_Velmirante>("CreateReferencesAtCoordinates"),
    Row<&EnableDistantLOD>("EnableDistantLOD"),
    Row<&GetReferenceBounds>("GetReferenceBounds"),
    Row<&GetAliases>("GetAliases"),
    Row<&GetAliasName>("GetAliasName"),
    Row<&GetAliasIndex>("GetAliasIndex"),
    Row<&SetAS3Variable>("SetAS3Variable"),
    Row<&GetAllFormsMapSize>("GetAllFormsMapSize"),
    Row<&PrintAllFormsMapToFile>("PrintAllFormsMapToFile"),
    Row<&DumpControlMapInfo>("DumpControlMapInfo"),
    Row<&IsControlDown>("IsControlDown"),
    Row<&GetHoldTimeByKeyCode>("GetHoldTimeByKeyCode"),
    Row<&GetHoldTimeByControlName>("GetHoldTimeByControlName"),
    Row<&GetControlNameByKeyCode_Velmirante>("GetControlNameByKeyCode"),
    Row<&GetKeyNameByKeyCode_Velmirante>("GetKeyNameByKeyCode"),
    Row<&GetCharAt>("GetCharAt"),
    Row<&SubStr>("SubStr"),
    Row<&EraseStr>("EraseStr"),
    Row<&FindStr>("FindStr"),
    Row<&MergeStr>("MergeStr"),
    Row<&SplitStr>("SplitStr"),
    Row<&ReplaceStr>("ReplaceStr"),
    Row<&DumpMenuFlags_Velmirante>("DumpMenuFlags"),
    Row<&OpenMenu>("OpenMenu"),
    Row<&CloseMenu>("CloseMenu"),
    Row<&PromoteReference>("PromoteReference"),
    Row<&DemoteReference>("DemoteReference"),
    Row<&IsPersistencePromotedBy>("IsPersistencePromotedBy"),
    Row<&IsPathing>("IsPathing"),
    Row<&CalculateTemplateForLeveledActor>("CalculateTemplateForLeveledActor"),
    Row<&ChangeActorProcessLevel>("ChangeActorProcessLevel"),
    Row<&UpdateReference3D>("UpdateReference3D"),
    Row<&GetDistanceFromCelestialBody>("GetDistanceFromCelestialBody"),
    Row<&GetDistanceGalacticLightYears>("GetDistanceGalacticLightYears"),
    Row<&GetUsesLeveledTemplate>("GetUsesLeveledTemplate"),
    Row<&SetEyeTarget>("SetEyeTarget"),
    Row<&ClearEyeTracking>("ClearEyeTracking"),
    Row<&SetEyeTrackingActive>("SetEyeTrackingActive"),
    Row<&GetHeadTrackTarget>("GetHeadTrackTarget"),
    Row<&GetSpeakingAnimArchetype>("GetSpeakingAnimArchetype"),
    Row<&GetAnimFaceArchetypeEditorDefined>("GetAnimFaceArchetypeEditorDefined"),
    Row<&SetFaceAnimArchetype>("SetFaceAnimArchetype"),
    Row<&GetFormsByEditorID>("GetFormsByEditorID"),
    Row<&GetFormDescription>("GetFormDescription"),
    Row<&GetFormEditorID>("GetFormEditorID"),
    Row<&GetDontLoopEmotionsIndex>("GetDontLoopEmotionsIndex"),
    Row<&GetWorkshopItemKeyword>("GetWorkshopItemKeyword"),
    Row<&GetWorkshopKeyword>("GetWorkshopKeyword"),
    Row<&IsWorkshopItem>("IsWorkshopItem"),
    Row<&GetAllTopicInfos>("GetAllTopicInfos"),
    Row<&GetNumTopicInfos>("GetNumTopicInfos"),
    Row<&GetAllTopicsByOwnerQuest>("GetAllTopicsByOwnerQuest"),
    Row<&GetLastSaidTopicInfo>("GetLastSaidTopicInfo"),
    Row<&GetNthResponseText>("GetNthResponseText"),
    Row<&GetNthResponseAnimFaceArchetype>("GetNthResponseAnimFaceArchetype"),
    Row<&GetLastSaidTopicInfoAnimArchetypeKeyword>("GetLastSaidTopicInfoAnimArchetypeKeyword"),
    Row<&GetCellLoaded>("GetCellLoaded"),
    Row<&HasVehicleKeyword>("HasVehicleKeyword"),
    Row<&HasVehicleSeatKeyword>("HasVehicleSeatKeyword"),
    Row<&IsFloating>("IsFloating"),
    Row<&GetHandscannerScanDistance>("GetHandscannerScanDistance"),
    Row<&StopMovement>("StopMovement"),
    Row<&GetMovementState>("GetMovementState"),
    Row<&ForcePathFailure>("ForcePathFailure"),
    Row<&GetObjectBounds>("GetObjectBounds"),
    Row<&GetCrowdActors>("GetCrowdActors"),
    Row<&DisableCollision>("DisableCollision"),
    Row<&GetDisplayNameOfItem>("GetDisplayNameOfItem"),
    Row<&GetDisplayNameOfAllItemsInStack>("GetDisplayNameOfAllItemsInStack"),
    Row<&GetKeywordsOfItem>("GetKeywordsOfItem"),
    Row<&GetArmorAddonsOfArmorItem>("GetArmorAddonsOfArmorItem"),
    Row<&EquipNthItem>("EquipNthItem"),
    Row<&UnequipNthItem>("UnequipNthItem"),
    Row<&IsNthItemEquipped>("IsNthItemEquipped"),
    Row<&IsNthItemEquipStateLocked>("IsNthItemEquipStateLocked"),
    Row<&GetItemStackCount>("GetItemStackCount"),
    Row<&GetInventoryItemCount>("GetInventoryItemCount"),
    Row<&PrintInventoryToFile>("PrintInventoryToFile"),
    Row<&RemoveNthItem>("RemoveNthItem"),
    Row<&DropNthItem>("DropNthItem"),
    Row<&SuppressHUDNotifications_Velmirante>("SuppressHUDNotifications"),
    Row<&HasNoCollision>("HasNoCollision"),
    Row<&InitHavok>("InitHavok"),
    Row<&Set3DUpdateFlag>("Set3DUpdateFlag"),
    Row<&Get3DUpdateFlag>("Get3DUpdateFlag"),
    Row<&Get3DUpdateFlags>("Get3DUpdateFlags"),
    Row<&CopyReferenceExtraData>("CopyReferenceExtraData"),
    Row<&GetCurrentBiome>("GetCurrentBiome"),
    Row<&GetAllRefsLinkedToMe>("GetAllRefsLinkedToMe"),
    Row<&IsMapMarkerVisibleOnStarMap>("IsMapMarkerVisibleOnStarMap"),
    Row<&GetMapMarkerName>("GetMapMarkerName"),
    Row<&IsNthItemQuestItem>("IsNthItemQuestItem"),
    Row<&DoesInventoryContainQuestItem>("DoesInventoryContainQuestItem"),
    Row<&GetNthItemReference>("GetNthItemReference"),
    Row<&GetWorkshopName>("GetWorkshopName"),
});

// One row of the object type table: a form type and the name under which scripts will know it. The
// rows are constants, and RegisterPapyrusObjectTypes is their only reader.
struct ObjectType
{
    // Held as a plain 32-bit number, because that is how it is passed to RegisterObjectType; the
    // rows cast the form type enum to it.
    std::uint32_t formType;
    std::string_view name;
};

// The element type and the count are deduced from the rows, so another type needs only another
// line. Order matters when something fails: registration stops at the first refusal, so if
// "ArmorAddon" is refused, "Biome" is never tried.
constexpr std::array kObjectTypes{
    ObjectType{static_cast<std::uint32_t>(RE::FormType::kARMA), "ArmorAddon"},
    ObjectType{static_cast<std::uint32_t>(RE::FormType::kBIOM), "Biome"},
};

} // namespace

// Gives code outside the unnamed namespace a read-only view of the table. The table exists for the
// whole run of the program, so the view stays valid and can be kept or copied freely. Its rows
// come in the order in which they are bound.
std::span<const NativeBinding> GetNativeBindings()
{
    // The array converts to a span, which holds only a pointer and a length; no row is copied.
    return kBindings;
}

} // namespace Velmirante

// The entry point for registration. It takes a pointer to the machine's pointer, and both levels
// must be set. If either is null, the error is logged and the process is ended, since no script
// native could be bound. Otherwise the object types are registered first and the natives bound
// after them, with one log line before the work and one after it.
void RegisterPapyrusScripts(RE::BSScript::IVirtualMachine** a_vm)
{
    VPE_INFO("registering scripts...");
    // The outer pointer has to be tested first: || stops at the first true operand, so *a_vm is
    // read only when a_vm is not null.
    if (!a_vm || !*a_vm) {
        VPE_ERROR("vm is nullptr");
        // The code below dereferences both pointers without testing them again, so it relies on
        // this call not returning. The error is logged beforehand, because nothing can be written
        // once the process has ended.
        OS::ExitProcess(0);
    }
    // Returns no result, so the natives are bound whenever this call comes back, even if a type
    // was refused; the failure shows up only in the log and the message box.
    RegisterPapyrusObjectTypes(**a_vm);
    // The machine is passed on as a reference, so neither helper has to check for null.
    const auto count = BindPapyrusNatives(**a_vm);
    VPE_INFO("registered {} native functions", count);
}

// Offers each row of the type table to the machine in table order. A refusal is logged, shown to
// the user in a message box, and ends the loop; types registered before it stay registered, as
// nothing is rolled back. Each success gets its own log line, so the log shows how far the loop
// came.
void RegisterPapyrusObjectTypes(RE::BSScript::IVirtualMachine& a_vm)
{
    // These functions stand outside the Velmirante namespace, hence the qualified name. The table
    // is in an unnamed namespace, which makes it visible only within this source file.
    for (const auto& type : Velmirante::kObjectTypes) {
        // A string_view does not promise a terminating null and has no c_str(), so the name is
        // copied into a string for the call that takes a C string. The copy also serves the
        // messages below.
        const std::string name(type.name);
        if (!a_vm.RegisterObjectType(type.formType, name.c_str())) {
            // Built once, so that the log and the message box show the same wording.
            const std::string text = "Papyrus object type " + name + " couldn't be registerd";
            // The text goes in as an argument and not as the format string, so a brace in a type
            // name would be printed and not read as a placeholder.
            VPE_ERROR("{}", text);
            ShowErrorMessageBox(text, true);
            // Leaves before the success line below, which is therefore written only for types the
            // machine accepted.
            return;
        }
        VPE_INFO("registered Papyrus object type {}", name);
    }
}

// Walks the binding table once and calls each row's binder with the machine, the shared script
// class and the row's script name. The machine must be valid, which RegisterPapyrusScripts has
// checked by then. The returned number is the number of rows in the table, so it changes only when
// rows are added or removed.
std::int32_t BindPapyrusNatives(RE::BSScript::IVirtualMachine& a_vm)
{
    // A copy of the span is enough: it points at the constant table, which outlives the loop.
    const auto bindings = Velmirante::GetNativeBindings();
    for (const auto& binding : bindings) {
        // The call goes through a function pointer to the Bind instantiation made for this native.
        // All natives land on the same script class, so a name must be unique across the whole
        // table and not just within one header.
        binding.bind(a_vm, kScriptClass, binding.name);
    }
    // size() is an unsigned size_t, so the narrowing to a signed 32-bit count is spelled out. The
    // table has a few hundred rows, far below the limit of about 2.1 billion.
    return static_cast<std::int32_t>(bindings.size());
}
