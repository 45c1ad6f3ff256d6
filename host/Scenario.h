#pragma once

// Scenario files for the host: one step per line, a verb and its text; blank lines and lines
// starting with # are ignored. The verbs are the rows of Verbs.cpp (vpe-sim --help lists them);
// this file reads the literals their texts hold.

#include <any>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sim/Input.h"
#include "sim/Menus.h"
#include "sim/ScriptMachine.h"

namespace host {

struct Step
{
    int line{0};
    std::string verb;
    std::string rest; // the text after the verb, trimmed
    std::any parsed;  // what the verb's check made of the text, for its run
};

struct ParseError
{
    int line{0};
    std::string message;
};

// Splits a scenario into steps; the first malformed line gives an error naming it.
std::vector<Step> ParseScenario(const std::string& a_text, std::optional<ParseError>& a_error);

// A decimal or 0x-prefixed hexadecimal 32-bit number; nothing with the reason otherwise.
std::optional<std::uint32_t> ParseUnsigned(std::string_view a_text, std::string& a_error);

// A literal that names a game object by its numbers: the prefix, then the numbers separated by "/".
// The object is looked up when the step runs. A new kind of object is one row of ObjectLiterals().
struct ObjectLiteral
{
    std::string_view prefix;  // "form:"
    std::string_view example; // "form:0x14"
    std::string_view noun;    // "form": "the game has no form 0x14"
    std::size_t numbers;      // how many numbers follow the prefix
    sim::Value::Kind kind;    // of the value, also while it is not yet looked up (then none)
    // The object as a script value; nothing when the game has none of those numbers.
    std::optional<sim::Value> (*find)(std::span<const std::uint32_t> a_numbers);
};
std::span<const ObjectLiteral> ObjectLiterals();

// An object literal as written: its row and its numbers.
struct ObjectName
{
    const ObjectLiteral* literal{nullptr};
    std::vector<std::uint32_t> numbers;
};

// The object the name names, or nothing with "the game has no form 0x14".
std::optional<sim::Value> FindObject(const ObjectName& a_name, std::string& a_error);

// A native call's name and literal arguments; nothing with the reason when malformed.
struct CallLiteral
{
    std::string function;
    struct Argument
    {
        sim::Value value;
        std::optional<ObjectName> object; // form:<id>, alias:<quest>/<id>, resolved when the call runs
        std::vector<std::optional<ObjectName>> elementObjects;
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
        kQueue,
        kNoQueue,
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

// The text with every byte that is not printable ASCII shown escaped (\n, \r, \t, \0, \xNN),
// for messages that quote what a user wrote.
std::string Printable(std::string_view a_text);

// Decodes the "ini" text: "\n" -> newline, "\\" -> backslash.
std::string UnescapeText(const std::string& a_text);

} // namespace host
