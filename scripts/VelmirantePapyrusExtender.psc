ScriptName VelmirantePapyrusExtender Native Hidden
{Global native functions of the Velmirante Papyrus Extender, an SFSE plugin for Starfield.
 The functions are listed in the order the plugin binds them. Functions that fail give a neutral
 result: False, -1, -1.0, "", an empty array or None.}

; Calling these natives from your scripts
;
; - Import this script's declarations, and those of ArmorAddon.psc and Biome.psc (beside this file):
;   the game's own scripts declare no ArmorAddon and no Biome type, and this script does not
;   compile without them.
; - Five names here are also names of the game's own functions: IsCreated, GetFormEditorID,
;   GetActorReference, GetSex and PlayMenuSound. Call them qualified, as
;   VelmirantePapyrusExtender.GetSex(akActor), so that the compiler takes this script's function.
; - Papyrus arrays do not convert between element types: an Actor[] is no ObjectReference[]. The
;   Actor[] of GetVisibleActors (or of any native here) must be copied element by element into an
;   ObjectReference[] before a Sort* native or another native taking ObjectReference[] accepts it.
; - Int is signed 32-bit: values the game keeps unsigned (handles, flags, form IDs) above 2147483647
;   arrive negative, and are passed back as the same 32 bits.
; - Texts are bytes: positions and lengths count bytes. Where a native lower-cases, only A to Z
;   change.
; - "Sorted by object address" (the Sort* natives and several lists) is an order of the game's
;   memory, not of any property: use it to compare and remove repeats, not to rank.
; - An index names an entry from 0; a negative index, or one at or past the end, gives the
;   native's failure result.
; - Each comment below says what the native returns, its result on failure, and what its codes mean.
;   Where this plugin gives a value no meaning of its own, the comment says it is passed to the game
;   unchanged. Natives that ask the game to change something report True once the game is asked;
;   they do not check what the game then did, unless the comment says so.

; Menus
; Whether the game says the menu asMenuName (letter case counts, any name) is open; False for "".
Bool Function IsMenuOpen(String asMenuName) Global Native

; Reference names
; The name akRef shows: its display name when one is set, else the full name of its base object.
; "" for None (with a log line).
String Function GetReferenceName(ObjectReference akRef) Global Native
; The display name set on akRef alone, never its base object's name; "" when none is set and for
; None (with the log line "theRef is nullptr").
String Function GetOverrideName(ObjectReference akRef) Global Native
; Sets akRef's display name to asName; an empty asName puts the base object's full name back (True
; without a change when that name is empty). False for None, for a reference without extra data,
; and for "" when the base object has no full name.
Bool Function SetDisplayName(ObjectReference akRef, String asName) Global Native

; Form names
; akForm's full name; "" for a form without one, and for None (with a log line).
String Function GetTESFullName(Form akForm) Global Native
; Sets akForm's full name to asName ("" empties it). A name that starts with "<ID=" keeps its first
; 13 characters in front of asName, and when it is shorter than 13 characters it stays as it was.
; True once set; False for None or a form that carries no full name.
Bool Function SetTESFullName(Form akForm, String asName) Global Native

; Actors and references
; The reference under the player's crosshair; None when there is none.
ObjectReference Function GetCrosshairRef() Global Native
; The high-process actors, and the player unless the camera is in first person, to which the player
; has a line of sight, in list order. Empty when there are no high-process actors. The result is an
; Actor[]: copy it into an ObjectReference[] before handing it to a Sort* native.
Actor[] Function GetVisibleActors() Global Native
; Switches akActor's helmet light (its flashlight) on or off through the game. Nothing for None.
Function SetHelmetLight(Actor akActor, Bool abOn) Global Native
; The NPC whose appearance akActor shows: for a leveled actor with a template in use, its NPC's
; template (None when the NPC has none), else its own NPC. None for None and when the base is no
; NPC.
ActorBase Function GetAppearanceSource(Actor akActor) Global Native
; The quest of each alias that holds akRef, in the game's order; a quest holding akRef in two
; aliases is listed twice. Empty for None.
Quest[] Function GetAliasHolderQuests(ObjectReference akRef) Global Native
; Sets (True) or clears (False) the temporary mark of akRef through the game. Nothing for None.
Function SetTemporaryReference(ObjectReference akRef, Bool abTemporary) Global Native
; The temporary mark of akRef; False for None.
Bool Function IsTemporaryReference(ObjectReference akRef) Global Native
; True when one of the player's teammates is talking.
Bool Function IsAnyCompanionTalking() Global Native
; The high-process actors and the player (akActor included, when the game says so) that akActor
; detects; abLineOfSight: only those to which akActor also has a line of sight. Empty for None and
; when there are no high-process actors.
Actor[] Function GetActorsDetectedBy(Actor akActor, Bool abLineOfSight) Global Native
; The high-process actors and the player (akActor included, when the game says so) that detect
; akActor; abLineOfSight: only those that also have a line of sight to it. Empty for None and when
; there are no high-process actors.
Actor[] Function GetActorsDetecting(Actor akActor, Bool abLineOfSight) Global Native
; The actors of the game's high-process list, in its order, without the player and without
; references that are no actors; repeats kept.
Actor[] Function GetHighActors() Global Native
; The spell of each effect active on akActor, in the game's order: a spell with three active
; effects is listed three times. Empty for None.
Spell[] Function GetSpells(Actor akActor) Global Native
; The factions of the game of which akActor is a member, in the game's order; empty for None.
Faction[] Function GetFactions(Actor akActor) Global Native

; Keywords of a reference
; The keywords of the game's keyword list that akRef has, in that list's order; empty for None.
Keyword[] Function GetKeywords(ObjectReference akRef) Global Native

; Magic effects, inventories, perks and persistence
; Every magic effect of the spell of each effect active on akActor, in order, repeats kept as for
; GetSpells. Empty for None.
MagicEffect[] Function GetMagicEffects(Actor akActor) Global Native
; The base objects of akRef's inventory entries: each once, sorted by object address, or with
; abKeepDuplicates every entry's object in inventory order, repeats kept. Empty for None or no
; inventory.
Form[] Function GetInventoryItems(ObjectReference akRef, Bool abKeepDuplicates) Global Native
; The base objects of akActor's equipped inventory entries, each once, sorted by object address.
; Empty for None or no inventory.
Form[] Function GetEquippedInventoryItems(Actor akActor) Global Native
; Gives akPerk to each actor of akActors that lacks it (None entries skipped). The number of actors
; given it; -1 for an empty array or a None perk.
Int Function AddPerkToAll(Actor[] akActors, Perk akPerk) Global Native
; Takes akPerk from each actor of akActors that has it (None entries skipped). The number of actors
; that lost it; -1 for an empty array or a None perk.
Int Function RemovePerkFromAll(Actor[] akActors, Perk akPerk) Global Native
; asHexFormID: a reference's form ID as hexadecimal text ("14", "0001A2B3").
; Returns 1 when the reference is persistent (the player, 14, always is), 0 when it is not, -1 when
; the text names no reference (empty, 0, no form of that ID, a form that is no reference, or no
; hexadecimal number, which also writes a log line).
Int Function IsPersistent(String asHexFormID) Global Native

; Form flags and change flags
; The four form-flag natives take a mask from 1 to 0x7FFFFFFE; 0, 0x7FFFFFFF and negative masks are
; refused (False, nothing changed). True when every bit of aiMask is set in akForm's form flags;
; False for None.
Bool Function GetIsFormFlagSet(Form akForm, Int aiMask) Global Native
; akForm's 32-bit form flags (negative when bit 31 is set); 0 for None.
Int Function GetFormFlagsAsInt(Form akForm) Global Native
; akForm's form flags as "0x" and lower-case hexadecimal digits without leading zeros ("0x0",
; "0x80000000"); "" for None.
String Function GetFormFlagsAsHex(Form akForm) Global Native
; Sets (abSet True) or clears the bits of aiMask (1 to 0x7FFFFFFE) in akForm's form flags. True,
; also when nothing changed; False for None or a refused mask.
Bool Function SetFormFlag(Form akForm, Bool abSet, Int aiMask) Global Native
; True when every bit of aiMask (1 to 0x7FFFFFFE) is set in akForm's one-byte change flags, so a
; mask with a bit above 0x80 is never set; False for None or a refused mask.
Bool Function GetIsChangeFlagSet(Form akForm, Int aiMask) Global Native
; akForm's change flags, 0 to 255; 0 for None.
Int Function GetChangeFlagsAsInt(Form akForm) Global Native
; akForm's change flags as "0x" and lower-case hexadecimal digits ("0x0"); "" for None.
String Function GetChangeFlagsAsHex(Form akForm) Global Native
; Sets (abSet True) or clears the low 8 bits of aiMask (1 to 0x7FFFFFFE) in akForm's change flags.
; Setting gives False when those 8 bits are all 0 (0x100, say); clearing gives True. False for None
; or a refused mask.
Bool Function SetChangeFlag(Form akForm, Bool abSet, Int aiMask) Global Native

