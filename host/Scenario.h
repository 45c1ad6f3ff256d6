#pragma once

// The step reader: scenario files for the host hold one step per line, a verb and its text; blank
// lines and lines starting with # are ignored. It reads the steps against the verb rows it is given
// (the table of Verbs.cpp, which vpe-sim --help lists) and the literals their texts hold.

#include <any>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Verb.h"
#include "sim/Input.h"
#include "sim/ScriptMachine.h"

namespace host {

struct ParseError
{
    int line{0};
    std::string message;
};

// Splits a scenario into steps, each checked by the row that a_find gives for its verb; the first
// malformed line gives an error naming it.
std::vector<Step> ReadSteps(std::string_view a_text, std::span<const Verb> a_verbs,
                            std::optional<ParseError>& a_error);

// The line without its comment: a # at its start or after a blank, outside quotes, starts one.
std::string_view WithoutComment(std::string_view a_line);

// " (did you mean GetSex?)" for the known name nearest to the name, letter case aside; "" when none is
// near enough to be a slip.
std::string DidYouMean(std::string_view a_name, std::span<const std::string_view> a_known);

// A decimal or 0x-prefixed hexadecimal 32-bit number (a count, a code, flags); nothing with the reason
// otherwise ("not a 32-bit number: x", "99999999999 is out of the 32-bit range").
std::optional<std::uint32_t> ParseUnsigned(std::string_view a_text, std::string& a_error);

// A form ID: hexadecimal, with or without 0x, as the game's console shows it (14, 0x14 and 00000014
// are the same form); nothing with the reason otherwise.
std::optional<std::uint32_t> ParseFormID(std::string_view a_text, std::string& a_error);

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

// Reads literals one after another from the front of a text.
class LiteralReader
{
public:
    explicit LiteralReader(std::string_view a_text) : text_(a_text) {}

    // Whether only blanks are left.
    bool AtEnd();
    // The next literal; false with the reason.
    bool Read(CallLiteral::Argument& a_out, std::string& a_error);

private:
    void SkipBlanks();
    std::string ReadWord();
    bool ReadString(CallLiteral::Argument& a_out, std::string& a_error);
    bool ReadArray(CallLiteral::Argument& a_out, std::string& a_error);
    static bool Classify(const std::string& a_word, CallLiteral::Argument& a_out, std::string& a_error);
    static bool ReadObject(const ObjectLiteral& a_literal, std::string_view a_text,
                           CallLiteral::Argument& a_out, std::string& a_error);

    std::string_view text_;
    std::size_t pos_{0};
};

// The text without the blanks around it.
std::string Trim(std::string_view a_text);

// The parts of a list between the separators ("a,b" -> a, b); nothing for an empty text.
std::vector<std::string> SplitAt(std::string_view a_text, char a_separator);

// "0x14": an ID as messages show it.
std::string HexID(std::uint32_t a_id);

// A name of letters, digits and "_".
bool IsName(std::string_view a_text);

// One word of a step's text. Words are split at blanks outside double quotes; a quoted part may hold
// blanks, and \" \\ \n \t \r inside it stand for a quote, a backslash, a new line, a tab and a
// carriage return. Outside quotes every character stands for itself ("_" too).
struct Word
{
    std::string text;                      // quotes removed, escapes read
    std::size_t equals{std::string::npos}; // where the first = outside quotes is (NAME=VALUE)
    bool quoted{false};
    std::size_t start{0}; // where the word begins in the text read
};
// The words of the text; nothing with the reason for an unterminated quote.
std::optional<std::vector<Word>> ReadWords(std::string_view a_text, std::string& a_error);
// The words' texts alone.
std::optional<std::vector<std::string>> WordTexts(std::string_view a_text, std::string& a_error);

// The length of a "hold" frame in seconds: a finite number, not negative.
std::optional<float> ParseSeconds(const std::string& a_text, std::string& a_error);

// The text with every byte that is not printable ASCII shown escaped (\n, \r, \t, \0, \xNN),
// for messages that quote what a user wrote.
std::string Printable(std::string_view a_text);

// A script value as the host prints it: texts quoted, with \" \\ \n \r \t and \xNN for other control
// bytes, a text of more than 200 bytes cut after them with "... (N bytes)", an array of more than 20
// entries cut after them with "... (N entries)"; other values as the game's script machine shows them.
std::string Shown(const sim::Value& a_value);

// Decodes the "ini" text: "\n" -> newline, "\\" -> backslash.
std::string UnescapeText(const std::string& a_text);

} // namespace host
