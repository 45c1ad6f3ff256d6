#include "Verbs.h"

#include "ActionText.h"
#include "ActorVerbs.h"
#include "FaceVerbs.h"
#include "FormVerbs.h"
#include "GameVerbs.h"
#include "InputVerbs.h"
#include "InterfaceVerbs.h"
#include "InventoryVerbs.h"
#include "MagicVerbs.h"
#include "PersistenceVerbs.h"
#include "QuestVerbs.h"
#include "ReferenceVerbs.h"
#include "ScriptVerbs.h"
#include "SettingsVerbs.h"
#include "SpaceTimeVerbs.h"

namespace host {
namespace {

using namespace GameVerbs;
using namespace InputVerbs;
using namespace ScriptVerbs;

constexpr auto kBefore = When::kBeforeGame;
constexpr auto kAnytime = When::kAnytime;
constexpr auto kInGame = When::kInGame;

// clang-format off
constexpr Verb kVerbs[] = {
    {"inject", "FAULT", kBefore, nullptr, Inject,
     "make the game or loader fail before it starts (the first load or start step); faults below"},
    {"ini", "TEXT", kBefore, nullptr, Ini,
     "the plugin INI's content (\"\\n\" starts a new line), before the game starts"},
    {"no-ini", "", kBefore, nullptr, NoIni,
     "no plugin INI, before the game starts"},
    {"load", "", kAnytime, nullptr, Load,
     "the loader reads, loads and starts the plugins, then sends post-load messages"},
    {"scripts", "", kInGame, nullptr, StartScripts,
     "the game starts its script machine"},
    {"data", "", kInGame, nullptr, LoadData,
     "the game has loaded its data (post-data-load message)"},
    {"start", "", kAnytime, nullptr, Load,
     "load, scripts and data"},
    {"call", "NATIVE [ARGS...]", kInGame, Literal<ParseCall>, Call,
     "calls a native of VelmirantePapyrusExtender with literal arguments: 12, -1, 0x1F (Int); 1.5 (Float); "
     "true, false (Bool); \"text\" (String); form:0x14 (a form by hexadecimal ID); alias:0x1A2B3/3 (the "
     "alias of that ID of the quest of that form ID); none; [1, 2] (arrays)"},
    {"queued", "", kInGame, nullptr, Queued,
     "prints and empties the static script calls natives queued"},
    {"script", "CLASS FN", kInGame, Literal<ParseScript>, Script,
     "defines the script function CLASS.FN: when a queued call of it runs, it prints the line: "
     "script | CLASS.FN(args)"},
    {"raise", "EVENT [F=V...]", kInGame, Literal<ParseRaise>, Raise,
     "the game raises the event named as scripts know it (TESActivateEvent, Workshop_ItemPlacedEvent, ...) "
     "with fields of its record set: forms as form:0x14 or none, numbers, true/false. Fields: TESEquipEvent "
     "actor, baseObject, equipped; ReferenceDetach and ReferenceSet3d reference; TESCombatEvent actor, "
     "target, state; Workshop_ItemGrabbedEvent, Workshop_ItemMovedEvent and Workshop_ItemPlacedEvent "
     "workshop, item; ActorCellChangeEvent actor, newCell, oldCell; TESActivateEvent target, activator; "
     "BGSLocationLoadedEvent location; TESCellFullyLoadedEvent cell; TESContainerChangedEvent from, to, "
     "item, count, extra; TESFormDeleteEvent formID; TESFormIDRemapEvent oldID, newID; "
     "TESObjectLoadedEvent reference, loaded"},
    {"loadgame", "", kInGame, nullptr, LoadGame,
     "the game loads a save (raises TESLoadGameEvent)"},
    {"run", "", kInGame, nullptr, RunQueued,
     "runs the queued static calls of defined script functions; others are dropped"},
    {"write", "PATH TEXT", kAnytime, nullptr, Write,
     "writes TEXT (\"\\n\" starts a new line) to PATH inside the game folder"},
    {"echo", "[TEXT]", kAnytime, nullptr, Echo,
     "prints the text"},
    {"press", "DEVICE CODE", kInGame, Literal<ParseButton>, Press,
     "a button goes down at the next input frame; DEVICE is key (CODE a virtual-key code: key 0x41), "
     "mouse (a button 0..9 or a wheel code 0x800, 0x900, 0xA00) or gamepad (a button mask: gamepad 0x1000)"},
    {"release", "DEVICE CODE", kInGame, Literal<ParseButton>, Release,
     "the button comes up at the next input frame"},
    {"frame", "", kInGame, nullptr, Frame,
     "one input frame in which no time passes; the game calls its input handler with an event for each "
     "button that went down, is held or came up"},
    {"hold", "SECONDS", kInGame, Literal<ParseSeconds>, Frame,
     "one input frame SECONDS long: the held buttons' held times grow by it"},
    {"keystate", "off|on", kInGame, ParseKeyState, KeyState,
     "the OS key state (GetKeyState) stops following the frames and reads every key up, as when the game "
     "loses focus; on: it follows them again"},
    {"menu", "ACTION ...", kInGame, Literal<InterfaceVerbs::ParseMenu>, InterfaceVerbs::Menu,
     "the game's interface:\n"
     "open NAME: the game opens a menu; GalaxyStarMapMenu is the star map, its fuel meter showing \"12\" "
     "(amount) and \"30 LY\" (range)\n"
     "close NAME: the game closes the last open menu of that name\n"
     "set NAME PATH VALUE: sets the interface variable PATH (root1.Menu_mc.text_tf.text) of the menu; "
     "VALUE: \"text\" (a text field's string), plain \"text\", wide \"text\", 12 (Int32), uint 12, "
     "1.5 (Number), true, false, undefined, null, object, array, display-object\n"
     "get NAME PATH: prints the variable: menu | NAME PATH = VALUE\n"
     "no-ui: the game's UI singleton holds null from now on\n"
     "queue: the interface carries out the open and close requests queued so far (once a frame)\n"
     "no-queue: the game's interface message queue holds null from now on"},
    {"console", "open|lines|gone", kInGame, InterfaceVerbs::ParseConsole, InterfaceVerbs::Console,
     "the game's console:\n"
     "open: the game opens its Console menu, whose movie's ClearHistory function clears the console\n"
     "lines: prints each line printed to the console: console | TEXT\n"
     "gone: the game's console log holds null from now on"},
    {"hud", "notify TEXT", kInGame, InterfaceVerbs::ParseHud, InterfaceVerbs::Hud,
     "the game raises a HUD notification: its notification code runs its five call sites, and each "
     "intact one shows the TEXT; prints: hud | \"TEXT\" shown by N of 5 sites"},
    {"sounds", "", kInGame, nullptr, InterfaceVerbs::Sounds,
     "prints each interface sound the game was asked to play: sound | NAME played at volume V"},
    {"photomode", "[ENTRIES...]", kInGame, InterfaceVerbs::ParsePhotoMode, InterfaceVerbs::PhotoMode,
     "the photo-mode actor list holds the entries in order: form:0xID (a reference or actor of the game) "
     "or none (an empty entry); photo mode runs while the menu PhotoModeMenu is open"},
    {"inventory", "ACTION IDS... [OPTIONS...]", kInGame, InventoryVerbs::ParseInventory, InventoryVerbs::Inventory,
     "builds inventories: keyword 0xID (a keyword form); item 0xID TYPE [name=TEXT] [flags=N] [keywords=0xID,...] "
     "[addons=0xID,...] (an item form of the form type, with a full name, form flags, keywords and an armor's "
     "addons, 0 for a null addon); container 0xID [name=TEXT] [guarded] and actor 0xID [name=TEXT] (a reference "
     "or actor with an empty inventory; guarded: its guarded record is set); add 0xREF 0xITEM [count=N] "
     "[name=TEXT] [equipped] [locked] [quest] [instance=0xID,...] [nolist] [ref=0xID] (appends an entry of the "
     "item, 0 for none, with its own instance data and one stack of N items: its display name, equip state, "
     "quest mark, instance keywords, no extra-data list, its own reference); show 0xREF (prints the entries: "
     "inventory | (N) [Form ID] xCOUNT in S stacks)"},
    {"setting", "game|ini|pref NAME [VALUE]", kInGame, SettingsVerbs::ParseSetting, SettingsVerbs::Setting,
     "the game's settings: with VALUE, the game setting (game), INI setting (ini) or INI preference setting "
     "(pref) NAME holds it in place of any of that name, its kind taken from the name's first letter: f 1.5, "
     "i -5, b true/false/2, u 4000000000, s \"text\"; then prints it: setting | game NAME = VALUE, or (none). "
     "A new game has only the INI setting sLanguage:General = \"en\" (the languages en, fr, it, de, es, ja, "
     "pl, ptbr, zhhans have the indexes 0 to 8)"},
    {"switch", "godmode|detection|lod on|off", kInGame, SettingsVerbs::ParseSwitch, SettingsVerbs::Switch,
     "turns the game's god mode, global AI detection or distant LOD on or off (a new game: off, on, on); "
     "prints: switch | distant LOD on|off; show only prints"},
    {"button", "DEVICE CODE held=SECONDS|no-record", kInGame, SettingsVerbs::ParseButtonTable,
     SettingsVerbs::ButtonTable,
     "the device's button table (the one the control-map dump reads): the button's record shows that held "
     "time, or the button's slot holds no record"},
    {"menuflags", "NAME FLAGS", kInGame, SettingsVerbs::ParseMenuFlags, SettingsVerbs::MenuFlags,
     "the flags word of the last open menu of that name: menuflags InventoryMenu 0x80000001"},
    {"camera", "STATE|none|gone", kInGame, SpaceTimeVerbs::ParseCamera, SpaceTimeVerbs::Camera,
     "the player camera is in the state of that number (0 first person, 1 auto vanity, 3 iron sights, "
     "7 flight, 8 ship far travel, 9 ship action, 10 ship targeting, 11 ship combat orbit, 18 photo mode, "
     "19 third person); none: it has no current state; gone: the game's camera holds null from now on"},
    {"clock", "[KEY=VALUE...]", kInGame, SpaceTimeVerbs::ParseClock, SpaceTimeVerbs::Clock,
     "sets the game's time: multiplier=F and target=F (the time multiplier and its target), limit=F (the "
     "longest local hour, in hours), timeofday=F or unknown (the time of day, in hours), planet=ID (the "
     "planet the player is on, 0 for none) with day=F (the hours of universal time in its local day); "
     "prints: clock | time multiplier M, target T"},
    {"calendar", "[KEY=VALUE...]|gone", kInGame, SpaceTimeVerbs::ParseCalendar, SpaceTimeVerbs::Calendar,
     "sets the game calendar's globals: year=F (years since 2000), month=F, day=F, hour=F, each a number or "
     "none (no global); gone: the game's calendar holds null from now on. A new game has year 330, month 1, "
     "day 1, hour 12"},
    {"ref", "ACTION IDS... [OPTIONS...]", kInGame, ReferenceVerbs::ParseRef, ReferenceVerbs::Ref,
     "lays out references (an option the action does not take is refused): keyword ID; base ID [name=TEXT] "
     "(a base object, \"_\" for blanks) [type=CODE] (its form type; default 0x24) [flags=N] (its form flags; "
     "0x89 on a type-0x98 object mod makes a mod collection) [bounds=F,F,F,F,F,F] (a bound object with those "
     "six bounds); place ID BASE [name=TEXT] [at=X,Y,Z] [keywords=ID,...] [deleted] [marker=FLAGS] "
     "(map-marker flags, 0x10 visible on the star map) [markername=TEXT] [workshop=TEXT] "
     "[links=CHILD:KEYWORD,...] [packin=ID] [groupedpackin=ID] [persistentcell=ID] [aliases=N] (held by N "
     "quest aliases) [mods=ID,...] (attached object mods, 0 for a null entry) [harvested] [crime] (activating "
     "it is a crime) [vehicle] [seat] (it has the vehicle or vehicle-seat keyword) [size=W,L,H] (its width, "
     "length and height) [animated] (its model has animation graphs) [loaded3d]; cell ID [loaded] "
     "[refs=ID,...] (0 for a null entry) [player] (the player is in it) [interior] (the loaded interior "
     "cell) [grid=SLOT]; condition ID holds=ID,... (a condition form that holds for those subjects); "
     "crosshair ID|none; show ID (prints what the game did to the reference: ref | 0xID: 3D updated N times, "
     "physics set up with [FLAGS], model hidden [STATES])"},
    {"actor", "ACTION IDS... [OPTIONS...]", kInGame, ActorVerbs::ParseActor, ActorVerbs::Actor,
     "makes actors and sets what the game knows of them: npc ID [name=TEXT] (an NPC form, \"_\" for "
     "blanks); place ID NPC [name=TEXT] [at=X,Y,Z] [process] (an AI process) [guarded] (its guarded data "
     "set); high, sorted or crowd [ID,...] (the high-process, sorted high-process or crowd list holds the "
     "handles of those references in order, 0 and 1 for the handles 0 and 1) or gone (the list's variable "
     "holds null); detected SELF OTHER (SELF is detected by OTHER), sees SELF OTHER (SELF has a line of "
     "sight to OTHER), hostile SELF OTHER, teammate ID, talking ID (each [off] to take it back); slm ID|none "
     "(the last SLM target); state ID [movement=N] [state=N] [alert=N] [perception=N] [flags=N] (the words "
     "at 0xF8, 0xFC, 0x208, 0x378, 0x37C) [knock=F] [gun=F] [move=F] [vehicle=F] (what the game's knock "
     "state, gun state, movement state and in-vehicle conditions write, or none) [jumping] [pathing] "
     "[floating] (=off to stop) [helmet=on|off|none] [light=on|off|none] (the graph variables "
     "bHelmetIsVisible and bHelmetLightIsOn) [level3d=N] (the AI process's 3D-update flags); flashlight "
     "on|off (the game's flashlight byte); show ID (prints: actor | 0xID movement ... flags ... pathing, "
     "level, helmet, light, the 3D-update flags and, for the player, the collision and flashlight bytes)"},
    {"magic", "ACTION IDS... [OPTIONS...]", kInGame, MagicVerbs::ParseMagic, MagicVerbs::Magic,
     "what actors carry and are made from: spell ID [effects=ID,...] (a spell whose effect items name those "
     "magic effects, 0 for an item without one); effect ID, faction ID, perk ID (a magic effect, a faction "
     "the data handler lists, a perk); active ACTOR [spells=ID,...] (the effects active on the actor, each "
     "produced by that spell, 0 for a null entry); rank ACTOR FACTION RANK (a member at RANK 0 or more, "
     "-1 not a member); give ACTOR PERK; leveled ACTOR [modifier=N] [calculable] (the game's "
     "leveled-character modifier and whether it can work out the actor's template); template NPC flags=N "
     "(the template flags the NPC uses); show ACTOR prints: magic | ID perks given N, taken N, packages "
     "evaluated N, templates applied N"},
    {"eyes", "ACTION IDS... [OPTIONS...]", kInGame, MagicVerbs::ParseEyes, MagicVerbs::Eyes,
     "where actors look: keyword ID EDITORID; npc ID [keywords=ID,...] (an NPC carrying those keywords); "
     "node ACTOR [count=N] (the node the game gives for the actor as an eye target, held N times by its "
     "scene, 1 unless given); headtrack ACTOR REF|0 (the reference the actor's head tracks); speaking "
     "ACTOR KEYWORD|none (its speaking archetype); controller ACTOR on|off (whether the game has a face "
     "controller for it); playereye on|off (off: the player-eye object's variable holds null); dontloop "
     "ID,... (the game's form list 0x61E37, 0 for a null entry); show ACTOR prints: eyes | ID looks at "
     "WHAT, eye tracking on|off"},
    {"form", "ACTION ID... [OPTIONS...]", kInGame, FormVerbs::ParseForm, RunAction,
     "builds forms and plugin files; a TEXT or NAME may be \"quoted text\" with blanks, and so may a value:\n"
     "add ID TYPE [editor=TEXT] [name=TEXT] [gamename=TEXT] [files=NAME,...] [fileindex=N] [keywords=ID,...] "
     "[description=TEXT] [flags=N] [changeflags=N]: a form of the form type (0x22 an armor, 0x32 an NPC form, "
     "0x49 a cell, 0xD7 a facial expression) with its editor ID, full-name component, the game's own name "
     "(default: the full name), the plugin files holding it (the source first, the last overrider last; a file "
     "not yet loaded is loaded as a full file), a raw file index, a keyword component, the text its description "
     "call writes, form flags and change flags\n"
     "keyword ID [editor=TEXT] [name=TEXT] [files=NAME,...]: a keyword, listed in the data handler's keyword "
     "array\n"
     "plugin NAME [kind=full|small|medium] [author=TEXT]: a loaded plugin file of that kind (default full) with "
     "its author text\n"
     "list ID [entries=ID,...] [added=ID,...]: a form list with its own entries (0 for a null entry) and the "
     "IDs scripts added (0 for an empty slot; any ID)\n"
     "outfit ID [items=ID,...]: an outfit with its items (0 for a null item)\n"
     "default ID [target=ID]: a default-object form pointing at the target (0: null)\n"
     "loosemod MOD MISC: what the game's loose-mod lookup gives for the object mod (a form of type 0x98): the "
     "misc item (type 0x28), 0 for none\n"
     "workshop ITEMKEYWORD WORKSHOPKEYWORD: the game's workshop-item and workshop keywords, 0 for null\n"
     "link REF KEYWORD TARGET: the game's linked-reference lookup gives TARGET (0 for none) for REF and KEYWORD"},
    {"face", "ACTION ...", kInGame, FaceVerbs::ParseFace, RunAction,
     "faces (an ACTOR is the form ID of an actor, 0x14 the player, who has a face from the start):\n"
     "give ACTOR [chain=N]: the actor gets a new AI process whose face chain has N links (default 4: up to the "
     "face-morph block, every weight 0.0; 0: no middle-high record, 1 to 3: the chain ends after the middle-high "
     "record, its face data or its animation data)\n"
     "archetype ACTOR NAME: the face-animation archetype name of the actor's face-morph block; none: a fixed "
     "string holding nothing\n"
     "expression ID [weights=F,...] [editor=TEXT] [name=TEXT]: a facial-expression data form (type 0xD7) with "
     "the weights of slots 0 onwards (the rest 0.0)\n"
     "skintone ACTOR INDEX: the skin-tone byte of the actor's NPC form holds INDEX (0 to 255), without the "
     "game's skin-tone call\n"
     "calls: prints each appearance call the game was asked to make: face | update appearance of [Form "
     "00000014]: param02 false, flags 0, race false; face | update chargen appearance of ...; face | set skin "
     "tone of ... to 8"},
    {"quest", "ACTION IDS... [OPTIONS...]", kInGame, QuestVerbs::ParseQuest, QuestVerbs::Quest,
     "makes quests and fills their aliases: add ID [aliases=N[:NAME],...] [locations=N[:NAME],...] [running] "
     "(a quest whose alias array holds reference aliases of those IDs and names, then location aliases; "
     "\"_\" for blanks; running: appended to the game's running quests); fill QUEST ALIAS REF|none (the "
     "quest's reference alias holds the reference, which carries the alias in its alias-instance data); "
     "result N (what the game's clear-all-aliases call returns); no-running (the running-quest list's "
     "variable holds null). Aliases are named in calls as alias:QUEST/ALIAS"},
    {"dialogue", "ACTION ID [OPTIONS...]", kInGame, QuestVerbs::ParseDialogue, QuestVerbs::Dialogue,
     "makes dialogue: info ID [responses=TEXT[:KEYWORD],...] (a topic info whose responses have those texts, "
     "\"_\" for blanks, an empty TEXT holding nothing, and face-animation archetype keywords); topic ID "
     "[quest=ID] [infos=ID,...] (a topic of the owner quest with those infos, 0 for a null entry); said ACTOR "
     "[TEXT] (what the actor said last: the rest of the line, nothing when left out)"},
    {"ship", "ACTION [IDS...] [OPTIONS...]", kInGame, QuestVerbs::ParseShip, QuestVerbs::Ship,
     "the player's ship: hud [speed=TEXT] [weapon1=TEXT] [weapon2=TEXT] [weapon3=TEXT] [reverse=true|false|TEXT] "
     "(the game opens SpaceshipHudMenu, its labels showing those texts, \"_\" for blanks, and its reverse "
     "indicator a Boolean or a text); home REF|none (the player's home ship); on REF SHIP|none (the ship the "
     "game puts the reference on)"},
    {"persist", "ACTION [REF] [...]", kInGame, PersistenceVerbs::ParsePersist, PersistenceVerbs::Persist,
     "persistence in the game: promote REF ID,... (the game promotes the reference on behalf of each form, "
     "which sets its persistent bit); flag REF on|off (the persistent bit 0x400 of its form flags); noobject "
     "(the game's promotion object holds null from now on); code readable|unreadable (the game's "
     "force-persistence code can be read, or only run; its 5-byte call at +0x8F refuses every change to a "
     "reference whose persistent bit is set); show REF (prints: persist | 0xREF persistent temporary "
     "promoters 0xID,...; force-persistence code as shipped|patched)"},
    {"place", "fail N nohandle|stale|keepclear|show", kInGame, PersistenceVerbs::ParsePlace,
     PersistenceVerbs::Place,
     "the game's placement of new references: fail N nohandle|stale (its Nth create-reference call, counted "
     "from 1, makes nothing, or writes the handle of a reference deleted at once); keepclear (its set-temporary "
     "call leaves the mark clear); show (prints each request it received: place | request N: form 0xID at "
     "X,Y,Z rotation RX,RY,RZ cell 0xID|none worldspace 0xID|none flag F, then each reference made: place | "
     "made 0xID, C count held)"},
    {"plot", "DEST [result=N] [jumps=N] [text=TEXT]", kInGame, Literal<SpaceTimeVerbs::ParsePlot>, SpaceTimeVerbs::Plot,
     "the player plots a route on the star map: the game's route search for DEST (form:0x14, system:0x5000 "
     "-- a star system the game makes on first use -- or none) returns N and writes the jumps, then the "
     "route panel gets the range TEXT (the rest of the line; default \"12.5 LY\") and shows the route"},
};
// clang-format on

// Appends the text wrapped into lines that start at the indent column and end before the width.
void AppendWrapped(std::string& a_out, std::string_view a_text, std::size_t a_indent, std::size_t a_column)
{
    constexpr std::size_t kWidth = 106;
    std::size_t column = a_column;
    while (!a_text.empty()) {
        const auto space = a_text.find(' ');
        const auto word = a_text.substr(0, space);
        a_text = space == std::string_view::npos ? std::string_view() : a_text.substr(space + 1);
        if (column > a_indent && column + 1 + word.size() > kWidth) {
            a_out += "\n" + std::string(a_indent, ' ');
            column = a_indent;
        } else if (column > a_indent) {
            a_out += ' ';
            ++column;
        }
        a_out += word;
        column += word.size();
    }
    a_out += '\n';
}

} // namespace

std::span<const Verb> AllVerbs()
{
    return kVerbs;
}

const Verb* FindVerb(std::string_view a_name)
{
    for (const auto& verb : kVerbs) {
        if (verb.name == a_name) {
            return &verb;
        }
    }
    return nullptr;
}

std::vector<Step> ParseScenario(const std::string& a_text, std::optional<ParseError>& a_error)
{
    return ReadSteps(a_text, FindVerb, a_error);
}

std::string VerbHelp()
{
    constexpr std::size_t kIndent = 23;
    std::string text;
    for (const auto& verb : kVerbs) {
        std::string usage = "  " + std::string(verb.name);
        if (!verb.arguments.empty()) {
            usage += " " + std::string(verb.arguments);
        }
        text += usage;
        std::size_t column = usage.size();
        if (column + 1 >= kIndent) {
            text += "\n";
            column = 0;
        }
        text.append(kIndent - column, ' ');
        column = kIndent;
        std::string_view help = verb.help;
        while (true) {
            const auto newline = help.find('\n');
            AppendWrapped(text, help.substr(0, newline), kIndent, column);
            if (newline == std::string_view::npos) {
                break;
            }
            help.remove_prefix(newline + 1);
            text.append(kIndent, ' ');
        }
    }
    return text;
}

} // namespace host