; Bits
; aiValue with the bits of aiMask set (a mask, not a bit number): aiValue OR aiMask, as BitwiseOr.
Int Function SetBit(Int aiValue, Int aiMask) Global Native
; aiValue with the bits of aiMask cleared (a mask, not a bit number): aiValue AND NOT aiMask.
Int Function UnsetBit(Int aiValue, Int aiMask) Global Native
; aiValue1 AND aiValue2.
Int Function BitwiseAnd(Int aiValue1, Int aiValue2) Global Native
; aiValue1 OR aiValue2 (the same as SetBit).
Int Function BitwiseOr(Int aiValue1, Int aiValue2) Global Native
; NOT aiValue.
Int Function BitwiseNot(Int aiValue) Global Native
; aiValue1 XOR aiValue2.
Int Function BitwiseXor(Int aiValue1, Int aiValue2) Global Native
; aiValue shifted left by aiCount AND 31 (so 33 shifts by 1); zeros come in.
Int Function BitwiseLeftShift(Int aiValue, Int aiCount) Global Native
; aiValue shifted right by aiCount AND 31, the sign bit copied in (-8 by 1 gives -4).
Int Function BitwiseRightShift(Int aiValue, Int aiCount) Global Native

; Plugin files
; The number of loaded plugin files (full, small and medium); -1 before the game has loaded its data.
Int Function GetActivePluginCount() Global Native
; The names of the loaded plugin files: the full ones, then the small, then the medium, each in the
; game's order; files without a name are left out.
String[] Function GetActivePlugins() Global Native
; The kind of the loaded plugin file named asPluginName, letter case ignored: 1 full, 2 small, 3
; medium; -1 when no such file is loaded; 0 for "" and before the game has loaded its data.
Int Function GetPluginType(String asPluginName) Global Native
; True when asPluginName is loaded as a full plugin file (GetPluginType gives 1).
Bool Function IsFullMaster(String asPluginName) Global Native
; True when asPluginName is loaded as a small plugin file (GetPluginType gives 2).
Bool Function IsSmallMaster(String asPluginName) Global Native
; True when asPluginName is loaded as a medium plugin file (GetPluginType gives 3).
Bool Function IsMediumMaster(String asPluginName) Global Native

; Console
; The reference selected in the console; None when none is selected.
ObjectReference Function GetConsoleRef() Global Native

; Form types and searches
; The game's name of akForm's form type ("ARMO", "ACHR"); "" for None.
String Function GetFormTypeAsString(Form akForm) Global Native
; akForm's form type, 0 to 255; -1 for None.
Int Function GetFormTypeAsInt(Form akForm) Global Native
; Every loaded form of form type aiFormType (0 to 217; other values give an empty array), in the
; game's order (not sorted); with asPluginName, only those whose last overriding plugin has that
; name, letter case ignored. Type 73 is read from the map of all forms and ignores asPluginName.
Form[] Function GetAllFormsByFormType(Int aiFormType, String asPluginName) Global Native
; The name of the plugin file that last overrides akForm; "" for None or when the game finds none.
String Function LookupLastOverriderPlugin(Form akForm) Global Native

; Reference handles and cells
; akRef's 32-bit handle, as GetReferenceByHandle takes it back (an unsigned value: above 2147483647
; it reads negative); 0 for None.
Int Function GetReferenceHandle(ObjectReference akRef) Global Native
; The reference of a handle from GetReferenceHandle (aiHandle taken as unsigned 32 bits); None for
; 0 and for a handle that names no reference.
ObjectReference Function GetReferenceByHandle(Int aiHandle) Global Native
; The references of akCell in the cell's own order, repeats kept (not sorted); empty for None.
ObjectReference[] Function GetReferencesInCell(Cell akCell) Global Native

; Camera
; The camera natives below say whether the player camera is in one state; each is False when there
; is no camera. IsInPhotoMode: the photo-mode camera (state 18).
Bool Function IsInPhotoMode() Global Native
; The auto-vanity camera (state 1).
Bool Function IsInAutoVanityMode() Global Native
; First person (state 0).
Bool Function IsInFirstPerson() Global Native
; Third person (state 19).
Bool Function IsInThirdPerson() Global Native
; The iron-sights camera (state 3).
Bool Function IsInIronSightsCam() Global Native
; The flight camera (state 7).
Bool Function IsInFlightCam() Global Native
; The ship-targeting camera (state 10).
Bool Function IsInShipTargetingCam() Global Native
; The ship combat-orbit camera (state 11).
Bool Function IsInShipCombatOrbitCam() Global Native
; The ship far-travel camera (state 8).
Bool Function IsInShipFarTravelCam() Global Native
; The ship action camera (state 9).
Bool Function IsInShipActionCam() Global Native

; Actors
; The game's sex value of akActor's NPC, 0 or 1: that of the NPC's template when it has one. -1 for
; None and when the base is no NPC. Also a game function's name: call it as
; VelmirantePapyrusExtender.GetSex(...).
Int Function GetSex(Actor akActor) Global Native

; Form lists
; The forms of akList: first those scripts added at run time (that still exist), then its own
; entries, each in order, None entries left out; a form in both is listed twice. Empty for None.
Form[] Function GetFormListAllForms(FormList akList) Global Native

