/*
 * Turns the text after a verb into a checked ActionText by matching it against a table of
 * ActionRule rows, and later runs the row that matched. ParseAction splits the text into tokens,
 * picks a row, reads the row's words in order, then takes what is left as options and ends with
 * the row's own check. RunAction then calls that row's run through the pointer kept in the
 * ActionText, so the table must outlive every parsed step. The list, option and form helpers at
 * the end turn stored text into values. Failures come back as false, null or an empty optional,
 * with the reason in a_error.
 */
#include "ActionText.h"

#include <algorithm>
#include <any>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "GameRun.h"
#include "RE/T/TESForm.h"
#include "Scenario.h"
#include "sim/World.h"

namespace host {
namespace {

// Decides how much text a rule word takes and where it ends up. kRest and kAsWritten use up all
// remaining tokens, the others exactly one. kNumber and kID also add their value to
// ActionText::ids; kSigned and kList are only checked and stay as text in words.
enum class WordKind
{
    kText,
    kNumber,
    kSigned,
    kID,
    kList,
    kChoice,
    kRest,
    kAsWritten,
};

// The order of the tests matters. "ID,...|gone" contains a bar and must become a choice before the
// list test could matter, and "ID,..." also ends in "...", so the list test has to come before
// kAsWritten. A name in neither table falls through to a form ID, so a new kind of text or number
// word must be added to its table.
WordKind KindOf(std::string_view a_word)
{
    constexpr std::string_view kTexts[] = {"NAME", "TEXT", "EDITORID", "PATH"};
    constexpr std::string_view kNumbers[] = {"N",    "ALIAS", "COUNT", "INDEX",
                                             "TYPE", "FLAGS", "CODE",  "STATE"};
    if (a_word == "[TEXT]") {
        return WordKind::kRest;
    }
    if (a_word == "RANK") {
        return WordKind::kSigned;
    }
    if (a_word.find('|') != std::string_view::npos) {
        return WordKind::kChoice;
    }
    if (a_word.ends_with(",...")) {
        return WordKind::kList;
    }
    if (a_word == "VALUE" || a_word.ends_with("...")) {
        return WordKind::kAsWritten;
    }
    if (std::ranges::find(kTexts, a_word) != std::end(kTexts)) {
        return WordKind::kText;
    }
    return std::ranges::find(kNumbers, a_word) != std::end(kNumbers) ? WordKind::kNumber : WordKind::kID;
}

// Splits at each bar: "on|off" gives "on" and "off", and a word without a bar gives itself as the
// one choice. The views point into the caller's text, which must stay alive while they are used.
std::vector<std::string_view> Choices(std::string_view a_word)
{
    std::vector<std::string_view> choices;
    while (true) {
        const auto bar = a_word.find('|');
        choices.push_back(a_word.substr(0, bar));
        if (bar == std::string_view::npos) {
            return choices;
        }
        a_word.remove_prefix(bar + 1);
    }
}

// An upper-case first letter marks a placeholder such as REF; anything else, such as "none", is a
// literal that must be typed exactly.
bool IsKindWord(std::string_view a_choice)
{
    return !a_choice.empty() && a_choice.front() >= 'A' && a_choice.front() <= 'Z';
}

// A number or form-ID word's value; false with the reason.
bool ReadNumber(WordKind a_kind, const std::string& a_text, std::uint32_t& a_out, std::string& a_error)
{
    // The same digits differ by kind: "10" is 16 as a form ID, which is read as hexadecimal, but
    // 10 as a number. a_out is written only on success, which the choice words in ParseAction rely
    // on to keep their 0.
    const auto value =
        a_kind == WordKind::kID ? ParseFormID(a_text, a_error) : ParseUnsigned(a_text, a_error);
    if (value) {
        a_out = *value;
    }
    return value.has_value();
}

// A flag has no '=', so find gives npos and substr returns the whole option; "count=N" gives
// "count".
std::string OptionName(std::string_view a_option)
{
    return std::string(a_option.substr(0, a_option.find('=')));
}

std::string KnownOptions(const ActionRule& a_rule)
{
    std::string known;
    for (const auto option : a_rule.options) {
        known += (known.empty() ? "" : ", ") + std::string(option);
    }
    return known.empty() ? "none" : known;
}

// Puts a_last before the final name and commas before the others: three names a, b, c with " or "
// give "a, b or c". A single name gets no separator, because the first position is tested first.
std::string Joined(std::span<const std::string_view> a_names, std::string_view a_last)
{
    std::string text;
    for (std::size_t i = 0; i < a_names.size(); ++i) {
        text += (i == 0                    ? ""
                 : i + 1 == a_names.size() ? std::string(a_last)
                                           : ", ") +
                std::string(a_names[i]);
    }
    return text;
}

// Checks an option's value by what its usage says it takes ("count=N", "ref=ID", "keywords=ID,...",
// "at=F", "kind=full|small|medium", "timeofday=F|unknown"); values of other shapes are checked by the run.
bool CheckValue(const std::string& a_name, std::string_view a_takes, const std::string& a_value,
                std::string& a_error)
{
    // Returns an empty string when the value fits, otherwise the tail of the error message. A kind
    // it does not list also returns empty, which is how values of other shapes pass on to the run.
    const auto number = [&](std::string_view a_kind) {
        std::string error;
        if (a_kind == "N" || a_kind == "FLAGS" || a_kind == "SLOT" || a_kind == "CODE") {
            return ParseUnsigned(a_value, error).has_value() ? std::string() : "a number: " + error;
        }
        if (a_kind == "ID") {
            return ParseFormID(a_value, error).has_value() ? std::string() : "a form ID: " + error;
        }
        if (a_kind == "F") {
            // strtof leaves end on the first character it could not use, so "1.5x" fails the
            // terminator test. Empty text would pass that test, hence the separate check, and
            // isfinite turns away "inf", "nan" and overflowing values such as "1e99".
            char* end = nullptr;
            const float value = std::strtof(a_value.c_str(), &end);
            return !a_value.empty() && end && *end == '\0' && std::isfinite(value) ? std::string()
                                                                                   : "a number: " + a_value;
        }
        return std::string();
    };
    if (a_takes == "ID,...") {
        if (!ParseIDList(a_name, a_value, a_error)) {
            return false;
        }
        return true;
    }
    if (a_takes.find('|') == std::string_view::npos) {
        const auto problem = number(a_takes);
        if (!problem.empty()) {
            a_error = a_name + "= needs " + problem;
        }
        return problem.empty();
    }
    // One fitting choice is enough. For "timeofday=F|unknown" the value "noon" is neither finite
    // number nor literal, so the error reads "timeofday= needs a number or unknown, not noon".
    const auto choices = Choices(a_takes);
    std::vector<std::string_view> shown;
    for (const auto choice : choices) {
        if (choice == a_value || (IsKindWord(choice) && (choice == "TEXT" || number(choice).empty()))) {
            return true;
        }
        shown.push_back(choice == "F"      ? "a number"
                        : choice == "TEXT" ? "a text"
                        : choice == "ID"   ? "a form ID"
                                           : choice);
    }
    a_error = a_name + "= needs " + Joined(shown, " or ") + ", not " + a_value;
    return false;
}

} // namespace

// An absent option gives nullopt while a flag that was given gives an engaged optional holding "",
// so callers can tell the two apart.
std::optional<std::string> ActionText::Option(std::string_view a_name) const
{
    const auto it = options.find(std::string(a_name));
    return it != options.end() ? std::optional(it->second) : std::nullopt;
}

// Every word and option brings its own leading blank, and so does a non-empty action.
// ActionArguments depends on this when it passes an empty verb.
std::string ActionUsage(std::string_view a_verb, const ActionRule& a_rule)
{
    std::string usage = std::string(a_verb) + (a_rule.action.empty() ? "" : " ") + std::string(a_rule.action);
    for (const auto word : a_rule.words) {
        usage += " " + std::string(word);
    }
    for (const auto option : a_rule.options) {
        usage += " [" + std::string(option) + "]";
    }
    return usage;
}

std::string ActionArguments(std::span<const ActionRule> a_rules)
{
    if (a_rules.size() == 1) {
        // With an empty verb the usage is either empty or starts with a blank, so dropping one
        // character leaves "NAME FLAGS" from " NAME FLAGS".
        const std::string usage = ActionUsage("", a_rules[0]);
        return usage.empty() ? usage : usage.substr(1);
    }
    const bool unnamed =
        std::ranges::any_of(a_rules, [](const ActionRule& a_rule) { return a_rule.action.empty(); });
    const bool more = std::ranges::any_of(
        a_rules, [](const ActionRule& a_rule) { return !a_rule.words.empty() || !a_rule.options.empty(); });
    if (!unnamed) {
        return more ? "ACTION ..." : "ACTION";
    }
    std::string arguments;
    for (const auto& rule : a_rules) {
        // Only the first thing a user could type is shown for each row: a "list" row next to an
        // unnamed row whose first word is N gives "list|N".
        const std::string_view lead = !rule.action.empty()  ? rule.action
                                      : !rule.words.empty() ? rule.words[0]
                                                            : std::string_view("[OPTIONS...]");
        arguments += (arguments.empty() ? "" : "|") + std::string(lead);
    }
    return arguments;
}

std::optional<ActionText> ParseAction(std::string_view a_verb, std::string_view a_text,
                                      std::span<const ActionRule> a_rules, std::string& a_error)
{
    const auto tokens = ReadWords(a_text, a_error);
    if (!tokens) {
        a_error = std::string(a_verb) + ": " + a_error;
        return std::nullopt;
    }
    ActionText parsed;
    // Named rows are tried first over the whole table, so an action word wins over an unnamed row
    // wherever that row stands. Without a break, the last of two rows with the same action would
    // be taken; among unnamed rows it is the first.
    for (const auto& rule : a_rules) {
        if (!tokens->empty() && !rule.action.empty() && (*tokens)[0].text == rule.action) {
            parsed.rule = &rule;
        }
    }
    // a row without an action word takes the text that names no action
    for (const auto& rule : a_rules) {
        if (!parsed.rule && rule.action.empty()) {
            parsed.rule = &rule;
        }
    }
    if (!parsed.rule) {
        std::vector<std::string_view> actions;
        for (const auto& rule : a_rules) {
            actions.push_back(rule.action);
        }
        a_error = std::string(a_verb) + " needs " + Joined(actions, " or ") +
                  (tokens->empty() ? std::string() : DidYouMean((*tokens)[0].text, actions));
        return std::nullopt;
    }
    const ActionRule& rule = *parsed.rule;
    // Holds the words but not the options, as the prefix of later errors. The options are listed
    // separately by KnownOptions when one is not recognised.
    std::string usage = std::string(a_verb) + (rule.action.empty() ? "" : " ") + std::string(rule.action);
    for (const auto word : rule.words) {
        usage += " " + std::string(word);
    }
    // Index of the next unread token; a matched action name has already used token 0.
    std::size_t next = rule.action.empty() ? 0 : 1;
    for (auto word : rule.words) {
        // "[ID,...|gone]": a word that may be left out (then "")
        const bool optional =
            word.size() > 2 && word.front() == '[' && word.back() == ']' && word != "[TEXT]";
        if (optional) {
            word = word.substr(1, word.size() - 2);
            // A token with an '=' belongs to the options, so the word counts as left out. The
            // empty entry keeps later words at their usual index, but nothing is added to ids, so
            // positions in ids shift when an optional ID or number is missing.
            if (next >= tokens->size() || (*tokens)[next].equals != std::string::npos) {
                parsed.words.emplace_back();
                continue;
            }
        }
        const WordKind kind = KindOf(word);
        if (kind == WordKind::kRest) {
            std::string rest;
            // Tokens with an '=' are taken too, so no options remain for the loop further down.
            // With no tokens left the word is simply "".
            for (; next < tokens->size(); ++next) {
                rest += (rest.empty() ? "" : " ") + (*tokens)[next].text;
            }
            parsed.words.push_back(rest);
            break;
        }
        if (kind == WordKind::kAsWritten && next < tokens->size()) {
            // Cuts from the original text at the token's start offset instead of using the token,
            // because the token's own text has lost its quotes and escapes. Moving next to the end
            // keeps the option loop from reading the same text again.
            parsed.words.push_back(Trim(a_text.substr((*tokens)[next].start)));
            next = tokens->size();
            break;
        }
        // Stops an option from being taken for a missing word: "form add 0x1 editor=x" against the
        // words ID TYPE reports "form add needs ID TYPE".
        if (next >= tokens->size() || (*tokens)[next].equals != std::string::npos) {
            std::string words;
            for (const auto w : rule.words) {
                words += (words.empty() ? "" : " ") + std::string(w);
            }
            a_error = std::string(a_verb) + (rule.action.empty() ? "" : " ") + std::string(rule.action) +
                      " needs " + words;
            return std::nullopt;
        }
        const std::string& text = (*tokens)[next++].text;
        if (kind == WordKind::kNumber || kind == WordKind::kID) {
            std::uint32_t value = 0;
            if (!ReadNumber(kind, text, value, a_error)) {
                a_error = usage + ": " + std::string(word) + " is " + a_error;
                return std::nullopt;
            }
            parsed.ids.push_back(value);
        } else if (kind == WordKind::kList) {
            // Parsed only to report a bad list when the line is read; the result is dropped and
            // the run parses the text in words again.
            if (!ParseIDList(word, text, a_error)) {
                a_error = usage + ": " + a_error;
                return std::nullopt;
            }
        } else if (kind == WordKind::kSigned) {
            std::int32_t value = 0;
            // from_chars takes "-2" but no leading '+' or blank. Comparing end with the end of the
            // text rejects "5x", and ec rejects values outside 32 bits such as 3000000000.
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (ec != std::errc() || end != text.data() + text.size()) {
                a_error = usage + ": " + std::string(word) + " is no whole number: " + text;
                return std::nullopt;
            }
        } else if (kind == WordKind::kChoice) {
            const auto choices = Choices(word);
            std::vector<std::string_view> shown;
            // Points into choices, which must not change while it is in use. It stays null for
            // purely literal choices such as "on|off", which then add nothing to ids; with several
            // upper-case choices the last one decides the kind.
            const std::string_view* kindChoice = nullptr;
            for (const auto& choice : choices) {
                shown.push_back(!IsKindWord(choice)                 ? choice
                                : KindOf(choice) == WordKind::kList ? std::string_view("a list of form IDs")
                                                                    : std::string_view("a form ID"));
                kindChoice = IsKindWord(choice) ? &choice : kindChoice;
            }
            const bool named = std::ranges::find(choices, std::string_view(text)) != choices.end();
            std::uint32_t value = 0;
            std::string error;
            const WordKind choiceKind = kindChoice ? KindOf(*kindChoice) : WordKind::kText;
            // Evaluated even when the text matched a literal, since value is filled here. For
            // "REF|none", "0x14" stores 20, while "none" fails to parse and leaves value at 0.
            const bool read = choiceKind == WordKind::kList
                                  ? ParseIDList(word, text, error).has_value()
                                  : kindChoice && ReadNumber(choiceKind, text, value, error);
            if (!named && !read) {
                a_error = std::string(a_verb) + (rule.action.empty() ? "" : " ") + std::string(rule.action) +
                          " needs " + Joined(shown, " or ") + " for " + std::string(word) + ", not " + text;
                return std::nullopt;
            }
            if (kindChoice && choiceKind != WordKind::kList) {
                parsed.ids.push_back(value); // "none" reads as 0
            }
        }
        parsed.words.push_back(text);
    }
    for (; next < tokens->size(); ++next) {
        const Word& token = (*tokens)[next];
        const bool valued = token.equals != std::string::npos;
        const std::string name = token.text.substr(0, token.equals);
        // Both the name and the presence of a value must match, so "deleted=1" does not match the
        // flag "deleted", and a bare "count" does not match "count=N". The second case gets its
        // own message about the missing value.
        const auto known = std::ranges::find_if(rule.options, [&](std::string_view a_option) {
            return OptionName(a_option) == name && (a_option.find('=') != std::string_view::npos) == valued;
        });
        if (known == rule.options.end()) {
            const bool needsValue =
                !valued && std::ranges::find_if(rule.options, [&](std::string_view a_option) {
                               return OptionName(a_option) == name;
                           }) != rule.options.end();
            a_error = usage + (needsValue ? ": " + name + " needs a value (" + name + "=...)"
                                          : " does not know " + (valued ? name + "=" : name) + " (it takes " +
                                                KnownOptions(rule) + ")");
            return std::nullopt;
        }
        const std::string value = valued ? token.text.substr(token.equals + 1) : std::string();
        if (valued && !CheckValue(name, known->substr(known->find('=') + 1), value, a_error)) {
            return std::nullopt;
        }
        // A repeated option overwrites the earlier one, so the last value counts.
        parsed.options[name] = value;
    }
    // Runs last so that the check sees the complete words, ids and options, and can store its
    // result in parsed.value for the run.
    if (rule.check && !rule.check(parsed, a_error)) {
        return std::nullopt;
    }
    return parsed;
}

bool RunAction(GameRun& a_game, const Step& a_step, std::string& a_error)
{
    // The step's parsed value must hold an ActionText made by ParseAction; any_cast throws
    // std::bad_any_cast for another type.
    const auto& text = std::any_cast<const ActionText&>(a_step.parsed);
    const bool done = text.rule->run(text, a_error);
    // Printed before returning on failure as well, so whatever the game logged during a failed
    // action still appears.
    a_game.PrintNew();
    return done;
}

std::optional<std::vector<std::uint32_t>> ParseIDList(std::string_view a_option, const std::string& a_text,
                                                      std::string& a_error)
{
    std::vector<std::uint32_t> ids;
    // Empty text is a valid empty list, so an option like "keywords=" is accepted.
    if (a_text.empty()) {
        return ids;
    }
    std::size_t start = 0;
    while (true) {
        const auto comma = a_text.find(',', start);
        std::string error;
        // For the last item comma is npos and the count becomes huge, which substr clips to the
        // end. "0x1,0x2" reads "0x1" from 0, then "0x2" from 4.
        const auto id = ParseFormID(std::string_view(a_text).substr(start, comma - start), error);
        if (!id) {
            a_error = std::string(a_option) + "= needs form IDs separated by commas: " + error;
            return std::nullopt;
        }
        ids.push_back(*id);
        if (comma == std::string::npos) {
            return ids;
        }
        start = comma + 1;
    }
}

std::optional<std::vector<float>> ParseFloatList(std::string_view a_option, const std::string& a_text,
                                                 std::string& a_error)
{
    std::vector<float> values;
    std::size_t start = 0;
    while (!a_text.empty()) {
        const auto comma = a_text.find(',', start);
        const std::string word = a_text.substr(start, comma - start);
        char* end = nullptr;
        const float value = std::strtof(word.c_str(), &end);
        // The empty test catches "1,," and the trailing comma in "1,", where strtof would stop on
        // the terminator and look successful. One bad item rejects the whole list.
        if (word.empty() || !end || *end != '\0' || !std::isfinite(value)) {
            a_error = std::string(a_option) + "= needs numbers separated by commas: not a number: " + word;
            return std::nullopt;
        }
        values.push_back(value);
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return values;
}

std::optional<std::vector<RE::TESForm*>> FormsOfList(std::string_view a_option, const std::string& a_text,
                                                     std::string& a_error)
{
    const auto ids = ParseIDList(a_option, a_text, a_error);
    if (!ids) {
        return std::nullopt;
    }
    std::vector<RE::TESForm*> forms;
    for (const std::uint32_t id : *ids) {
        // An ID of 0 skips the lookup and stays as a null entry, so forms and IDs keep the same
        // positions. A non-zero ID without a form fails the whole list.
        RE::TESForm* form = id ? FindAnyForm(id, a_error) : nullptr;
        if (id && !form) {
            return std::nullopt;
        }
        forms.push_back(form);
    }
    return forms;
}

// A missing option is a success that leaves a_out untouched, so a caller must look at a_out, not
// the return value, to learn whether it was given. A malformed one empties a_out.
bool OptionID(const ActionText& a_text, std::string_view a_option, std::optional<std::uint32_t>& a_out,
              std::string& a_error)
{
    const auto text = a_text.Option(a_option);
    if (!text) {
        return true;
    }
    a_out = ParseFormID(*text, a_error);
    if (!a_out) {
        a_error = std::string(a_option) + "= needs a form ID: " + a_error;
    }
    return a_out.has_value();
}

// Follows the same contract as OptionID but reads plain digits as decimal: "10" gives 10 here and
// 16 there.
bool OptionNumber(const ActionText& a_text, std::string_view a_option, std::optional<std::uint32_t>& a_out,
                  std::string& a_error)
{
    const auto text = a_text.Option(a_option);
    if (!text) {
        return true;
    }
    a_out = ParseUnsigned(*text, a_error);
    if (!a_out) {
        a_error = std::string(a_option) + "= needs a number: " + a_error;
    }
    return a_out.has_value();
}

// a_error is written only when the lookup fails, so an earlier message survives a successful call.
RE::TESForm* FindAnyForm(std::uint32_t a_id, std::string& a_error)
{
    RE::TESForm* form = sim::World::Get().LookupByID(a_id);
    if (!form) {
        a_error = "the game has no form " + HexID(a_id);
    }
    return form;
}

RE::TESForm* FindFormOfType(std::uint32_t a_id, bool (*a_matches)(std::uint8_t), std::string_view a_noun,
                            std::string& a_error)
{
    RE::TESForm* form = FindAnyForm(a_id, a_error);
    // FindForm casts the result to its class with an unchecked static_cast, so this test of the
    // type byte is what makes that cast valid; a_matches must belong to the class being cast to.
    if (form && !a_matches(form->formTypeCode)) {
        a_error = "form " + HexID(a_id) + " is no " + std::string(a_noun);
        return nullptr;
    }
    return form;
}

} // namespace host
