#pragma once

// The text of an area verb that takes actions ("form keyword 0xB001 editor=ArmorTypeSpacesuit"): the
// action's name, its words in a fixed order, then NAME=VALUE options and bare flags, read by the one
// word reader of the steps (quotes for blanks, \" \\ \n inside them). Each action is one row of its
// verb's table; the words and options are checked against it when the line is read, and the verb's usage
// and --help are built from the rows.

#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace RE {
class TESForm;
}

namespace host {

struct ActionText;
struct GameRun;
struct Step;

struct ActionRule
{
    // "" for the row that takes a text naming no action (clock multiplier=2, camera 3)
    std::string_view action;
    // The words after the action as the usage shows them ("ID TYPE"). What each word takes follows from
    // its name: NAME, TEXT and EDITORID are texts; N, ALIAS, COUNT, INDEX,
    // RANK, TYPE, FLAGS, CODE and STATE
    // are numbers (decimal, or hexadecimal with 0x); RANK is a whole number that may be negative; a word
    // ending in ",..." is a list, read by the run; VALUE and a word ending in "..." are the rest of the text
    // as written, quotes and escapes kept, read by the row's check; a word with "|" takes one of its choices
    // (on|off), an upper-case choice standing for its kind (REF|none: a form ID or none, which reads as 0);
    // "[TEXT]" is the rest of the words, joined by blanks, and may be left out; another word in brackets may
    // be left out too (it then reads as ""); every other word is a form ID (hexadecimal, with or without 0x).
    std::vector<std::string_view> words;
    // The options it knows as the usage shows them: "name=TEXT" takes a value, "deleted" is a flag.
    std::vector<std::string_view> options;
    // Carries the action out; false with the reason.
    bool (*run)(const ActionText& a_text, std::string& a_error);
    // What the action does, for --help.
    std::string_view help;
    // Checks what the words hold beyond their kinds when the line is read, keeping what the run needs in
    // the text's value; false with the reason. nullptr: no check.
    bool (*check)(ActionText& a_text, std::string& a_error){nullptr};
};

struct ActionText
{
    const ActionRule* rule{nullptr};
    std::vector<std::string> words;             // as written, quotes removed
    std::vector<std::uint32_t> ids;             // the form-ID and number words' values, in order
    std::map<std::string, std::string> options; // flags have the value ""
    std::any value;                             // what the row's check kept

    std::optional<std::string> Option(std::string_view a_name) const;
    bool Has(std::string_view a_name) const { return options.contains(std::string(a_name)); }
};

// Reads the verb's text against its rules; nothing with the reason ("form add needs ID TYPE", "form
// add ID TYPE does not know colour= (it takes ...)") when it fits none.
std::optional<ActionText> ParseAction(std::string_view a_verb, std::string_view a_text,
                                      std::span<const ActionRule> a_rules, std::string& a_error);

// "form add ID TYPE [editor=TEXT] ...": one action's usage.
std::string ActionUsage(std::string_view a_verb, const ActionRule& a_rule);

// What a verb of actions takes, as its usage shows it, made from its rows: one row's words and options
// ("NAME FLAGS"); for several, their first words joined by "|" when a row names no action ("STATE|none|gone",
// a row of options alone standing as "[OPTIONS...]"), else "ACTION", with " ..." when an action takes more.
std::string ActionArguments(std::span<const ActionRule> a_rules);

// The run column of an area verb's row: carries out the action its parse column read, then prints what
// the game logged.
bool RunAction(GameRun& a_game, const Step& a_step, std::string& a_error);

// "0x1,0x2,0": the form IDs of a list (hexadecimal); nothing with the reason.
std::optional<std::vector<std::uint32_t>> ParseIDList(std::string_view a_option, const std::string& a_text,
                                                      std::string& a_error);
// "0.5,1,-2.25": finite floats; nothing with the reason.
std::optional<std::vector<float>> ParseFloatList(std::string_view a_option, const std::string& a_text,
                                                 std::string& a_error);
// The forms of a list of form IDs, 0 standing for a null entry; nothing with the reason.
std::optional<std::vector<RE::TESForm*>> FormsOfList(std::string_view a_option, const std::string& a_text,
                                                     std::string& a_error);
// The option's form ID, if given; false with the reason when it is no form ID.
bool OptionID(const ActionText& a_text, std::string_view a_option, std::optional<std::uint32_t>& a_out,
              std::string& a_error);
// The option's number, if given (decimal, or hexadecimal with 0x); false with the reason.
bool OptionNumber(const ActionText& a_text, std::string_view a_option, std::optional<std::uint32_t>& a_out,
                  std::string& a_error);

// The form of that ID when the game has one of the class T (T::MatchesFormType of its type byte);
// null with "the game has no form 0x9001" or "form 0x9001 is no actor" otherwise.
RE::TESForm* FindFormOfType(std::uint32_t a_id, bool (*a_matches)(std::uint8_t), std::string_view a_noun,
                            std::string& a_error);
template <class T> T* FindForm(std::uint32_t a_id, std::string_view a_noun, std::string& a_error)
{
    return static_cast<T*>(FindFormOfType(a_id, &T::MatchesFormType, a_noun, a_error));
}
// Any form of that ID; null with "the game has no form 0x9001".
RE::TESForm* FindAnyForm(std::uint32_t a_id, std::string& a_error);

} // namespace host