; Game settings and INI settings (the UInt variants take and give the Int's 32 bits unsigned)
; The SetGameSetting* natives write the game setting asName (letter case ignored) through a text
; of the value. A name starting with s or S is a text setting, any other a number setting; a text
; setting takes only SetGameSettingString and a number setting only the other four (otherwise
; False). False for "" and for a name the game has no setting of.
; SetGameSettingFloat: stores afValue with six decimals (0.0000001 becomes 0.0). True once stored;
; False for NaN.
Bool Function SetGameSettingFloat(String asName, Float afValue) Global Native
; Stores aiValue's 32 bits. True once stored.
Bool Function SetGameSettingInt(String asName, Int aiValue) Global Native
; Stores 1 or 0. True once stored.
Bool Function SetGameSettingBool(String asName, Bool abValue) Global Native
; Stores aiValue's 32 bits read as unsigned (-1 is 4294967295). True once stored.
Bool Function SetGameSettingUInt(String asName, Int aiValue) Global Native
; Stores a copy of asValue ("" included). True once stored.
Bool Function SetGameSettingString(String asName, String asValue) Global Native
; The GetINISetting* natives read the INI setting asName, named as the game names it
; ("fName:Section", letter case ignored), from the game's INI settings, else from its INI
; preferences. A name starting
; with s or S is a text setting, any other a number setting; a number reader on a text setting, or
; GetINISettingString on a number setting, finds nothing.
; GetINISettingFloat: the value as a float (through six-decimal text); 0.0 when not found and for "".
Float Function GetINISettingFloat(String asName) Global Native
; The value as an Int; 0 when not found and for "".
Int Function GetINISettingInt(String asName) Global Native
; True when the value is 1; False for any other value, when not found and for "".
Bool Function GetINISettingBool(String asName) Global Native
; The value's 32 bits, unsigned (above 2147483647 they read negative); 0 when not found and for "".
Int Function GetINISettingUInt(String asName) Global Native
; The text value; "" when not found and for "".
String Function GetINISettingString(String asName) Global Native
; The author text of the loaded plugin file named asPluginName, letter case ignored; "" for "" and
; for a plugin that is not loaded (with a log line).
String Function GetPluginFileAuthorName(String asPluginName) Global Native
; Every loaded form whose full name equals asName, letter case ignored, of form type aiFormType
; (negative: any type; above 255: none), each once, sorted by object address. Empty for "".
Form[] Function GetFormsByTESFullName(String asName, Int aiFormType) Global Native

; Outfits
; The items of akOutfit in order, None entries kept; empty for None.
Form[] Function GetOutfitForms(Outfit akOutfit) Global Native
; Adds akForm to the items of akOutfit. True once added; False for None or a form it holds already.
Bool Function AddToOutfitForms(Outfit akOutfit, Form akForm) Global Native
; Removes the first occurrence of akForm from the items of akOutfit. True once removed; False for
; None or a form it does not hold.
Bool Function RemoveOutfitForm(Outfit akOutfit, Form akForm) Global Native
; Removes the item at the 0-based aiIndex of akOutfit. True once removed; False for None or an index
; outside the items.
Bool Function RemoveNthOutfitForm(Outfit akOutfit, Int aiIndex) Global Native
; Removes every item of akOutfit. True, also for an empty outfit; False for None.
Bool Function RemoveAllOutfitForms(Outfit akOutfit) Global Native

; AI packages
; Asks the game to re-evaluate the AI package of each actor of akActors but the player (None
; entries skipped); abGameArgument is passed to the game unchanged. The number of actors evaluated;
; -1 for an empty array.
Int Function EvaluatePackageForAll(Actor[] akActors, Bool abGameArgument) Global Native

; Files and INI files
; True when asFolder + asFileName, joined as they are with no separator put between them (end
; asFolder with "\"), names an existing file, not a folder; False when either is "" or asFolder does
; not exist.
Bool Function DoesFileExist(String asFolder, String asFileName) Global Native
; True when asFolder + asIniName + ".ini" (joined as they are, with no separator put between them)
; exists; False when either is "" or asFolder does not exist.
Bool Function DoesIniExist(String asFolder, String asIniName) Global Native
; Writes asKey=asValue into section asSection of the INI file asFolder + asIniName + ".ini" (joined
; as they are), creating the file (not the folder), the section and the key as needed, then reads
; it back. True when the key reads back as asValue, letter case included. False, with the file not
; touched, when asFolder, asIniName, asSection or asKey is "", the joined path has 255 characters or
; more, asValue has 10,000 or more, a text holds a line break or NUL, asKey holds "=" or starts with
; "[", ";", a blank or a tab, asSection holds "]", or asValue could not read back as given (blanks or
; tabs at either end, or wrapped in one pair of the same quotes). Only the first section of a name
; counts: a later [Section] of the same name is neither read nor written.
Bool Function WriteIni(String asFolder, String asIniName, String asSection, String asKey, String asValue) Global Native
; The value of asKey in section asSection of the INI file asFolder + asIniName + ".ini" (joined as
; they are), read as Windows reads profile files (names ignore letter case, blanks around the value
; and one pair of quotes are removed); "" when any text is "", the file is missing, or it has no
; such key.
String Function ReadIni(String asFolder, String asIniName, String asSection, String asKey) Global Native

; Plugin version
; The plugin's version as a number: the digits of "3.2", so 32.
Int Function GetVelmirantePapyrusExtenderVersion() Global Native

; Hexadecimal numbers
; The hexadecimal number in asHex ("1F", "0x1f", blanks anywhere ignored) as a 32-bit Int:
; "FFFFFFFF" gives -1. 0 for an empty text, no digits, or a number above 32 bits.
Int Function HexToInt(String asHex) Global Native

; Actor state
; True while akActor's state flags say it is swimming; False for None.
Bool Function IsSwimming(Actor akActor) Global Native
; True while akActor's state flags say it is in water; False for None.
Bool Function IsInWater(Actor akActor) Global Native
; True while akActor's state flags say it is searching in combat; False for None.
Bool Function IsInCombatSearch(Actor akActor) Global Native
; True while akActor's state flags say a murder alarm is raised for it; False for None.
Bool Function IsMurderAlarmed(Actor akActor) Global Native
; True while akActor's state flags say it is paralysed; False for None.
Bool Function IsParalyzed(Actor akActor) Global Native
; True when akActor affects the stealth meter: False for the player, whatever its flag, and for an
; actor flagged as not affecting it; False for None.
Bool Function DoesAffectStealthMeter(Actor akActor) Global Native
; True while akActor's state flags say it is under water; False for None.
Bool Function IsUnderwater(Actor akActor) Global Native
; The animation-graph variable "bHelmetIsVisible" of akActor; False for None or when the game cannot
; read it.
Bool Function IsSpacesuitHelmetVisible(Actor akActor) Global Native
; With the helmet visible, the animation-graph variable "bHelmetLightIsOn" of akActor. With it
; hidden: for the player, whether the game's flashlight is on; for any other actor, False. False for
; None.
Bool Function IsSpacesuitHelmetLightOn(Actor akActor) Global Native
; The game's answer whether akActor is jumping; False for None.
Bool Function IsJumping(Actor akActor) Global Native

; Appearance
; Asks the game to update akActor's appearance; aiFlags (as unsigned 32 bits: -1 is 4294967295) and
; abRace are passed to the game unchanged. True once asked; False for None.
Bool Function UpdateAppearance(Actor akActor, Int aiFlags, Bool abRace) Global Native
; Asks the game to update akActor's character-generation appearance. True once asked; False for
; None.
Bool Function UpdateChargenAppearance(Actor akActor) Global Native
; Asks the game to set akActor's skin-tone index to aiIndex, 0 to 8. Only the low 8 bits of aiIndex
; count: 256 sets 0, 264 sets 8, -1 (255) is refused. True once asked; False for None or an index
; above 8.
Bool Function SetSkinTone(Actor akActor, Int aiIndex) Global Native
; The skin-tone index (0 to 8) of akActor's base NPC; -1 for None, no base, or a stored value above 8.
Int Function GetSkinTone(Actor akActor) Global Native

; Actor movement and object mods
; The actor the game holds as its last SLM target; None when it holds none, or an object that is no
; actor.
Actor Function GetLastSLMTarget() Global Native
; The object mods attached to akRef (an item reference of an armor, 0x22, or a weapon, 0x30, base
; type), each once, sorted by object address; abExcludeCollections leaves mod collections out.
; Empty for None, other base types and a reference without mods.
ObjectMod[] Function GetReferenceMods(ObjectReference akRef, Bool abExcludeCollections) Global Native
; True while akActor's state flags say it is moving forward; False for None.
Bool Function IsMovingForward(Actor akActor) Global Native
; True while akActor's state flags say it is moving backward; False for None.
Bool Function IsMovingBackward(Actor akActor) Global Native
; True while akActor's state flags say it is moving left; False for None.
Bool Function IsMovingLeft(Actor akActor) Global Native
; True while akActor's state flags say it is moving right; False for None.
Bool Function IsMovingRight(Actor akActor) Global Native
; True while akActor's state flags say it is walking; False for None.
Bool Function IsWalking(Actor akActor) Global Native
; True while akActor's state flags say it is staggered; False for None.
Bool Function IsStaggered(Actor akActor) Global Native
; The value the game's knock-state condition gives for akActor (0.0 when the game gives none); -1.0
; for None.
Float Function GetKnockStateEnum(Actor akActor) Global Native
; The value the game's gun-state condition gives for akActor; -1.0 for None.
Float Function GetActorGunState(Actor akActor) Global Native

; Game switches
; True while the game's god mode is on.
Bool Function IsInGodMode() Global Native

; Player ship
; The number the ship HUD ("SpaceshipHudMenu") shows as the speed: every character but the digits 0
; to 9 is dropped and the rest read as one number ("1.5" gives 15, "-20" gives 20, "12 km/s" 12).
; -1 while the HUD is closed, when no digit is left or the number passes 2147483647.
Int Function GetPlayerSpaceshipCurrentSpeed() Global Native
; The number the ship HUD shows for weapon group aiGroup (1, 2 or 3), read as for
; GetPlayerSpaceshipCurrentSpeed ("3/4" gives 34). -1 for another group or while the HUD is closed.
Int Function GetPlayerSpaceshipWeaponCapacity(Int aiGroup) Global Native
; The letters of the label the ship HUD shows for weapon group aiGroup (1, 2 or 3), everything else
; dropped ("EM 3" gives "EM"). "" for another group or while the HUD is closed.
String Function GetPlayerSpaceshipWeaponType(Int aiGroup) Global Native

; Game switches
; True while the game's global AI detection is on; False when the game has no process lists.
Bool Function IsGlobalAIDetectionOn() Global Native

; Player ship fuel and heading
; The number in the fuel meter's data text of the open star map ("GalaxyStarMapMenu"); -1.0 while
; it is closed or the text holds no number.
Float Function GetPlayerSpaceshipMaxFuelRange() Global Native
; The number in the fuel meter's amount text of the open star map ("GalaxyStarMapMenu"); -1.0 while
; it is closed or the text holds no number.
Float Function GetPlayerSpaceshipFuelConsumption() Global Native
; True when the ship HUD shows its reverse indicator; False while the HUD is closed.
Bool Function IsPlayerSpaceshipFlyingBackward() Global Native

; Photo mode
; The actors of the game's photo-mode list, in its order, repeats kept, references of another kind
; left out; empty while photo mode ("PhotoModeMenu") is closed.
Actor[] Function GetPhotoModeActors() Global Native

; Quest aliases
; Asks the game to clear every alias of akQuest. True once asked, whatever the game answers; False
; for None.
Bool Function ClearAllAliases(Quest akQuest) Global Native

; Console log
; Prints asText as one line in the game's console, as it stands ("%s" stays "%s"). True once
; printed; False for "" and when the game has no console.
Bool Function PrintToConsoleLog(String asText) Global Native
; Clears the console's history through its menu. True once done; False while the console is closed
; (with a log line).
Bool Function ClearConsoleLog() Global Native

; Object mods, inventories and form IDs
; True when akMod is a mod collection (its low form-flags byte is exactly 0x89); False for None.
Bool Function IsModCollection(ObjectMod akMod) Global Native
; True when akMiscObject is a loose mod (bit 0x80 of its form flags); False for None.
Bool Function IsLooseMod(MiscObject akMiscObject) Global Native
; Copies to akDestination every stack of akSource's inventory whose base object's form type is in
; aiFormTypes, with its count; akSource's inventory is not changed. Only these types copy: 48
; (0x30), 34 (0x22), 54 (0x36), 40 (0x28), 57 (0x39), 35 (0x23), 49 (0x31), 53 (0x35); items of 48
; carrying the keyword 0x0005240E, and base objects whose low form-flags byte is 0x0D, never copy.
; True when at least one stack was copied; False otherwise, for None, for the same reference twice,
; an empty aiFormTypes, or when the game has no keyword 0x0005240E.
Bool Function CopyInventoryItems(ObjectReference akSource, ObjectReference akDestination, Int[] aiFormTypes) Global Native
; akForm's form ID as 8 upper-case hexadecimal digits ("00000014"); "00000000" for None.
String Function GetHexFormID(Form akForm) Global Native

; Native events
; The native-event natives register a script class by name for the plugin's 365 events (see
; docs/events.md): when the event occurs, the global function named after the event on that script
; is called with the event's values. Names may be written in any letter case. Registrations are
; dropped when a saved game is loaded, after TESLoadGameEvent is sent: register again then.
; RegisterForNativeEvent: registers asScriptName for asEventName, narrowed to akFilterForms (empty:
; every occurrence). True once registered; False for "", an unknown event name, and a script already
; registered for the event (with a log line).
Bool Function RegisterForNativeEvent(String asScriptName, String asEventName, Form[] akFilterForms) Global Native
; Drops asScriptName's registration for asEventName. True once dropped; False for "", an unknown
; event name, or a script not registered for it.
Bool Function UnregisterForNativeEvent(String asScriptName, String asEventName) Global Native
; Registers asScriptName for every one of the 365 events. The number of events newly registered
; (365 the first time, 0 when it is registered for all already); -1 for "" and before the game has
; loaded its data.
Int Function RegisterForAllNativeEvents(String asScriptName) Global Native
; True when asScriptName is registered for asEventName; False for "" or an unknown event name.
Bool Function IsRegisteredForNativeEvent(String asScriptName, String asEventName) Global Native
; Drops every registration of asScriptName. True when it had any; False for "" and otherwise.
Bool Function UnregisterForAllNativeEvents(String asScriptName) Global Native
; Adds akFilterForms (None entries and forms already there skipped) to the filter forms of
; asScriptName's registration for asEventName, which must be one of TESEquipEvent, ReferenceDetach,
; ReferenceSet3d, TESCombatEvent, ActorCellChangeEvent, TESActivateEvent, TESCellFullyLoadedEvent,
; TESContainerChangedEvent or TESObjectLoadedEvent (RegisterForNativeEvent takes filter forms for any
; event). True when a form was added; False for "", an empty array, another event, a script not
; registered for it, or nothing new to add.
Bool Function AddNativeEventFilter(String asScriptName, String asEventName, Form[] akFilterForms) Global Native
; Removes every occurrence of each of akFilterForms from the filter forms of asScriptName's
; registration for asEventName. True when a form was removed; False for "", an empty array, an
; unknown event, a script not registered for it, or nothing to remove.
Bool Function RemoveNativeEventFilter(String asScriptName, String asEventName, Form[] akFilterForms) Global Native
; The filter forms of asScriptName's registration for asEventName, in the order they were added;
; empty when it has none, for "", an unknown event, or a script not registered for it.
Form[] Function GetNativeEventFilteredForms(String asScriptName, String asEventName) Global Native

; Address conversion (writes to the plugin log)
; Reads the text file asFilePath, one hexadecimal offset into the game executable per line (text
; after the number is ignored), and writes to the plugin log, per line, the relocation ID of the
; address-library entry at or above that offset, "|" and the line. Lines that hold no number, 0, a
; number above 32 bits or an offset past the database give an error line. Writes nothing while
; logging is off. True when the file was read and held a non-empty line; False otherwise.
Bool Function ConvertAddressFromFileToRelocationID(String asFilePath) Global Native

; Quests
; The game's list of running quests, in its order, None entries kept.
Quest[] Function GetAllRunningQuests() Global Native

; Menu variables
; The value of the interface variable asVariablePath (a dotted path from the movie's root, such as
; "root1.Menu_mc.text_tf.text") of the open menu asMenuName (letter case counts), as text: a string
; as it is, a Boolean as "True" or "False", integers in decimal, a Number with six decimals
; ("1.500000"). "" for another kind of value, an empty value, a closed menu or no such variable
; (each with a log line).
String Function GetAS3VariableAsString(String asMenuName, String asVariablePath) Global Native

; Loaded cells and reference filters
; Whether the game says activating akRef is a crime; False for None.
Bool Function IsCrimeToActivate(ObjectReference akRef) Global Native
; The cells loaded around the player: the player's cell (always, when the player has one) and the
; loaded cells the game keeps near the player, each once, sorted by object address.
Cell[] Function GetLoadedCells() Global Native
; Every reference of every cell GetLoadedCells gives, each once, sorted by object address.
ObjectReference[] Function GetLoadedReferences() Global Native
; Despite the name, no Sort* native orders by its property: each keeps the references of akRefs that
; pass its test, skips None entries, and returns them sorted by object address with repeats
; removed. Here: abNotDeleted False keeps the references whose deleted flag (form flag 0x20) is set,
; True those whose flag is clear. Empty for an empty array.
ObjectReference[] Function SortReferencesByDeleted(ObjectReference[] akRefs, Bool abNotDeleted) Global Native
; Keeps the references whose name (as GetReferenceName gives it) contains asName, or with abExact
; equals it, letter case ignored; abInvert keeps the others instead. A reference with an empty name
; is never kept. Sorted by object address, repeats removed; empty for an empty asName or array.
ObjectReference[] Function SortReferencesByName(ObjectReference[] akRefs, String asName, Bool abExact, Bool abInvert) Global Native
; Keeps the references that have at least one of akKeywords, or with abMatchAll all of them (a None
; in akKeywords then keeps nothing; a keyword listed twice counts twice). Sorted by object address,
; repeats removed; empty for an empty akKeywords or array.
ObjectReference[] Function SortReferencesByKeywords(ObjectReference[] akRefs, Keyword[] akKeywords, Bool abMatchAll) Global Native
; Keeps the references for which at least one of akConditions holds, or with abMatchAll every one
; (a None entry then keeps nothing). Each reference is tested as the subject, with the target at the
; same index of akTargets, or with no target when akTargets is empty. Sorted by object address,
; repeats removed; empty when akConditions or akRefs is empty, or akTargets is neither empty nor as
; long as akRefs.
ObjectReference[] Function SortReferencesByConditions(ObjectReference[] akRefs, ObjectReference[] akTargets, \
                                                      ConditionForm[] akConditions, Bool abMatchAll) Global Native
; Keeps the references whose distance from the player is at least afDistance, or with abWithin at
; most afDistance; a reference at distance 0 or less (the player itself) is never kept. Sorted by
; object address, repeats removed; empty for a negative afDistance or an empty array.
ObjectReference[] Function SortReferencesByDistance(ObjectReference[] akRefs, Float afDistance, Bool abWithin) Global Native

; Facial morphs and expressions
; The morph natives address an actor's 101 facial-morph weights by name, letter case ignored, exact
; otherwise (no trimming): the names are those ReadFacialExpressionDataMorphNames gives, from
; "browLowererL" to "LookLeft"; slot 41 ("lifTightenerR") has no name and is never read or written
; here. Weights must lie from 0.0 to 1.0. The game is not told to refresh the face.
; SetMorphValue: writes afWeight into the morph asMorphName of akActor. True once written; False for
; None, an unknown name, a weight outside 0.0 to 1.0, or an actor without face data.
Bool Function SetMorphValue(Actor akActor, String asMorphName, Float afWeight) Global Native
; The weight of the morph asMorphName of akActor; -1.0 for None, an unknown name or no face data
; (which a stored -1.0 cannot be told from).
Float Function GetMorphValue(Actor akActor, String asMorphName) Global Native
; Appends all 101 morph weights of akActor, with their names (slot 41 "lifTightenerR" included),
; to the file "MorphMap_" + its 8-digit form ID + "_" + the time + ".txt" in the game's working
; directory. True once written; False for None, an actor without face data, or a file that cannot
; be opened (with a log line).
Bool Function ExportMorphMap(Actor akActor) Global Native
; Writes afWeights[i] into the morph asMorphNames[i] of akActor, each pair as SetMorphValue does;
; a failed pair is skipped and the others are still written. True when every pair was written;
; False for None, an empty array or arrays of different lengths (nothing written then).
Bool Function SetMorphValues(Actor akActor, String[] asMorphNames, Float[] afWeights) Global Native
; Copies the 100 named morph weights of akSource to akDestination. True once copied; False for None
; or an actor without face data.
Bool Function CopyFacialExpression(Actor akSource, Actor akDestination) Global Native
; The keyword of the game's keyword list whose editor ID equals, letter case ignored, the
; face-animation archetype name in akActor's face data; None when there is no such keyword, no name,
; no face data, and for None.
Keyword Function GetAnimFaceArchetype(Actor akActor) Global Native
; Copies the 100 named morph weights of the facial-expression data form akExpression (form type
; 0xD7) to akActor. True once copied; False for None, a form of another type, or an actor without
; face data.
Bool Function ApplyFacialExpression(Actor akActor, Form akExpression) Global Native
; Sets the 100 named morph weights of akActor to 0.0. True once done; False for None or no face
; data.
Bool Function ResetFacialExpression(Actor akActor) Global Native
; The 100 morph weights of the facial-expression data form akExpression (form type 0xD7), in the
; order of ReadFacialExpressionDataMorphNames; empty for None or a form of another type.
Float[] Function ReadFacialExpressionDataMorphValues(Form akExpression) Global Native
; The 100 morph names, "browLowererL" to "LookLeft" (slot 41 left out), in the order of
; GetMorphValues and ReadFacialExpressionDataMorphValues; the same for every facial-expression data
; form (form type 0xD7). Empty for None or a form of another type.
String[] Function ReadFacialExpressionDataMorphNames(Form akExpression) Global Native
; Copies the 100 named morph weights of akActor into the facial-expression data form akExpression
; (form type 0xD7), in memory only. True once copied; False for None, a form of another type, or an
; actor without face data.
Bool Function StoreFacialExpression(Actor akActor, Form akExpression) Global Native
; Writes afWeight (0.0 to 1.0) into the morph asMorphName of the facial-expression data form
; akExpression (form type 0xD7), in memory only. True once written; False for None, a form of
; another type, an unknown name or a weight outside the range.
Bool Function WriteMorphValue(Form akExpression, String asMorphName, Float afWeight) Global Native
; The weight of the morph asMorphName of the facial-expression data form akExpression (form type
; 0xD7); -1.0 for None, a form of another type or an unknown name.
Float Function ReadMorphValue(Form akExpression, String asMorphName) Global Native
; The 100 named morph weights of akActor, in the order of ReadFacialExpressionDataMorphNames; empty
; for None or no face data.
Float[] Function GetMorphValues(Actor akActor) Global Native

; High actors and game time
; The actors of the game's sorted high-process list, in its order, without the player and without
; references that are no actors. Empty when the game has no such list.
Actor[] Function GetSortedHighActors() Global Native
; Asks the game to set the global time multiplier to afMultiplier; afGameArgument is passed to the
; game unchanged as the call's second value. True once asked, whatever the game did; False, with
; nothing changed, when either value is below 0.0 or not a finite number.
Bool Function SetGlobalTimeMultiplier(Float afMultiplier, Float afGameArgument) Global Native
; The game's global time multiplier.
Float Function GetGlobalTimeMultiplier() Global Native
; The game's target of the global time multiplier.
Float Function GetGlobalTimeMultiplierTarget() Global Native

; Menu sounds and keywords of forms
; Plays the interface sound asSoundName through the game; nothing for "". Also a game function's
; name: call it as VelmirantePapyrusExtender.PlayMenuSound(...).
Function PlayMenuSound(String asSoundName) Global Native
; Adds akKeyword to akForm's own keywords. True once added; False for None, a form that has the
; keyword already, or a form without keywords.
Bool Function AddKeywordToForm(Form akForm, Keyword akKeyword) Global Native
; Removes the first occurrence of akKeyword from akForm's own keywords. True once removed; False
; for None, a form without keywords, or one that lacks it.
Bool Function RemoveKeywordFromForm(Form akForm, Keyword akKeyword) Global Native

; Models and vehicles
; Shows (abVisible True) or hides akRef's model through the game. True once asked; False for None
; or when akRef has no model object.
Bool Function SetModelVisible(ObjectReference akRef, Bool abVisible) Global Native
; True exactly when the game's in-vehicle condition gives 1.0 for akActor; False for None.
Bool Function IsInVehicle(Actor akActor) Global Native

; Logging
; Switches the plugin's ordinary log lines on or off (the trace lines of bDebugLogging stay as the
; plugin INI set them); a log line marks each change.
Function EnableLogging(Bool abOn) Global Native

