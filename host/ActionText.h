#pragma once

// The text of an area verb that takes actions ("form keyword 0xB001 editor=ArmorTypeSpacesuit"): the
// action's name, its words in a fixed order, then NAME=VALUE options and bare flags. A word or a value
// may be "quoted text" holding blanks (\" and \\ inside it stand for " and \). Each action is one row
// of the verb's own rule table; the words and options are checked against it when the line is read.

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
    std::string_view action;
    // The words after the action as the usage shows them ("ID TYPE"): NAME and TEXT are texts, every
    // other word a 32-bit number (decimal or 0x hexadecimal).
    std::vector<std::string_view> words;
    // The options it knows: "name=" takes a value (name=TEXT), "deleted" is a flag without one.
    std::vector<std::string_view> options;
    // Carries the action out; false with the reason.
    bool (*run)(const ActionText& a_text, std::string& a_error);
};

struct ActionText
{
    const ActionRule* rule{nullptr};
    std::vector<std::string> words;             // as written, quotes removed
    std::vector<std::uint32_t> ids;             // the number words' values, in order
    std::map<std::string, std::string> options; // flags have the value ""

    std::optional<std::string> Option(std::string_view a_name) const;
    bool Has(std::string_view a_name) const { return options.contains(std::string(a_name)); }
};

// Reads the verb's text against its rules; nothing with the reason ("form add needs ID TYPE", "form
// add does not know colour=", ...) when it fits none.
std::optional<ActionText> ParseAction(std::string_view a_verb, std::string_view a_text,
                                      std::span<const ActionRule> a_rules, std::string& a_error);

// The run column of an area verb's row: carries out the action its parse column read, then prints what
// the game logged.
bool RunAction(GameRun& a_game, const Step& a_step, std::string& a_error);

// "0x1,0x2,0": the IDs of a list option; nothing with the reason.
std::optional<std::vector<std::uint32_t>> ParseIDList(std::string_view a_option, const std::string& a_text,
                                                      std::string& a_error);
// "0.5,1,-2.25": finite floats; nothing with the reason.
std::optional<std::vector<float>> ParseFloatList(std::string_view a_option, const std::string& a_text,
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
