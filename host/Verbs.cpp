/*
 * Holds the table of scenario verbs and builds from it what users read about them: the overview,
 * the details of one verb and the Markdown language page. Scenario text is parsed against the same
 * table, so a new row reaches the parser and the help together. A row either states its arguments
 * itself or names a function that returns action rows, from which its usage and action help are
 * made. The table is constant and nothing else is kept between calls, so the public functions can
 * be called in any order.
 */
#include "Verbs.h"

#include "ActionText.h"
#include "ActorVerbs.h"
#include "DialogueVerbs.h"
#include "EyeVerbs.h"
#include "FaceVerbs.h"
#include "Faults.h"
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
#include "ShipVerbs.h"
#include "SpaceTimeVerbs.h"

namespace host {
namespace {

using namespace GameVerbs;
using namespace InputVerbs;
using namespace ScriptVerbs;

// Short names for the table's third column. Some handlers serve two rows, Load for load and start,
// and Frame for frame and hold, so changing one of them affects both verbs. Functions named
// Actions exist in several verb namespaces, which is why the rows qualify them.
constexpr auto kBefore = When::kBeforeGame;
constexpr auto kAnytime = When::kAnytime;
constexpr auto kInGame = When::kInGame;

// clang-format off
constexpr Verb kVerbs[] = {
    {"inject", "FAULT", kBefore, nullptr, Inject,
     "make the game or loader fail before it starts (the first load or start step); faults below"},
    {"ini", "TEXT", kBefore, Literal<ParseText>, Ini,
     "the plugin INI's content, before the game starts: ini \"[Settings]\\nbLogging=1\" (\\n in quotes starts a "
     "new line)"},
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
    {"write", "PATH TEXT", kAnytime, Literal<ParseWrite>, Write,
     "writes TEXT to PATH inside the game folder: write notes.txt \"one\\ntwo\" (\\n in quotes starts a new "
     "line)"},
    {"echo", "[TEXT]", kAnytime, Literal<ParseText>, Echo,
     "prints the text"},
    {"press", "", kInGame, nullptr, RunAction, "a button goes down", PressActions},
    {"release", "", kInGame, nullptr, RunAction, "a button comes up", ReleaseActions},
    {"frame", "", kInGame, nullptr, Frame,
     "one input frame in which no time passes; the game calls its input handler with an event for each "
     "button that went down, is held or came up"},
    {"hold", "SECONDS", kInGame, Literal<ParseSeconds>, Frame,
     "one input frame SECONDS long: the held buttons' held times grow by it"},
    {"keystate", "", kInGame, nullptr, RunAction, "the OS key state", KeyStateActions},
    {"menu", "", kInGame, nullptr, RunAction, "the game's interface", InterfaceVerbs::MenuActions},
    {"console", "", kInGame, nullptr, RunAction, "the game's console", InterfaceVerbs::ConsoleActions},
    {"hud", "", kInGame, nullptr, RunAction, "HUD notifications", InterfaceVerbs::HudActions},
    {"sounds", "", kInGame, nullptr, InterfaceVerbs::Sounds,
     "prints each interface sound the game was asked to play: sound | NAME played at volume V"},
    {"photomode", "", kInGame, nullptr, RunAction, "the photo-mode actor list",
     InterfaceVerbs::PhotoModeActions},
    {"inventory", "", kInGame, nullptr, RunAction, "builds inventories", InventoryVerbs::Actions},
    {"setting", "", kInGame, nullptr, RunAction, "the game's settings", SettingsVerbs::SettingActions},
    {"switch", "", kInGame, nullptr, RunAction, "the game's switches", SettingsVerbs::SwitchActions},
    {"button", "", kInGame, nullptr, RunAction, "the devices' button tables",
     SettingsVerbs::ButtonActions},
    {"menuflags", "", kInGame, nullptr, RunAction, "menu flags", SettingsVerbs::MenuFlagsActions},
    {"camera", "", kInGame, nullptr, RunAction, "the player camera", SpaceTimeVerbs::CameraActions},
    {"clock", "", kInGame, nullptr, RunAction, "the game's time", SpaceTimeVerbs::ClockActions},
    {"calendar", "", kInGame, nullptr, RunAction, "the game's calendar", SpaceTimeVerbs::CalendarActions},
    {"ref", "", kInGame, nullptr, RunAction, "lays out references, cells and condition forms",
     ReferenceVerbs::Actions},
    {"actor", "", kInGame, nullptr, RunAction, "makes actors and sets what the game knows of them",
     ActorVerbs::Actions},
    {"magic", "", kInGame, nullptr, RunAction, "what actors carry and are made from", MagicVerbs::Actions},
    {"eyes", "", kInGame, nullptr, RunAction, "where actors look", EyeVerbs::Actions},
    {"form", "", kInGame, nullptr, RunAction,
     "builds forms and plugin files", FormVerbs::Actions},
    {"face", "", kInGame, nullptr, RunAction,
     "faces (an ACTOR is the form ID of an actor, 0x14 the player, who has a face from the start)",
     FaceVerbs::Actions},
    {"quest", "", kInGame, nullptr, RunAction, "makes quests and fills their aliases; aliases are named in calls as alias:QUEST/ALIAS", QuestVerbs::Actions},
    {"dialogue", "", kInGame, nullptr, RunAction, "makes dialogue", DialogueVerbs::Actions},
    {"ship", "", kInGame, nullptr, RunAction, "the player's ship", ShipVerbs::Actions},
    {"persist", "", kInGame, nullptr, RunAction, "persistence in the game", PersistenceVerbs::PersistActions},
    {"place", "", kInGame, nullptr, RunAction, "the game's placement of new references", PersistenceVerbs::PlaceActions},
    {"plot", "DEST [result=N] [jumps=N] [text=TEXT]", kInGame, Literal<SpaceTimeVerbs::ParsePlot>, SpaceTimeVerbs::Plot,
     "the player plots a route on the star map: the game's route search for DEST (form:0x14, system:0x5000 "
     "-- a star system the game makes on first use -- or none) returns N and writes the jumps, then the "
     "route panel gets the range TEXT (the rest of the line; default \"12.5 LY\") and shows the route"},
};
// clang-format on

// Appends the text wrapped into lines that start at the indent column and end before the width.
void AppendWrapped(std::string& a_out, std::string_view a_text, std::size_t a_indent, std::size_t a_column)
{
    // a_column says where the current line of a_out already stands. A line may fill 106 columns:
    // from column 100 a word of five letters still fits, as 100 + 1 + 5 = 106, and one of six
    // wraps.
    constexpr std::size_t kWidth = 106;
    std::size_t column = a_column;
    while (!a_text.empty()) {
        const auto space = a_text.find(' ');
        // When no space is left, find gives npos: the word is then the whole rest and the text
        // becomes empty, which ends the loop.
        const auto word = a_text.substr(0, space);
        a_text = space == std::string_view::npos ? std::string_view() : a_text.substr(space + 1);
        // A column past the indent means that the line already holds text. The first word of a
        // line is thus written without a blank before it and without wrapping, even when it is
        // wider than the line.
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
    // The line break is added even for empty text, so what a caller appends next starts on a new
    // line.
    a_out += '\n';
}

// The help's first clause, for the overview's one line per verb.
std::string_view Summary(std::string_view a_help)
{
    // The end starts at the full length and moves to the earliest stop. A stop that is not found
    // gives npos, the largest value, and changes nothing. For inject the opening bracket comes
    // first, which leaves "make the game or loader fail before it starts".
    std::size_t end = a_help.size();
    for (const std::string_view stop : {": ", "; ", " (", "\n", ". "}) {
        end = std::min(end, a_help.find(stop));
    }
    const auto summary = a_help.substr(0, end);
    // The stop for a colon includes a blank, so a colon right before a newline or at the very end
    // of the help survives the cut and is taken off here.
    return summary.ends_with(':') ? summary.substr(0, summary.size() - 1) : summary;
}

std::string Arguments(const Verb& a_verb)
{
    // For a verb of actions the arguments column is not read, so text put there would not show up
    // in the help.
    return a_verb.actions ? ActionArguments(a_verb.actions()) : std::string(a_verb.arguments);
}

std::string Usage(const Verb& a_verb)
{
    const std::string arguments = Arguments(a_verb);
    // A verb without arguments gets no trailing blank. VerbOverview measures this text for its
    // columns, and the language page sets it between backquotes.
    return arguments.empty() ? std::string(a_verb.name) : std::string(a_verb.name) + " " + arguments;
}

std::string WhenText(const Verb& a_verb)
{
    // The last branch stands for kAnytime, and would also catch a value newly added to When.
    return a_verb.when == When::kBeforeGame ? "before the game starts"
           : a_verb.when == When::kInGame   ? "after a load or start step"
                                            : "at any time";
}

// This prose is fixed, unlike the verb sections built from the table, so a change to quoting,
// number ranges or exit codes has to be written here by hand. As a raw string it keeps backslashes
// and line breaks as typed, and it would end early at a closing bracket followed directly by a
// double quote.
constexpr std::string_view kLanguageIntro =
    R"(# The scenario language

`vpe-sim` runs a scenario: a text file of steps, one per line, run in order until one fails. The
same words are what `vpe-sim --help` lists (one line per verb) and `vpe-sim --help VERB` explains.

## How a line is read

- A line is a verb and its words. Blank lines are skipped; `#` at the start of a line, or after a
  blank and outside quotes, starts a comment that runs to the end of the line. A file may start with
  a UTF-8 byte-order mark.
- Words are split at blanks. A word, or the value of a `name=value` option, may be written in double
  quotes to hold blanks: `name="Explorer Suit"`. Inside quotes `\"` stands for a quote, `\\` for a
  backslash, `\n` for a new line, `\t` for a tab and `\r` for a carriage return. Outside quotes every
  character stands for itself, `_` included.
- A verb given words it does not take is refused, and so is an action's option it does not know.
- Form IDs are hexadecimal, with or without `0x`, as the game's console shows them: `14`, `0x14` and
  `00000014` are the player. That holds for `form:` literals and for the form IDs every verb takes
  (`ID`, `REF`, `ACTOR`, `ID,...` lists and the like). Counts, codes, flags and other numbers are
  decimal, or hexadecimal when written with `0x`. A number outside its type's range is refused, naming
  the range.
- The arguments of `call` are literals: `12`, `-1`, `0x1F` (Int, within -2147483648 to 2147483647, or
  up to `0xFFFFFFFF` as the Int's bits); `1.5` (Float); `true`, `false` (Bool); `"text"` (String);
  `form:0x14` (the form of that ID); `alias:0x1A2B3/3` (the alias of ID 3 of the quest of form ID
  0x1A2B3); `none`; `[1, 2]` (an array of one type). A call of a native that
  `VelmirantePapyrusExtender` does not declare, or with another number of arguments, is refused when
  the file is read, before anything runs, with the nearest declared name.
- Printed texts are quoted, with quotes, backslashes and control bytes escaped; a text longer than 200
  bytes and an array longer than 20 entries are cut, with their size.

## Errors and exit codes

An error names the scenario and its line, `FILE:LINE: message`, and ends the run. `vpe-sim` exits
with 0 when every step ran, 1 when a step failed, 2 for a bad option, scenario file or line (nothing
has run then), and 3 when the game process ended or aborted during the scenario.
)";

} // namespace

// The span points into the constant table, so it stays valid for the whole run.
std::span<const Verb> AllVerbs()
{
    return kVerbs;
}

// Names are compared exactly, case included. The result points into the table, so the caller does
// not own it; an unknown name gives nullptr.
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
    return ReadSteps(a_text, kVerbs, a_error);
}

std::string VerbOverview()
{
    constexpr std::size_t kIndent = 23;
    std::string text;
    for (const auto& verb : kVerbs) {
        const std::string usage = "  " + Usage(verb);
        text += usage;
        std::size_t column = usage.size();
        // A usage that would leave fewer than two blanks before the summary gets a line of its
        // own. With its two leading blanks, "call NATIVE [ARGS...]" is 23 wide, so its summary
        // moves to the next line, while "hold SECONDS" is 14 wide and is padded with 9 blanks. The
        // check also keeps the unsigned kIndent - column below from wrapping round to a huge
        // count.
        if (column + 1 >= kIndent) {
            text += "\n";
            column = 0;
        }
        text.append(kIndent - column, ' ');
        // The padding has just brought the line to the indent, so that is also the current column,
        // and the summary starts without a further blank.
        AppendWrapped(text, Summary(verb.help), kIndent, kIndent);
    }
    return text;
}

// An unknown name gives an empty optional, so the caller can tell it from a verb.
std::optional<std::string> VerbDetails(std::string_view a_name)
{
    const Verb* verb = FindVerb(a_name);
    if (!verb) {
        return std::nullopt;
    }
    std::string text = "usage: " + Usage(*verb) + "\n" + WhenText(*verb) + "\n\n";
    std::string_view help = verb->help;
    // A newline in the help ends a paragraph, which is wrapped by itself. AppendWrapped supplies
    // the line break, so the newline is dropped when moving on.
    while (!help.empty()) {
        const auto newline = help.find('\n');
        AppendWrapped(text, help.substr(0, newline), 0, 0);
        help = newline == std::string_view::npos ? std::string_view() : help.substr(newline + 1);
    }
    if (verb->actions) {
        text += "\nactions:\n";
        for (const auto& rule : verb->actions()) {
            text += "  ";
            // The usage starts at column 2, where the two blanks end, and its further lines at 4.
            // A first word such as ref takes the column from 2 to 5, past the indent, so the next
            // word gets its separating blank.
            AppendWrapped(text, ActionUsage(verb->name, rule), 4, 2);
            text += "      ";
            AppendWrapped(text, rule.help, 6, 6);
        }
    }
    // The faults are tied to their verb by name, here and in ScenarioLanguagePage, so renaming the
    // row means changing both tests.
    if (verb->name == "inject") {
        text += "\nfaults:\n" + FaultHelp();
    }
    return text;
}

// Puts together the intro, a list of links and a section per verb, in table order. The texts are
// not wrapped as in the terminal help, since a Markdown viewer flows them itself.
std::string ScenarioLanguagePage()
{
    std::string page =
        "<!-- Generated by vpe-docs from the host's verb table (host/Verbs.cpp and the action rows of "
        "its verbs): edit those, not this file. -->\n\n";
    page += kLanguageIntro;
    // The intro ends with a newline, so the one put first here makes the blank line before the
    // heading.
    page += "\n## Verbs\n\n";
    for (const auto& verb : kVerbs) {
        // The link target has to equal the anchor that a Markdown viewer derives from the verb's
        // heading below. The names consist of lower-case letters and, in no-ini, a hyphen, so they
        // serve unchanged; capitals or blanks in a name would break the link.
        page += "- [`" + std::string(verb.name) + "`](#" + std::string(verb.name) + ")\n";
    }
    for (const auto& verb : kVerbs) {
        page += "\n### " + std::string(verb.name) + "\n\n`" + Usage(verb) + "` (" + WhenText(verb) + ")\n\n";
        std::string_view help = verb.help;
        // A single newline does not end a paragraph in Markdown, so a blank line is put after each
        // one. It also separates the help from the list of actions or faults that may follow.
        while (!help.empty()) {
            const auto newline = help.find('\n');
            page += std::string(help.substr(0, newline)) + "\n\n";
            help = newline == std::string_view::npos ? std::string_view() : help.substr(newline + 1);
        }
        if (verb.actions) {
            for (const auto& rule : verb.actions()) {
                page += "- `" + ActionUsage(verb.name, rule) + "`: " + std::string(rule.help) + "\n";
            }
        }
        if (verb.name == "inject") {
            for (const auto& fault : AllFaults()) {
                page += "- `" + std::string(fault.name) + "`: " + std::string(fault.help) + "\n";
            }
        }
    }
    // The last row, plot, has no actions, so the page ends with the two newlines of a help
    // paragraph, and dropping one leaves a single final newline. A list ends with just one
    // newline, so putting a verb of actions last would change how the page ends.
    page.pop_back();
    return page;
}

} // namespace host