; Animation graphs
; True when akRef's 3D is loaded and it has an animation graph manager; False for None.
Bool Function HasAnimGraphManager(ObjectReference akRef) Global Native

; Source plugin
; The name of the plugin file akForm comes from; "" for None or when the game finds none.
String Function LookupSourcePlugin(Form akForm) Global Native

; Leveled characters
; The game's leveled-character modifier of akActor; 4 for None, -1 for an actor without extra data.
Int Function GetLeveledCharacterModifier(Actor akActor) Global Native

; Keys
; The input natives use the plugin's key codes: the keyboard's virtual-key codes 0 to 255, mouse
; buttons 256 to 265 and the wheel 0x800, 0x900, 0xA00, gamepad buttons 266 to 282.
; IsKeyDown: True while the key aiKeyCode is held; for codes 1 to 254, also when the operating
; system says the key is down. False for 0 and negative codes.
Bool Function IsKeyDown(Int aiKeyCode) Global Native

; Versions
; The script loader's version as the number of its digits: 0.2.15.0 gives 2150; -1 when it does not
; fit.
Int Function GetSFSEVersionAsInt() Global Native
; The script loader's version, as "0.2.15.0".
String Function GetSFSEVersionAsString() Global Native
; The game's version as the number of its digits: 1.14.70.0 gives 114700; -1 when it does not fit.
Int Function GetStarfieldVersionAsInt() Global Native
; The game's version, as "1.14.70.0".
String Function GetStarfieldVersionAsString() Global Native

