ScriptName VelmirantePapyrusExtender Native Hidden
{Global native functions of the Velmirante Papyrus Extender, an SFSE plugin for Starfield.
 The functions are listed in the order the plugin binds them. Functions that fail give a neutral
 result: False, -1, -1.0, "", an empty array or None.}

; Menus
Bool Function IsMenuOpen(String asMenuName) Global Native

; Reference names
String Function GetReferenceName(ObjectReference akRef) Global Native
String Function GetOverrideName(ObjectReference akRef) Global Native
Bool Function SetDisplayName(ObjectReference akRef, String asName) Global Native

; Form names
String Function GetTESFullName(Form akForm) Global Native
Bool Function SetTESFullName(Form akForm, String asName) Global Native

; Actors and references
ObjectReference Function GetCrosshairRef() Global Native
Actor[] Function GetVisibleActors() Global Native
Function SetHelmetLight(Actor akActor, Bool abOn) Global Native
ActorBase Function GetAppearanceSource(Actor akActor) Global Native
Quest[] Function GetAliasHolderQuests(ObjectReference akRef) Global Native
Function SetTemporaryReference(ObjectReference akRef, Bool abTemporary) Global Native
Bool Function IsTemporaryReference(ObjectReference akRef) Global Native
Bool Function IsAnyCompanionTalking() Global Native
Actor[] Function GetActorsDetectedBy(Actor akActor, Bool abLineOfSight) Global Native
Actor[] Function GetActorsDetecting(Actor akActor, Bool abLineOfSight) Global Native
Actor[] Function GetHighActors() Global Native
Spell[] Function GetSpells(Actor akActor) Global Native
Faction[] Function GetFactions(Actor akActor) Global Native

; Keywords of a reference
Keyword[] Function GetKeywords(ObjectReference akRef) Global Native

; Magic effects, inventories, perks and persistence
MagicEffect[] Function GetMagicEffects(Actor akActor) Global Native
Form[] Function GetInventoryItems(ObjectReference akRef, Bool abKeepDuplicates) Global Native
Form[] Function GetEquippedInventoryItems(Actor akActor) Global Native
Int Function AddPerkToAll(Actor[] akActors, Perk akPerk) Global Native
Int Function RemovePerkFromAll(Actor[] akActors, Perk akPerk) Global Native
Int Function IsPersistent(String asHexFormID) Global Native

; Form flags and change flags
Bool Function GetIsFormFlagSet(Form akForm, Int aiMask) Global Native
Int Function GetFormFlagsAsInt(Form akForm) Global Native
String Function GetFormFlagsAsHex(Form akForm) Global Native
Bool Function SetFormFlag(Form akForm, Bool abSet, Int aiMask) Global Native
Bool Function GetIsChangeFlagSet(Form akForm, Int aiMask) Global Native
Int Function GetChangeFlagsAsInt(Form akForm) Global Native
String Function GetChangeFlagsAsHex(Form akForm) Global Native
Bool Function SetChangeFlag(Form akForm, Bool abSet, Int aiMask) Global Native

; Bits
Int Function SetBit(Int aiValue, Int aiMask) Global Native
Int Function UnsetBit(Int aiValue, Int aiMask) Global Native
Int Function BitwiseAnd(Int aiValue1, Int aiValue2) Global Native
Int Function BitwiseOr(Int aiValue1, Int aiValue2) Global Native
Int Function BitwiseNot(Int aiValue) Global Native
Int Function BitwiseXor(Int aiValue1, Int aiValue2) Global Native
Int Function BitwiseLeftShift(Int aiValue, Int aiCount) Global Native
Int Function BitwiseRightShift(Int aiValue, Int aiCount) Global Native

; Plugin files
Int Function GetActivePluginCount() Global Native
String[] Function GetActivePlugins() Global Native
Int Function GetPluginType(String asPluginName) Global Native
Bool Function IsFullMaster(String asPluginName) Global Native
Bool Function IsSmallMaster(String asPluginName) Global Native
Bool Function IsMediumMaster(String asPluginName) Global Native

; Console
ObjectReference Function GetConsoleRef() Global Native

; Form types and searches
String Function GetFormTypeAsString(Form akForm) Global Native
Int Function GetFormTypeAsInt(Form akForm) Global Native
Form[] Function GetAllFormsByFormType(Int aiFormType, String asPluginName) Global Native
String Function LookupLastOverriderPlugin(Form akForm) Global Native

