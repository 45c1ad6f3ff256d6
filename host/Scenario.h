#pragma once

// Scenario files for the host: one step per line.
//
//   # a comment; blank lines are ignored
//   inject <fault>        before the game starts: make the game or loader fail (see --help)
//   ini <text>            before the game starts: the plugin INI's content ("\n" starts a new line)
//   no-ini                before the game starts: no plugin INI
//   load                  the loader loads the plugins and sends its start-up messages
//   scripts               the game starts its script machine (natives are bound here)
//   data                  the game has loaded its data (post-data-load message)
//   start                 load, scripts and data in one step
//   call <Native> [args]  calls a native of VelmirantePapyrusExtender with literal arguments:
//                         12, -1, 0x1F (Int), 1.5 (Float), true/false (Bool), "text" (String),
//                         form:0x14 (a form by hexadecimal form ID), none, [1, 2, 3] (arrays)
//   queued                prints the static calls natives queued, and empties the queue
//   script <Class> <Fn>   defines a script function that prints "script | Class.Fn(args)" when it runs
//   raise <Event> [f=v]   the game raises the event (by the name scripts know it by) with the record's
//                         fields set: form:0x14, none, 12, true/false (see sim/include/sim/Events.h)
//   loadgame              the game loads a save: raises TESLoadGameEvent
//   run                   runs the queued static calls whose script function is defined
//   write <path> <text>   writes the text ("\n" starts a new line) to a file inside the game folder
//   echo <text>           prints the text
//   press <dev> <code>    a button goes down at the next frame: key 0x41, mouse 0, mouse 0x800, gamepad
//   0x1000 release <dev> <code>  a button comes up at the next frame frame                 one input frame in
//   which no time passes: held buttons send their events hold <seconds>        one input frame that long:
//   held buttons' held times grow by it keystate off|on       the OS key state stops following the frames and
//   reads every key up (focus lost),
//                         or follows them again
//   menu <action> ...     the game's interface: opens or closes a menu, sets or prints an interface
//                         variable, or takes the UI away (see MenuLiteral)
//   plot <dest> [...]     the player plots a route on the star map (see PlotLiteral)

#include <optional>
#include <string>
#include <vector>

#include "sim/Game.h"
#include "sim/Input.h"
#include "sim/Menus.h"
#include "sim/ScriptMachine.h"

namespace host {

struct Step
{
    int line{0};
    std::string verb;
    std::string rest; // the text after the verb, trimmed
};

struct ParseError
{
    int line{0};
    std::string message;
};

// Splits a scenario into steps; the first malformed line gives an error naming it.
std::vector<Step> ParseScenario(const std::string& a_text, std::optional<ParseError>& a_error);

// Applies "inject" text to the options; false when the fault is unknown.
bool ApplyFault(const std::string& a_fault, sim::GameOptions& a_options);

// The faults "inject" knows, for --help.
std::string FaultHelp();

// A native call's name and literal arguments; nothing with the reason when malformed.
struct CallLiteral
{
    std::string function;
    struct Argument
    {
        sim::Value value;
        std::optional<std::uint32_t> formID; // form:<id>, resolved when the call runs
        std::vector<std::optional<std::uint32_t>> elementFormIDs;
    };
    std::vector<Argument> args;
};
std::optional<CallLiteral> ParseCall(const std::string& a_text, std::string& a_error);

// A script function: "script <Class> <Function>".
struct ScriptLiteral
{
    std::string className;
    std::string function;
};
std::optional<ScriptLiteral> ParseScript(const std::string& a_text, std::string& a_error);

// An event with field values: "raise <Event> [field=value ...]"; values are forms, none, numbers or
// true/false, with forms resolved when the event is raised.
struct RaiseLiteral
{
    std::string event;
    struct Field
    {
        std::string name;
        CallLiteral::Argument value;
    };
    std::vector<Field> fields;
};
std::optional<RaiseLiteral> ParseRaise(const std::string& a_text, std::string& a_error);

// A button: "<key|mouse|gamepad> <code>"; the code is the device's own (hexadecimal with 0x).
std::optional<sim::Button> ParseButton(const std::string& a_text, std::string& a_error);

// The length of a "hold" frame in seconds: a finite number, not negative.
std::optional<float> ParseSeconds(const std::string& a_text, std::string& a_error);

// An interface step: "menu open <Name>", "menu close <Name>", "menu set <Name> <path> <value>",
// "menu get <Name> <path>" or "menu no-ui". Values: "text" (a text field's managed string), plain "text",
// wide "text", 12 (Int32), uint 12, 1.5 (Number), true/false, undefined, null, object, array,
// display-object.
struct MenuLiteral
{
    enum class Action
    {
        kOpen,
        kClose,
        kSet,
        kGet,
        kNoUI,
    };
    Action action{Action::kOpen};
    std::string menu;
    std::string path;
    sim::InterfaceValue value;
};
std::optional<MenuLiteral> ParseMenu(const std::string& a_text, std::string& a_error);

// A route plotting: "plot <destination> [result=N] [jumps=N] [text=TEXT]"; the destination is
// form:0xID, system:0xID (a star system, made on first use) or none; TEXT is the rest of the line.
struct PlotLiteral
{
    enum class Destination
    {
        kNone,
        kForm,
        kStarSystem,
    };
    Destination destination{Destination::kNone};
    std::uint32_t formID{0};
    std::int32_t result{0};
    std::int32_t jumps{0};
    std::optional<std::string> text; // nothing: the game's own range text
};
std::optional<PlotLiteral> ParsePlot(const std::string& a_text, std::string& a_error);

// Decodes the "ini" text: "\n" -> newline, "\\" -> backslash.
std::string UnescapeText(const std::string& a_text);

} // namespace host