; Pack-ins, persistence, hostility and inventories
; The pack-in akRef was placed from; None when it has none, and for None.
PackIn Function GetSourcePackIn(ObjectReference akRef) Global Native
; The grouped pack-in akRef belongs to; None when it has none, and for None.
PackIn Function GetGroupedPackIn(ObjectReference akRef) Global Native
; Makes the game force akRef persistent (abPersistent True) or withdraw that (False), through the
; game's own force-persistence function. Whether akRef counts as persistent now is decided only by
; whether it is its own persistence promoter, not by its persistent flag. abPatchGameFunction: the
; game function runs with 5 bytes of its code replaced by NOPs for this one call, then restored.
; Returns True once the game call is made (the outcome is not checked); False for None, or when
; akRef already is in the asked state (nothing is called then). Writes no log line, whatever the
; logging settings.
Bool Function ForcePersistent(ObjectReference akRef, Bool abPersistent, Bool abPatchGameFunction) Global Native
; True when a high-process actor hostile to akActor is within afRadius of it (a distance equal to
; afRadius counts); None stands for the player. False for a radius of 0 or less.
Bool Function AreHostileActorsNearCustom(Actor akActor, Float afRadius) Global Native
; Whether the game says references of akRef's base object's form type can be carried; False for
; None or no base object.
Bool Function IsCarryable(ObjectReference akRef) Global Native
; Asks the game to reset akRef's inventory; abGameArgument1 and abGameArgument2 are passed to the
; game unchanged. True once asked; False for None or a reference the game holds no data for.
Bool Function ResetInventory(ObjectReference akRef, Bool abGameArgument1, Bool abGameArgument2) Global Native

; Loose mods
; The loose-mod item the game gives for akMod; None when it gives none, and for None.
MiscObject Function GetLooseMod(ObjectMod akMod) Global Native

; Crowds, sneaking, vehicles, aliases and harvesting
; True while akActor's state flags say it is a crowd actor; False for None.
Bool Function IsCrowdActor(Actor akActor) Global Native
; Sets (True) or clears (False) akActor's force-sneak flag, leaving its other flags. True once set;
; False for None.
Bool Function SetForceSneak(Actor akActor, Bool abForceSneak) Global Native
; The state value (0 to 255) of the player camera's current state, as the game keeps it; 0 while the
; camera has no state.
Int Function GetVehicleCameraState() Global Native
; True when the game says akRef belongs to a ship and that ship is the player's home ship; False for
; None.
Bool Function IsOnPlayerHomeSpaceship(ObjectReference akRef) Global Native
; True when akRef fills at least one alias; False for None.
Bool Function IsAliasedRef(ObjectReference akRef) Global Native
; True when akRef's base object is of form type 0x2E and akRef carries the harvested flag (form
; flag 0x2000); False for None.
Bool Function IsHarvested(ObjectReference akRef) Global Native

; Created forms
; True when akForm was created at run time (its form ID starts with 0xFF); False for None. Also a
; game function's name: call it as VelmirantePapyrusExtender.IsCreated(...).
Bool Function IsCreated(Form akForm) Global Native