; Reference handles and cells
Int Function GetReferenceHandle(ObjectReference akRef) Global Native
ObjectReference Function GetReferenceByHandle(Int aiHandle) Global Native
ObjectReference[] Function GetReferencesInCell(Cell akCell) Global Native

; Camera
Bool Function IsInPhotoMode() Global Native
Bool Function IsInAutoVanityMode() Global Native
Bool Function IsInFirstPerson() Global Native
Bool Function IsInThirdPerson() Global Native
Bool Function IsInIronSightsCam() Global Native
Bool Function IsInFlightCam() Global Native
Bool Function IsInShipTargetingCam() Global Native
Bool Function IsInShipCombatOrbitCam() Global Native
Bool Function IsInShipFarTravelCam() Global Native
Bool Function IsInShipActionCam() Global Native

; Actors
Int Function GetSex(Actor akActor) Global Native

; Form lists
Form[] Function GetFormListAllForms(FormList akList) Global Native

; Game settings and INI settings (the UInt variants take and give the Int's 32 bits unsigned)
Bool Function SetGameSettingFloat(String asName, Float afValue) Global Native
Bool Function SetGameSettingInt(String asName, Int aiValue) Global Native
Bool Function SetGameSettingBool(String asName, Bool abValue) Global Native
Bool Function SetGameSettingUInt(String asName, Int aiValue) Global Native
Bool Function SetGameSettingString(String asName, String asValue) Global Native
Float Function GetINISettingFloat(String asName) Global Native
Int Function GetINISettingInt(String asName) Global Native
Bool Function GetINISettingBool(String asName) Global Native
Int Function GetINISettingUInt(String asName) Global Native
String Function GetINISettingString(String asName) Global Native
String Function GetPluginFileAuthorName(String asPluginName) Global Native
Form[] Function GetFormsByTESFullName(String asName, Int aiFormType) Global Native

; Outfits
Form[] Function GetOutfitForms(Outfit akOutfit) Global Native
Bool Function AddToOutfitForms(Outfit akOutfit, Form akForm) Global Native
Bool Function RemoveOutfitForm(Outfit akOutfit, Form akForm) Global Native
Bool Function RemoveNthOutfitForm(Outfit akOutfit, Int aiIndex) Global Native
Bool Function RemoveAllOutfitForms(Outfit akOutfit) Global Native

; AI packages
Int Function EvaluatePackageForAll(Actor[] akActors, Bool abResetAI) Global Native

; Files and INI files
Bool Function DoesFileExist(String asFolder, String asFileName) Global Native
Bool Function DoesIniExist(String asFolder, String asIniName) Global Native
Bool Function WriteIni(String asFolder, String asIniName, String asSection, String asKey, String asValue) Global Native
String Function ReadIni(String asFolder, String asIniName, String asSection, String asKey) Global Native

; Plugin version
Int Function GetVelmirantePapyrusExtenderVersion() Global Native

; Hexadecimal numbers
Int Function HexToInt(String asHex) Global Native

; Actor state
Bool Function IsSwimming(Actor akActor) Global Native
Bool Function IsInWater(Actor akActor) Global Native
Bool Function IsInCombatSearch(Actor akActor) Global Native
Bool Function IsMurderAlarmed(Actor akActor) Global Native
Bool Function IsParalyzed(Actor akActor) Global Native
Bool Function DoesAffectStealthMeter(Actor akActor) Global Native
Bool Function IsUnderwater(Actor akActor) Global Native
Bool Function IsSpacesuitHelmetVisible(Actor akActor) Global Native
Bool Function IsSpacesuitHelmetLightOn(Actor akActor) Global Native
Bool Function IsJumping(Actor akActor) Global Native

; Appearance
Bool Function UpdateAppearance(Actor akActor, Int aiFlags, Bool abRace) Global Native
Bool Function UpdateChargenAppearance(Actor akActor) Global Native
Bool Function SetSkinTone(Actor akActor, Int aiIndex) Global Native
Int Function GetSkinTone(Actor akActor) Global Native

; Actor movement and object mods
Actor Function GetLastSLMTarget() Global Native
ObjectMod[] Function GetReferenceMods(ObjectReference akRef, Bool abExcludeCollections) Global Native
Bool Function IsMovingForward(Actor akActor) Global Native
Bool Function IsMovingBackward(Actor akActor) Global Native
Bool Function IsMovingLeft(Actor akActor) Global Native
Bool Function IsMovingRight(Actor akActor) Global Native
Bool Function IsWalking(Actor akActor) Global Native
Bool Function IsStaggered(Actor akActor) Global Native
Float Function GetKnockStateEnum(Actor akActor) Global Native
Float Function GetActorGunState(Actor akActor) Global Native

; Game switches
Bool Function IsInGodMode() Global Native

; Player ship
Int Function GetPlayerSpaceshipCurrentSpeed() Global Native
Int Function GetPlayerSpaceshipWeaponCapacity(Int aiGroup) Global Native
String Function GetPlayerSpaceshipWeaponType(Int aiGroup) Global Native

; Game switches
Bool Function IsGlobalAIDetectionOn() Global Native

; Player ship fuel and heading
Float Function GetPlayerSpaceshipMaxFuelRange() Global Native
Float Function GetPlayerSpaceshipFuelConsumption() Global Native
Bool Function IsPlayerSpaceshipFlyingBackward() Global Native

; Photo mode
Actor[] Function GetPhotoModeActors() Global Native

; Quest aliases
Bool Function ClearAllAliases(Quest akQuest) Global Native

; Console log
Bool Function PrintToConsoleLog(String asText) Global Native
Bool Function ClearConsoleLog() Global Native

; Object mods, inventories and form IDs
Bool Function IsModCollection(ObjectMod akMod) Global Native
Bool Function IsLooseMod(MiscObject akMiscObject) Global Native
Bool Function CopyInventoryItems(ObjectReference akSource, ObjectReference akDestination, Int[] aiFormTypes) Global Native
String Function GetHexFormID(Form akForm) Global Native

; Native events
Bool Function RegisterForNativeEvent(String asScriptName, String asEventName, Form[] akFilterForms) Global Native
Bool Function UnregisterForNativeEvent(String asScriptName, String asEventName) Global Native
Int Function RegisterForAllNativeEvents(String asScriptName) Global Native
Bool Function IsRegisteredForNativeEvent(String asScriptName, String asEventName) Global Native
Bool Function UnregisterForAllNativeEvents(String asScriptName) Global Native
Bool Function AddNativeEventFilter(String asScriptName, String asEventName, Form[] akFilterForms) Global Native
Bool Function RemoveNativeEventFilter(String asScriptName, String asEventName, Form[] akFilterForms) Global Native
Form[] Function GetNativeEventFilteredForms(String asScriptName, String asEventName) Global Native

; Address conversion (writes to the plugin log)
Bool Function ConvertAddressFromFileToRelocationID(String asFilePath) Global Native

; Quests
Quest[] Function GetAllRunningQuests() Global Native

; Menu variables
String Function GetAS3VariableAsString(String asMenuName, String asVariablePath) Global Native

; Loaded cells and reference filters
Bool Function IsCrimeToActivate(ObjectReference akRef) Global Native
Cell[] Function GetLoadedCells() Global Native
ObjectReference[] Function GetLoadedReferences() Global Native
ObjectReference[] Function SortReferencesByDeleted(ObjectReference[] akRefs, Bool abNotDeleted) Global Native
ObjectReference[] Function SortReferencesByName(ObjectReference[] akRefs, String asName, Bool abExact, Bool abInvert) Global Native
ObjectReference[] Function SortReferencesByKeywords(ObjectReference[] akRefs, Keyword[] akKeywords, Bool abMatchAll) Global Native
ObjectReference[] Function SortReferencesByConditions(ObjectReference[] akRefs, ObjectReference[] akTargets, \
                                                      ConditionForm[] akConditions, Bool abMatchAll) Global Native
ObjectReference[] Function SortReferencesByDistance(ObjectReference[] akRefs, Float afDistance, Bool abWithin) Global Native

; Facial morphs and expressions
Bool Function SetMorphValue(Actor akActor, String asMorphName, Float afWeight) Global Native
Float Function GetMorphValue(Actor akActor, String asMorphName) Global Native
Bool Function ExportMorphMap(Actor akActor) Global Native
Bool Function SetMorphValues(Actor akActor, String[] asMorphNames, Float[] afWeights) Global Native
Bool Function CopyFacialExpression(Actor akSource, Actor akDestination) Global Native
Keyword Function GetAnimFaceArchetype(Actor akActor) Global Native
Bool Function ApplyFacialExpression(Actor akActor, Form akExpression) Global Native
Bool Function ResetFacialExpression(Actor akActor) Global Native
Float[] Function ReadFacialExpressionDataMorphValues(Form akExpression) Global Native
String[] Function ReadFacialExpressionDataMorphNames(Form akExpression) Global Native
Bool Function StoreFacialExpression(Actor akActor, Form akExpression) Global Native
Bool Function WriteMorphValue(Form akExpression, String asMorphName, Float afWeight) Global Native
Float Function ReadMorphValue(Form akExpression, String asMorphName) Global Native
Float[] Function GetMorphValues(Actor akActor) Global Native

; High actors and game time
Actor[] Function GetSortedHighActors() Global Native
Bool Function SetGlobalTimeMultiplier(Float afMultiplier, Float afSecondValue) Global Native
Float Function GetGlobalTimeMultiplier() Global Native
Float Function GetGlobalTimeMultiplierTarget() Global Native

; Menu sounds and keywords of forms
Function PlayMenuSound(String asSoundName) Global Native
Bool Function AddKeywordToForm(Form akForm, Keyword akKeyword) Global Native
Bool Function RemoveKeywordFromForm(Form akForm, Keyword akKeyword) Global Native

; Models and vehicles
Bool Function SetModelVisible(ObjectReference akRef, Bool abVisible) Global Native
Bool Function IsInVehicle(Actor akActor) Global Native

; Logging
Function EnableLogging(Bool abOn) Global Native

; Animation graphs
Bool Function HasAnimGraphManager(ObjectReference akRef) Global Native

; Source plugin
String Function LookupSourcePlugin(Form akForm) Global Native

; Leveled characters
Int Function GetLeveledCharacterModifier(Actor akActor) Global Native

; Keys
Bool Function IsKeyDown(Int aiKeyCode) Global Native

; Versions
Int Function GetSFSEVersionAsInt() Global Native
String Function GetSFSEVersionAsString() Global Native
Int Function GetStarfieldVersionAsInt() Global Native
String Function GetStarfieldVersionAsString() Global Native

; Pack-ins, persistence, hostility and inventories
PackIn Function GetSourcePackIn(ObjectReference akRef) Global Native
PackIn Function GetGroupedPackIn(ObjectReference akRef) Global Native
Bool Function ForcePersistent(ObjectReference akRef, Bool abPersistent, Bool abPatchGameFunction) Global Native
Bool Function AreHostileActorsNearCustom(Actor akActor, Float afRadius) Global Native
Bool Function IsCarryable(ObjectReference akRef) Global Native
Bool Function ResetInventory(ObjectReference akRef, Bool abFirstFlag, Bool abSecondFlag) Global Native

; Loose mods
MiscObject Function GetLooseMod(ObjectMod akMod) Global Native

; Crowds, sneaking, vehicles, aliases and harvesting
Bool Function IsCrowdActor(Actor akActor) Global Native
Bool Function SetForceSneak(Actor akActor, Bool abForceSneak) Global Native
Int Function GetVehicleCameraState() Global Native
Bool Function IsOnPlayerHomeSpaceship(ObjectReference akRef) Global Native
Bool Function IsAliasedRef(ObjectReference akRef) Global Native
Bool Function IsHarvested(ObjectReference akRef) Global Native

; Created forms
Bool Function IsCreated(Form akForm) Global Native

; Home ship and promoted persistence
ObjectReference Function GetPlayerHomeSpaceshipPilotSeatRef() Global Native
Bool Function IsPromotedPersistent(String asHexFormID) Global Native

; Default objects and interface language
Form Function GetDefaultObjectForm(Form akDefaultObject) Global Native
Bool Function SetDefaultObjectForm(Form akDefaultObject, Form akForm) Global Native
Int Function GetInterfaceLanguageIndex() Global Native

; Cells, time, aliases and placement
Cell Function GetPersistentCell(ObjectReference akRef) Global Native
Int[] Function GetUTHourPerLocalDay() Global Native
Int[] Function GetUTHourPerLocalHour(Bool abIgnoreLimit) Global Native
Int[] Function GetGameDate() Global Native
Actor Function GetActorReference(ReferenceAlias akAlias) Global Native
ObjectReference[] Function CreateReferencesAtCoordinates(Form akForm, Int aiCount, \
                                                         Float afPosX, Float afPosY, Float afPosZ, \
                                                         Float afAngleX, Float afAngleY, Float afAngleZ, \
                                                         Cell akCell, WorldSpace akWorldSpace, \
                                                         Bool abForcePersist, Bool abRequestFlag, \
                                                         Bool abDeleteWhenAble) Global Native

; Distant LOD
Bool Function EnableDistantLOD(Bool abEnable) Global Native

; Reference bounds and aliases
Float[] Function GetReferenceBounds(ObjectReference akRef) Global Native
Alias[] Function GetAliases(ObjectReference akRef) Global Native
String Function GetAliasName(Alias akAlias) Global Native
Int Function GetAliasIndex(Alias akAlias) Global Native

; Menu variables and debug dumps
Bool Function SetAS3Variable(String asMenuName, String asVariablePath, String asValue) Global Native
String Function GetAllFormsMapSize() Global Native
Function PrintAllFormsMapToFile() Global Native
Function DumpControlMapInfo(Bool abLogAddresses) Global Native

; Controls and key names
Bool Function IsControlDown(String asControlName) Global Native
Float Function GetHoldTimeByKeyCode(Int aiKeyCode) Global Native
Float Function GetHoldTimeByControlName(String asControlName) Global Native
String Function GetControlNameByKeyCode(Int aiKeyCode, Int aiContext) Global Native
String Function GetKeyNameByKeyCode(Int aiKeyCode) Global Native

; Strings and menus
String Function GetCharAt(String asText, Int aiPosition) Global Native
String Function SubStr(String asText, Int aiPosition, Int aiLength) Global Native
String Function EraseStr(String asText, Int aiPosition, Int aiCount) Global Native
Int Function FindStr(String asText, String asSought) Global Native
String Function MergeStr(String[] asTexts) Global Native
String[] Function SplitStr(String asText, String asDelimiter) Global Native
String Function ReplaceStr(String asText, String asSought, String asReplacement) Global Native
Function DumpMenuFlags(String asMenuName) Global Native
Bool Function OpenMenu(String asMenuName) Global Native
Bool Function CloseMenu(String asMenuName) Global Native

; Persistence promotion, actor processes, space and face animation
Bool Function PromoteReference(ObjectReference akRef, Form akPromoter) Global Native
Bool Function DemoteReference(ObjectReference akRef, Form akPromoter) Global Native
Bool Function IsPersistencePromotedBy(ObjectReference akRef, Form akPromoter) Global Native
Bool Function IsPathing(Actor akActor) Global Native
Bool Function CalculateTemplateForLeveledActor(Actor akActor) Global Native
Bool Function ChangeActorProcessLevel(Actor akActor, Int aiProcessLevel) Global Native
Bool Function UpdateReference3D(ObjectReference akRef) Global Native
Float Function GetDistanceFromCelestialBody(ObjectReference akRef, Planet akPlanet, Bool abFlag) Global Native
Float Function GetDistanceGalacticLightYears(ObjectReference akRef, ObjectReference akOther) Global Native
Bool Function GetUsesLeveledTemplate(Actor akActor, Int aiTemplateFlag) Global Native
Bool Function SetEyeTarget(Actor akActor, Actor akTarget, Bool abReset) Global Native
Bool Function ClearEyeTracking(Actor akActor) Global Native
Bool Function SetEyeTrackingActive(Actor akActor, Bool abActive) Global Native
ObjectReference Function GetHeadTrackTarget(Actor akActor) Global Native
Keyword Function GetSpeakingAnimArchetype(Actor akActor) Global Native
Keyword Function GetAnimFaceArchetypeEditorDefined(Actor akActor) Global Native
Bool Function SetFaceAnimArchetype(Actor akActor, Keyword akArchetype) Global Native

; Editor IDs and descriptions
Form[] Function GetFormsByEditorID(String asEditorID, Bool abUseAllFormsMap) Global Native
String Function GetFormDescription(Form akForm) Global Native
String Function GetFormEditorID(Form akForm) Global Native

; Emotions
Int Function GetDontLoopEmotionsIndex(Keyword akKeyword) Global Native

; Workshops
Keyword Function GetWorkshopItemKeyword() Global Native
Keyword Function GetWorkshopKeyword() Global Native
Bool Function IsWorkshopItem(ObjectReference akRef) Global Native

; Dialogue, movement and inventory entries (aiIndex: the entry, aiStack: the stack in it)
TopicInfo[] Function GetAllTopicInfos(Topic akTopic) Global Native
Int Function GetNumTopicInfos(Topic akTopic) Global Native
Topic[] Function GetAllTopicsByOwnerQuest(Quest akQuest) Global Native
TopicInfo Function GetLastSaidTopicInfo(Actor akActor) Global Native
String Function GetNthResponseText(TopicInfo akInfo, Int aiIndex, Bool abLast) Global Native
Keyword Function GetNthResponseAnimFaceArchetype(TopicInfo akInfo, Int aiIndex, Bool abLast) Global Native
Keyword Function GetLastSaidTopicInfoAnimArchetypeKeyword(Actor akActor) Global Native
Bool Function GetCellLoaded(Cell akCell) Global Native
Bool Function HasVehicleKeyword(ObjectReference akRef) Global Native
Bool Function HasVehicleSeatKeyword(ObjectReference akRef) Global Native
Bool Function IsFloating(Actor akActor) Global Native
Float Function GetHandscannerScanDistance() Global Native
Bool Function StopMovement(Actor akActor) Global Native
Float Function GetMovementState(Actor akActor) Global Native
Bool Function ForcePathFailure(Actor akActor) Global Native
Float[] Function GetObjectBounds(Form akForm) Global Native
Actor[] Function GetCrowdActors() Global Native
Bool Function DisableCollision(Actor akActor, Bool abDisable) Global Native
String Function GetDisplayNameOfItem(ObjectReference akRef, Int aiIndex, Int aiStack, Bool abUseBaseName) Global Native
String[] Function GetDisplayNameOfAllItemsInStack(ObjectReference akRef, Int aiIndex, Bool abUseBaseName) Global Native
Keyword[] Function GetKeywordsOfItem(ObjectReference akRef, Int aiIndex, Int aiStack) Global Native
ArmorAddon[] Function GetArmorAddonsOfArmorItem(ObjectReference akRef, Int aiIndex) Global Native
Bool Function EquipNthItem(Actor akActor, Int aiIndex, Bool abPreventRemoval, Bool abSilent) Global Native
Bool Function UnequipNthItem(Actor akActor, Int aiIndex, Bool abPreventEquip, Bool abSilent) Global Native
Bool Function IsNthItemEquipped(Actor akActor, Int aiIndex) Global Native
Bool Function IsNthItemEquipStateLocked(Actor akActor, Int aiIndex) Global Native
Int Function GetItemStackCount(ObjectReference akRef, Int aiIndex) Global Native
Int Function GetInventoryItemCount(ObjectReference akRef) Global Native
Bool Function PrintInventoryToFile(ObjectReference akRef, String asFolder, String asFileName) Global Native
Bool Function RemoveNthItem(ObjectReference akRef, Int aiIndex, Int aiCount, Int aiReason, ObjectReference akDestination) Global Native
ObjectReference Function DropNthItem(ObjectReference akRef, Int aiIndex, Int aiCount) Global Native

; HUD notifications
Bool Function SuppressHUDNotifications(Bool abSuppress) Global Native

; Collision, physics, 3D updates, biomes, links, map markers and inventory items
Bool Function HasNoCollision(Actor akActor) Global Native
Bool Function InitHavok(ObjectReference akRef, Bool abFlag) Global Native
Bool Function Set3DUpdateFlag(Actor akActor, Int aiFlag) Global Native
Bool Function Get3DUpdateFlag(Actor akActor, Int aiFlag) Global Native
Int Function Get3DUpdateFlags(Actor akActor) Global Native
Bool Function CopyReferenceExtraData(ObjectReference akSource, ObjectReference akDestination) Global Native
Biome Function GetCurrentBiome(ObjectReference akRef) Global Native
ObjectReference[] Function GetAllRefsLinkedToMe(ObjectReference akRef, Keyword akKeyword) Global Native
Bool Function IsMapMarkerVisibleOnStarMap(ObjectReference akMarker) Global Native
String Function GetMapMarkerName(ObjectReference akMarker) Global Native
Bool Function IsNthItemQuestItem(ObjectReference akRef, Int aiIndex, Int aiStack) Global Native
Bool Function DoesInventoryContainQuestItem(ObjectReference akRef) Global Native
ObjectReference Function GetNthItemReference(ObjectReference akRef, Int aiIndex, Int aiStack) Global Native
String Function GetWorkshopName(ObjectReference akRef) Global Native