; Home ship and promoted persistence
; The reference that the pilot-seat alias (ID 3) of the player-ship quest 0x174A2 holds; None when it
; holds nothing or the quest has no such alias.
ObjectReference Function GetPlayerHomeSpaceshipPilotSeatRef() Global Native
; asHexFormID: as for IsPersistent. True when that reference is persistent and has persistence
; promoters; False otherwise and when the text names no reference.
Bool Function IsPromotedPersistent(String asHexFormID) Global Native

; Default objects and interface language
; The form that the default-object form akDefaultObject (form type 0x79) points at; None when it
; points at none, for None and for a form of another type.
Form Function GetDefaultObjectForm(Form akDefaultObject) Global Native
; Points the default-object form akDefaultObject (form type 0x79) at akForm (None clears it). True
; once set; False for None and for a form of another type.
Bool Function SetDefaultObjectForm(Form akDefaultObject, Form akForm) Global Native
; The game's index of the interface language that the INI setting "sLanguage:General" names; -1
; when that setting is missing or empty (with a log line).
Int Function GetInterfaceLanguageIndex() Global Native

; Cells, time, aliases and placement
; The persistent cell the game records on akRef; None when it has none, and for None.
Cell Function GetPersistentCell(ObjectReference akRef) Global Native
; The length of the current planet's local day in universal-time hours, as [hours, minutes] (25.5
; hours gives [25, 30]; minutes are rounded and not carried, so 23.995 gives [23, 60]). Empty when
; no planet is known.
Int[] Function GetUTHourPerLocalDay() Global Native
; The length of one local hour (the local day / 24) as [hours, minutes], as for
; GetUTHourPerLocalDay; unless abIgnoreLimit, no more than the game's local-hour limit. Empty when
; no planet is known.
Int[] Function GetUTHourPerLocalHour(Bool abIgnoreLimit) Global Native
; Seven numbers: year (the game's year + 2000), month, day, the hours and minutes of the game's time
; of day, the hours and minutes of the calendar's hour, each -1 when the game does not have it.
Int[] Function GetGameDate() Global Native
; The actor akAlias holds; None when it holds nothing or a reference that is no actor, and for None.
; Also a game function's name: call it as VelmirantePapyrusExtender.GetActorReference(...).
Actor Function GetActorReference(ReferenceAlias akAlias) Global Native
; Places aiCount new references of akForm at the position (afPosX, afPosY, afPosZ) with the
; rotation (afAngleX, afAngleY, afAngleZ) in degrees, in the player's worldspace, or in the player's
; cell when the player is in no worldspace. akIgnoredCell and akIgnoredWorldSpace are not read:
; the player alone decides where the references go. abForcePersist: each new reference is forced
; persistent (as ForcePersistent with the code patch). abRequestByte8E: True sets byte 0x8E of the
; game's new-reference request to 1, a value of the game's own. abDeleteWhenAble: each new reference is
; then marked temporary (an error line when the mark does not hold; it is returned all the same).
; Returns the new references in creation order; fewer than aiCount when a creation fails (the first
; failure ends the placing); empty for None, a count below 1, or a player in no cell.
ObjectReference[] Function CreateReferencesAtCoordinates(Form akForm, Int aiCount, \
                                                         Float afPosX, Float afPosY, Float afPosZ, \
                                                         Float afAngleX, Float afAngleY, Float afAngleZ, \
                                                         Cell akIgnoredCell, WorldSpace akIgnoredWorldSpace, \
                                                         Bool abForcePersist, Bool abRequestByte8E, \
                                                         Bool abDeleteWhenAble) Global Native

; Distant LOD
; Switches the game's distant LOD on (abEnable True) or off. True when the switch changed; False
; when it already was so.
Bool Function EnableDistantLOD(Bool abEnable) Global Native

; Reference bounds and aliases
; Three floats the game computes for akRef, in the order of its three bound functions; empty (not
; zeros) for None.
Float[] Function GetReferenceBounds(ObjectReference akRef) Global Native
; The aliases that hold akRef, each once, in the game's order (not sorted). Empty for None.
Alias[] Function GetAliases(ObjectReference akRef) Global Native
; The name of akAlias; "" for None.
String Function GetAliasName(Alias akAlias) Global Native
; The alias ID of akAlias; -1 for None and for an ID above 2147483647.
Int Function GetAliasIndex(Alias akAlias) Global Native

; Menu variables and debug dumps
; Sets the interface variable asVariablePath of the open menu asMenuName from asValue, keeping the
; variable's kind: a string takes asValue as it is; an Int32, UInt32 or Number variable takes the
; number in asValue, blanks removed ("-", digits and "." only, as the kind allows; "12-3" writes 12).
; Booleans, wide strings, objects, arrays and an empty string variable cannot be changed. True once
; written; False otherwise (with a log line).
Bool Function SetAS3Variable(String asMenuName, String asVariablePath, String asValue) Global Native
; The number of forms in the game's map of all forms, as decimal text; "" before the game has built
; the map.
String Function GetAllFormsMapSize() Global Native
; Appends one line per form of the game's map of all forms (number, address, type, form ID) to the
; file "AllFormsMap_" + the time + ".txt" in the game's working directory. Says nothing to the script
; of a failure (the log has a line when the file cannot be opened).
Function PrintAllFormsMapToFile() Global Native
; Writes the game's key tables of the keyboard, mouse and gamepad and every key mapping of its 75
; control-map contexts to the plugin log (no file, nothing while logging is off); abLogAddresses
; adds the addresses of the game objects.
Function DumpControlMapInfo(Bool abLogAddresses) Global Native

; Controls and key names
; True while a held key carries the control name asControlName (letter case ignored), the name the
; game attached to the key's input event; False for "".
Bool Function IsControlDown(String asControlName) Global Native
; How long the key aiKeyCode has been held, in seconds, as of its last input event (not a live
; clock); -1.0 when it is not held.
Float Function GetHoldTimeByKeyCode(Int aiKeyCode) Global Native
; The held time of the first held key carrying the control name asControlName (letter case
; ignored), as GetHoldTimeByKeyCode gives it; -1.0 when none is held, and for "".
Float Function GetHoldTimeByControlName(String asControlName) Global Native
; The name of the control that the game's control map gives the key aiKeyCode in input context
; aiContext (negative: any context); "" when none, and for a context the map does not have.
String Function GetControlNameByKeyCode(Int aiKeyCode, Int aiContext) Global Native
; The name of the key aiKeyCode ("W", "Left Button", "A"); "" when the key has no name, and for -1.
String Function GetKeyNameByKeyCode(Int aiKeyCode) Global Native

; Strings and menus
; The text natives count in bytes. FindStr, SplitStr and ReplaceStr lower-case their texts and so
; give lower-case results; GetCharAt, SubStr, EraseStr and MergeStr keep the letter case.
; GetCharAt: the one character at aiPosition (from 0) of asText; "" for a negative position, an
; empty text or a position past its end.
String Function GetCharAt(String asText, Int aiPosition) Global Native
; aiLength characters of asText from aiPosition (fewer when the text ends first); when aiLength is
; not below the text's length, the whole text, whatever aiPosition. "" for a negative position or
; length, an empty text or a position past its end.
String Function SubStr(String asText, Int aiPosition, Int aiLength) Global Native
; asText with aiCount characters erased from aiPosition (fewer when the text ends first); a count
; not below the text's length is first cut to its length - 1, so EraseStr("abc", 0, 3) gives "c".
; "" for a negative position or count, an empty text or a position past its end.
String Function EraseStr(String asText, Int aiPosition, Int aiCount) Global Native
; The position of the first occurrence of asSought in asText, letter case ignored; -1 when there is
; none or either text is empty.
Int Function FindStr(String asText, String asSought) Global Native
; The texts of asTexts joined in order, with no separator; "" for an empty array.
String Function MergeStr(String[] asTexts) Global Native
; The pieces of asText between occurrences of asDelimiter, lower-cased: "A,B,,C," split at ","
; gives "a", "b", "", "c", "". A text without the delimiter gives one piece. Empty for an empty
; text or delimiter.
String[] Function SplitStr(String asText, String asDelimiter) Global Native
; asText with every occurrence of asSought replaced by asReplacement, lower-cased (all three texts
; are lower-cased first). An empty asReplacement erases only the first occurrence. An empty asSought
; gives asText unchanged, not lower-cased; "" for an empty text.
String Function ReplaceStr(String asText, String asSought, String asReplacement) Global Native
; Writes the flag bits of the open menu asMenuName to the plugin log, one line per bit from 0 to 35
; (32 to 35 always read 0); an error line for "" or a closed menu.
Function DumpMenuFlags(String asMenuName) Global Native
; Asks the game to open the menu asMenuName; the game opens it later. True once asked; False for "",
; for a menu that is open already, and for a name outside the plugin's 64 (letter case counts):
; ArmorCraftingMenu, BSMissionMenu, BarterMenu, BookMenu, BoundaryMenu, ChargenMenu, Console,
; ConsoleNativeUIMenu, ContainerMenu, CreditsMenu, CursorMenu, DataMenu, DataSlateButtons,
; DataSlateMenu, DialogueMenu, DocAcceptMenu, DrugsCraftingMenu, EndGameCreditsMenu, FaderMenu,
; FanfareMenu, FavoritesMenu, FoodCraftingMenu, GalaxyStarMapMenu, GenesisTerminalMenu, HUDMenu,
; HUDMessagesMenu, IndustrialCraftingMenu, InventoryMenu, LoadingMenu, MainMenu, MarketplaceMenu,
; MessageBoxMenu, MissionBoard, MonocleMenu, PauseMenu, PhotoGalleryMenu, PhotoModeMenu,
; PickpocketMenu, PlayBinkMenu, PowersMenu, ResearchMenu, ScopeMenu, SecurityMenu,
; ShipCrewAssignMenu, ShipCrewMenu, ShipRefuelMenu, SitWaitMenu, SkillsMenu, SleepWaitMenu,
; SpaceshipEditorMenu, SpaceshipHudMenu, StatusMenu, StreamingInstallMenu, TakeoffMenu, TestMenu,
; TextInputMenu, TitleSequenceMenu, WeaponGroupAssignmentMenu, WeaponsCraftingMenu,
; WorkshopBuilderMenu, WorkshopMenu, WorkshopQuickMenu, WorkshopTargetMenu, Workshop_BlueprintMenu.
Bool Function OpenMenu(String asMenuName) Global Native
; Asks the game to close the menu asMenuName; the game closes it later. True once asked; False for
; "", for a menu that is not open, and for a name outside the 64 that OpenMenu lists.
Bool Function CloseMenu(String asMenuName) Global Native

; Persistence promotion, actor processes, space and face animation
; Promotes akRef's persistence on behalf of akPromoter through the game. True when akPromoter is
; then among akRef's promoters; False for None and when akRef has no extra data (the game is still
; called then).
Bool Function PromoteReference(ObjectReference akRef, Form akPromoter) Global Native
; Withdraws akPromoter's promotion of akRef through the game. True when akPromoter is then no longer
; among akRef's promoters, and when akRef has no extra data; False for None.
Bool Function DemoteReference(ObjectReference akRef, Form akPromoter) Global Native
; True when akPromoter is among the persistence promoters of akRef; False for None and when akRef
; has no extra data.
Bool Function IsPersistencePromotedBy(ObjectReference akRef, Form akPromoter) Global Native
; The game's answer whether akActor is pathing; False for None.
Bool Function IsPathing(Actor akActor) Global Native
; Asks the game to calculate the template of the leveled actor akActor, and to update its 3D when
; the game says it did. The game's answer; False for None.
Bool Function CalculateTemplateForLeveledActor(Actor akActor) Global Native
; Asks the game to change akActor's process level to aiProcessLevel, passed to the game unchanged.
; The game's answer; False for None.
Bool Function ChangeActorProcessLevel(Actor akActor, Int aiProcessLevel) Global Native
; Asks the game to update akRef's 3D. True once asked; False for None.
Bool Function UpdateReference3D(ObjectReference akRef) Global Native
; The distance the game gives between akRef and akPlanet; abGameArgument is passed to the game
; unchanged. 0.0 when the game gives none; -1.0 for None.
Float Function GetDistanceFromCelestialBody(ObjectReference akRef, Planet akPlanet, Bool abGameArgument) Global Native
; The distance in light years the game gives between akRef and akOther; -1.0 for None.
Float Function GetDistanceGalacticLightYears(ObjectReference akRef, ObjectReference akOther) Global Native
; The answer of the game's leveled-template test of akActor's NPC with aiTemplateUseFlag, passed to
; the game unchanged. False for None and when the base is no NPC.
Bool Function GetUsesLeveledTemplate(Actor akActor, Int aiTemplateUseFlag) Global Native
; Makes akActor's eyes track akTarget; abReset switches akActor's eye tracking off and on first.
; With the player as akTarget in first person (or the game's camera state 17) the eyes aim at the
; player's eye node. True once the game is asked; False for None, akTarget equal to akActor (but the
; player), an actor without eye-tracking data or face controller, or a target without a node.
Bool Function SetEyeTarget(Actor akActor, Actor akTarget, Bool abReset) Global Native
; Asks the game to clear akActor's eye tracking. True once asked; False for None or an actor without
; a face controller.
Bool Function ClearEyeTracking(Actor akActor) Global Native
; Switches akActor's eye tracking on (True) or off through the game. True once switched; False for
; None or an actor without a face controller.
Bool Function SetEyeTrackingActive(Actor akActor, Bool abActive) Global Native
; The reference akActor's head tracks; None for None, for an actor outside the high-process list,
; and when it tracks nothing.
ObjectReference Function GetHeadTrackTarget(Actor akActor) Global Native
; akActor's speaking animation archetype keyword; None when it has none or its editor ID is empty,
; and for None.
Keyword Function GetSpeakingAnimArchetype(Actor akActor) Global Native
; The first keyword of akActor's base object whose editor ID contains "animface", letter case
; ignored; None when there is none, and for None.
Keyword Function GetAnimFaceArchetypeEditorDefined(Actor akActor) Global Native
; Sets akActor's face animation archetype to akArchetype, whose editor ID must contain "AnimFace"
; (letter case counts; otherwise False without a game call). The game's answer; False for None.
Bool Function SetFaceAnimArchetype(Actor akActor, Keyword akArchetype) Global Native

; Editor IDs and descriptions
; Every form whose editor ID equals asEditorID, letter case ignored, each once, sorted by object
; address: abUseAllFormsMap searches the game's map of all forms, otherwise the forms of types 4 to
; 217 (types 0 to 3 are not searched). Empty for "".
Form[] Function GetFormsByEditorID(String asEditorID, Bool abUseAllFormsMap) Global Native
; akForm's description text as the game writes it, at most 255 characters; "" for None or none.
String Function GetFormDescription(Form akForm) Global Native
; akForm's editor ID; "" for None or none. Also a game function's name: call it as
; VelmirantePapyrusExtender.GetFormEditorID(...).
String Function GetFormEditorID(Form akForm) Global Native

; Emotions
; The 0-based index of akKeyword in the game's form list 0x61E37; -1 when it is not listed, and for
; None.
Int Function GetDontLoopEmotionsIndex(Keyword akKeyword) Global Native

; Workshops
; The game's workshop-item keyword; None when the game has none.
Keyword Function GetWorkshopItemKeyword() Global Native
; The game's workshop keyword; None when the game has none.
Keyword Function GetWorkshopKeyword() Global Native
; True when the reference linked to akRef through the workshop-item keyword has the workshop
; keyword; False for None, without such a link, or without the game's two keywords.
Bool Function IsWorkshopItem(ObjectReference akRef) Global Native

; Dialogue, movement and inventory entries (aiIndex: the entry, aiStack: the stack in it)
; The topic infos of akTopic, in its order, None entries kept; empty for None.
TopicInfo[] Function GetAllTopicInfos(Topic akTopic) Global Native
; The number of topic infos of akTopic; -1 for None.
Int Function GetNumTopicInfos(Topic akTopic) Global Native
; Every topic of the game whose owner quest is akQuest (same form ID), in the game's order; empty for
; None.
Topic[] Function GetAllTopicsByOwnerQuest(Quest akQuest) Global Native
; The topic info with a response whose text equals, letter case included, what akActor said last:
; the first found over all topics. None when the actor has said nothing, nothing matches, and for
; None. Walks every topic on each call.
TopicInfo Function GetLastSaidTopicInfo(Actor akActor) Global Native
; The text of the response of akInfo at the 0-based aiIndex; with abLastResponse, of its last
; response (aiIndex is then ignored). "" for None, a negative aiIndex, an index past the end, or an
; info without responses.
String Function GetNthResponseText(TopicInfo akInfo, Int aiIndex, Bool abLastResponse) Global Native
; The face-animation archetype keyword of the response chosen as for GetNthResponseText; None in
; the same cases and when the response has none.
Keyword Function GetNthResponseAnimFaceArchetype(TopicInfo akInfo, Int aiIndex, Bool abLastResponse) Global Native
; The face-animation archetype keyword of the last response of the info GetLastSaidTopicInfo finds
; for akActor; None when it finds none.
Keyword Function GetLastSaidTopicInfoAnimArchetypeKeyword(Actor akActor) Global Native
; Whether the game reports akCell as loaded; False for None.
Bool Function GetCellLoaded(Cell akCell) Global Native
; The game's answer whether akRef has the vehicle keyword; False for None.
Bool Function HasVehicleKeyword(ObjectReference akRef) Global Native
; The game's answer whether akRef has the vehicle-seat keyword; False for None.
Bool Function HasVehicleSeatKeyword(ObjectReference akRef) Global Native
; The game's answer whether akActor is floating; False for None.
Bool Function IsFloating(Actor akActor) Global Native
; The hand scanner's scan distance while it is open ("MonocleMenu"); -1.0 while it is closed.
Float Function GetHandscannerScanDistance() Global Native
; Asks the game to stop akActor's movement. True once asked; False for None.
Bool Function StopMovement(Actor akActor) Global Native
; The value the game's movement-state condition gives for akActor; -1.0 for None.
Float Function GetMovementState(Actor akActor) Global Native
; Asks the game to make akActor's pathing fail. True once asked; False for None.
Bool Function ForcePathFailure(Actor akActor) Global Native
; The six object bounds of akForm (a bound object) as floats, in the game's field order; empty (not
; zeros) for None and for a form that has none.
Float[] Function GetObjectBounds(Form akForm) Global Native
; The references of the game's crowd list, in its order, as stored: repeats kept, and the player or a
; reference that is no actor kept when the list holds them (one of another kind arrives as None).
; Empty when the game has no crowd list.
Actor[] Function GetCrowdActors() Global Native
; abDisable True sets akActor's no-collision flag (the one HasNoCollision reads) through the game,
; False clears it; for the player the value goes to the game's own collision byte instead. True once
; done; False for None.
Bool Function DisableCollision(Actor akActor, Bool abDisable) Global Native
; The display name of stack aiStack of inventory entry aiIndex of akRef; when it has none, the base
; object's full name with abUseBaseName, else "". "" for None or a bad index.
String Function GetDisplayNameOfItem(ObjectReference akRef, Int aiIndex, Int aiStack, Bool abUseBaseName) Global Native
; The display names of every stack of inventory entry aiIndex of akRef, in order, as
; GetDisplayNameOfItem gives them; empty names are left out. Empty for None or a bad index.
String[] Function GetDisplayNameOfAllItemsInStack(ObjectReference akRef, Int aiIndex, Bool abUseBaseName) Global Native
; The keywords of stack aiStack of inventory entry aiIndex of akRef: those of the item's instance
; and of its base object, each once, sorted by object address. Empty for None or a bad index.
Keyword[] Function GetKeywordsOfItem(ObjectReference akRef, Int aiIndex, Int aiStack) Global Native
; The armor addons of the armor (form type 0x22) of inventory entry aiIndex of akRef, as the armor
; stores them (order, repeats and None entries kept). Empty for None, a bad index or another form
; type.
ArmorAddon[] Function GetArmorAddonsOfArmorItem(ObjectReference akRef, Int aiIndex) Global Native
; Asks the game to equip the item of inventory entry aiIndex of akActor. abGameFlag5ForPlayer goes
; to the game's equip call as its fifth flag when akActor is the player (other actors get True);
; abGameFlag3Inverted goes inverted as its third flag; both passed on with no meaning of their own.
; True once asked, whatever the game did; False for None or a bad index.
Bool Function EquipNthItem(Actor akActor, Int aiIndex, Bool abGameFlag5ForPlayer, Bool abGameFlag3Inverted) Global Native
; Asks the game to unequip the item of inventory entry aiIndex of akActor. abGameFlag2 goes to the
; game's unequip call as its second flag, abGameFlag3Inverted inverted as its third; both passed on
; with no meaning of their own. True once asked, whatever the game did; False for None or a bad
; index.
Bool Function UnequipNthItem(Actor akActor, Int aiIndex, Bool abGameFlag2, Bool abGameFlag3Inverted) Global Native
; True when the inventory entry aiIndex of akActor is equipped; False for None or a bad index.
Bool Function IsNthItemEquipped(Actor akActor, Int aiIndex) Global Native
; True when the equip state of the inventory entry aiIndex of akActor is locked; False for None or a
; bad index.
Bool Function IsNthItemEquipStateLocked(Actor akActor, Int aiIndex) Global Native
; The number of stacks of the inventory entry aiIndex of akRef: it counts stacks, not items. -1 for
; None or an index outside the inventory (negative included).
Int Function GetItemStackCount(ObjectReference akRef, Int aiIndex) Global Native
; The number of entries of akRef's inventory (the entries the *NthItem natives index from 0); -1 for
; None or no inventory.
Int Function GetInventoryItemCount(ObjectReference akRef) Global Native
; Appends a text dump of akRef's inventory (owner, time, every entry and stack) to the file
; asFolder + asFileName: the two are joined as they are, with no separator put between them, and
; | " * / < > ? \ in asFileName become ";". With both empty the file is "Inventory_" and akRef's
; 8-digit form ID, in the game's working directory. True once written; False for None, an empty
; inventory, or a file that cannot be opened (with a log line).
Bool Function PrintInventoryToFile(ObjectReference akRef, String asFolder, String asFileName) Global Native
; Asks the game to remove aiCount items of inventory entry aiIndex of akRef, to akDestination (None:
; to no container). aiReason is passed to the game unchanged. True once asked, whatever the game
; did; False for None, a bad index, a count of 0 or less, or a reference without a handle.
Bool Function RemoveNthItem(ObjectReference akRef, Int aiIndex, Int aiCount, Int aiReason, ObjectReference akDestination) Global Native
; Asks the game to drop aiCount items of inventory entry aiIndex of akRef. The reference the game
; reports for the dropped items; None when it reports none, for None, a bad index or a count of 0 or
; less.
ObjectReference Function DropNthItem(ObjectReference akRef, Int aiIndex, Int aiCount) Global Native

; HUD notifications
; abSuppress True turns the game's HUD notifications off by replacing five instructions of the
; game's code with NOPs; False writes back the bytes that were there at the first call. The patch
; lasts until it is undone. True when every site holds what was asked; False when a write fails.
Bool Function SuppressHUDNotifications(Bool abSuppress) Global Native

; Collision, physics, 3D updates, biomes, links, map markers and inventory items
; True while akActor's state flags say its collision is off; False for None.
Bool Function HasNoCollision(Actor akActor) Global Native
; Asks the game to initialise akRef's physics; abGameArgument is passed to the game unchanged. True
; once asked; False for None.
Bool Function InitHavok(ObjectReference akRef, Bool abGameArgument) Global Native
; Sets 3D-update flag aiFlag (its low 16 bits, passed to the game unchanged) on akActor's AI
; process. True once set; False for None, a negative aiFlag, or an actor without an AI process.
Bool Function Set3DUpdateFlag(Actor akActor, Int aiFlag) Global Native
; The game's answer whether 3D-update flag aiFlag (its low 16 bits, passed to the game unchanged;
; -1 asks for 0xFFFF) is set on akActor's AI process; False for None or no AI process.
Bool Function Get3DUpdateFlag(Actor akActor, Int aiFlag) Global Native
; The 3D-update flags of akActor's AI process, 0 to 65535; -1 for None or no AI process.
Int Function Get3DUpdateFlags(Actor akActor) Global Native
; Asks the game to copy the extra data of akSource to akDestination. True once asked; False when
; either is None or has no extra data, and when both are the same reference.
Bool Function CopyReferenceExtraData(ObjectReference akSource, ObjectReference akDestination) Global Native
; The biome the game reports at akRef; None when it reports none, and for None.
Biome Function GetCurrentBiome(ObjectReference akRef) Global Native
; The references linked to akRef (its linked children), each once, in ascending handle order (not
; sorted by address); with a keyword, only those whose first link carries akKeyword. Children that
; no longer exist are left out. Empty for None.
ObjectReference[] Function GetAllRefsLinkedToMe(ObjectReference akRef, Keyword akKeyword) Global Native
; True when akMarker is a map marker whose marker flags have bit 0x10 (visible on the star map);
; False for None and for a reference that is no map marker.
Bool Function IsMapMarkerVisibleOnStarMap(ObjectReference akMarker) Global Native
; The name the game gives the map marker akMarker; "" for None or no name.
String Function GetMapMarkerName(ObjectReference akMarker) Global Native
; The game's answer whether stack aiStack of inventory entry aiIndex of akRef is a quest item; False
; for None or a bad index.
Bool Function IsNthItemQuestItem(ObjectReference akRef, Int aiIndex, Int aiStack) Global Native
; True when any stack of akRef's inventory is a quest item; False for None or an empty inventory.
Bool Function DoesInventoryContainQuestItem(ObjectReference akRef) Global Native
; The reference of the item of stack aiStack of inventory entry aiIndex of akRef, when the item has
; one; None otherwise and for a bad index.
ObjectReference Function GetNthItemReference(ObjectReference akRef, Int aiIndex, Int aiStack) Global Native
; The workshop name of akRef; "" for None and for a reference that is no workshop or has no name.
String Function GetWorkshopName(ObjectReference akRef) Global Native
