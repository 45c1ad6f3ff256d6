/*
 * Turns scenario text into checked steps, literals into script values, and values back into
 * printable text. ReadSteps takes one line at a time, strips its comment, finds the verb in the
 * given table and lets that verb's rules or parser read the rest. ParseCall reads one native call
 * by driving a LiteralReader, whose methods move a shared position through the text. Object
 * literals are only named while parsing; FindObject looks them up later, so a call can be parsed
 * before its objects exist. Parsers that fail leave a message in their error argument.
 */
#include "Scenario.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <utility>

#include "sim/Quests.h"
#include "sim/World.h"

namespace host {
namespace {

// What a backslash and the character after it stand for inside quotes.
char Unescape(char a_escaped)
{
    // A character with no meaning of its own stands for itself, which is how an escaped quote and
    // an escaped backslash work.
    return a_escaped == 'n' ? '\n' : a_escaped == 't' ? '\t' : a_escaped == 'r' ? '\r' : a_escaped;
}

std::optional<sim::Value> FindForm(std::span<const std::uint32_t> a_numbers)
{
    auto* form = sim::World::Get().LookupByID(a_numbers[0]);
    return form ? std::optional(sim::Value::Form(form)) : std::nullopt;
}

std::optional<sim::Value> FindAlias(std::span<const std::uint32_t> a_numbers)
{
    // Both indexes exist because the table below asks for two numbers and ReadObject refuses any
    // other count.
    auto* alias = sim::Quests::Get().FindAlias(a_numbers[0], a_numbers[1]);
    return alias ? std::optional(sim::Value::Alias(alias)) : std::nullopt;
}

// clang-format off
const ObjectLiteral kObjectLiterals[] = {
    {"form:", "form:0x14", "form", 1, sim::Value::Kind::kForm, FindForm},
    {"alias:", "alias:0x1A2B3/3", "alias", 2, sim::Value::Kind::kAlias, FindAlias},
};
// clang-format on

} // namespace

std::string Trim(std::string_view a_text)
{
    // The carriage return counts as a blank because std::getline leaves one at the end of a line
    // that ends in CR LF.
    const auto first = a_text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = a_text.find_last_not_of(" \t\r");
    return std::string(a_text.substr(first, last - first + 1));
}

// Keeps empty parts except after a final separator: "a,,b" gives a, an empty part and b, while
// "a," gives only a. Empty text gives no parts.
std::vector<std::string> SplitAt(std::string_view a_text, char a_separator)
{
    std::vector<std::string> parts;
    while (!a_text.empty()) {
        const auto at = a_text.find(a_separator);
        parts.emplace_back(a_text.substr(0, at));
        a_text = at == std::string_view::npos ? std::string_view() : a_text.substr(at + 1);
    }
    return parts;
}

std::string HexID(std::uint32_t a_id)
{
    char text[16];
    std::snprintf(text, sizeof(text), "0x%X", a_id);
    return text;
}

bool IsName(std::string_view a_text)
{
    if (a_text.empty()) {
        return false;
    }
    for (const char c : a_text) {
        // The cast is needed because std::isalnum is undefined for negative values, which bytes
        // above 0x7F have where char is signed.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
            return false;
        }
    }
    return true;
}

// Splits at blanks outside quotes and joins quoted and bare pieces that touch. The input name="Red
// Door" becomes one word with the text name=Red Door; its quoted is true and its equals is 4.
// start counts in a_text, but equals counts in the word's text, from which quotes and escapes are
// already gone.
std::optional<std::vector<Word>> ReadWords(std::string_view a_text, std::string& a_error)
{
    std::vector<Word> words;
    std::size_t i = 0;
    while (true) {
        while (i < a_text.size() && (a_text[i] == ' ' || a_text[i] == '\t')) {
            ++i;
        }
        if (i >= a_text.size()) {
            return words;
        }
        Word word;
        word.start = i;
        while (i < a_text.size() && a_text[i] != ' ' && a_text[i] != '\t') {
            const char c = a_text[i++];
            // Notes only the first = outside quotes. The loop for quoted text below does not set
            // it, so a word that is quoted as a whole has no equals even if it contains the sign.
            if (c == '=' && word.equals == std::string::npos) {
                word.equals = word.text.size();
            }
            if (c != '"') {
                word.text.push_back(c);
                continue;
            }
            word.quoted = true;
            while (i < a_text.size() && a_text[i] != '"') {
                char inside = a_text[i++];
                if (inside == '\\' && i < a_text.size()) {
                    inside = Unescape(a_text[i++]);
                }
                word.text.push_back(inside);
            }
            // The loop above stops at the closing quote or at the end of the text, and only the
            // second is an error.
            if (i >= a_text.size()) {
                a_error = "unterminated text";
                return std::nullopt;
            }
            ++i;
        }
        words.push_back(std::move(word));
    }
}

std::optional<std::vector<std::string>> WordTexts(std::string_view a_text, std::string& a_error)
{
    auto words = ReadWords(a_text, a_error);
    if (!words) {
        return std::nullopt;
    }
    std::vector<std::string> texts;
    for (auto& word : *words) {
        texts.push_back(std::move(word.text));
    }
    return texts;
}

// A # opens a comment only outside quotes, and only at the start of the line or after a blank. So
// a#b stays whole, while in "show 1 # note" the part from the # on is cut.
std::string_view WithoutComment(std::string_view a_line)
{
    bool quoted = false;
    for (std::size_t i = 0; i < a_line.size(); ++i) {
        const char c = a_line[i];
        if (quoted && c == '\\') {
            // Steps over the escaped character, so an escaped quote does not end the quoted text.
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == '#' && (i == 0 || a_line[i - 1] == ' ' || a_line[i - 1] == '\t')) {
            return a_line.substr(0, i);
        }
    }
    return a_line;
}

// Counts the fewest insertions, removals and replacements that turn one name into the other,
// ignoring ASCII case: plce and place are 1 apart. One row is enough: before the pass for i it
// holds the costs for the first i - 1 characters of a_left, and afterwards those for the first i.
std::size_t Distance(std::string_view a_left, std::string_view a_right)
{
    const auto lower = [](char a_c) { return a_c >= 'A' && a_c <= 'Z' ? static_cast<char>(a_c + 32) : a_c; };
    std::vector<std::size_t> row(a_right.size() + 1);
    for (std::size_t j = 0; j < row.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a_left.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= a_right.size(); ++j) {
            // Saved before row[j] is overwritten, because the next column needs this old value as
            // its diagonal.
            const std::size_t above = row[j];
            const std::size_t change = diagonal + (lower(a_left[i - 1]) == lower(a_right[j - 1]) ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, change});
            diagonal = above;
        }
    }
    return row.back();
}

std::string DidYouMean(std::string_view a_name, std::span<const std::string_view> a_known)
{
    std::string_view best;
    std::size_t bestDistance = 0;
    for (const auto known : a_known) {
        const auto distance = Distance(a_name, known);
        // A strict comparison keeps the earliest of several equally near names. The empty test
        // lets the first name in, while bestDistance is still 0.
        if (best.empty() || distance < bestDistance) {
            best = known;
            bestDistance = distance;
        }
    }
    // a name that shares too little with the nearest one gets no guess
    const std::size_t limit = std::max<std::size_t>(2, a_name.size() / 3);
    // A name of 4 characters allows a distance of 2, and one of 12 allows 12 / 3 = 4.
    return !best.empty() && bestDistance <= limit ? " (did you mean " + std::string(best) + "?)"
                                                  : std::string();
}

// Moves past blanks before it tests, so blanks after the last argument do not count as one more
// argument.
bool LiteralReader::AtEnd()
{
    SkipBlanks();
    return pos_ >= text_.size();
}

// Picks the reader by the first character and leaves pos_ on it; ReadString and ReadArray step
// over their opening mark themselves. Every other literal is cut out as a word and classified by
// its spelling.
bool LiteralReader::Read(CallLiteral::Argument& a_out, std::string& a_error)
{
    SkipBlanks();
    if (pos_ >= text_.size()) {
        a_error = "missing argument";
        return false;
    }
    if (text_[pos_] == '"') {
        return ReadString(a_out, a_error);
    }
    if (text_[pos_] == '[') {
        return ReadArray(a_out, a_error);
    }
    const std::string word = ReadWord();
    return Classify(word, a_out, a_error);
}

void LiteralReader::SkipBlanks()
{
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) {
        ++pos_;
    }
}

std::string LiteralReader::ReadWord()
{
    const auto start = pos_;
    // A comma or closing bracket ends the word, so [1,2] comes apart without blanks. A stray comma
    // between arguments yields an empty word, which Classify refuses.
    while (pos_ < text_.size() && text_[pos_] != ' ' && text_[pos_] != '\t' && text_[pos_] != ',' &&
           text_[pos_] != ']') {
        ++pos_;
    }
    return std::string(text_.substr(start, pos_ - start));
}

bool LiteralReader::ReadString(CallLiteral::Argument& a_out, std::string& a_error)
{
    ++pos_;
    std::string value;
    while (pos_ < text_.size() && text_[pos_] != '"') {
        char c = text_[pos_++];
        if (c == '\\' && pos_ < text_.size()) {
            c = Unescape(text_[pos_++]);
        }
        value.push_back(c);
    }
    // Reaching the end here means that no closing quote was found; otherwise pos_ is on that quote
    // and is moved past it.
    if (pos_ >= text_.size()) {
        a_error = "unterminated text";
        return false;
    }
    ++pos_;
    a_out.value = sim::Value::String(std::move(value));
    return true;
}

bool LiteralReader::ReadArray(CallLiteral::Argument& a_out, std::string& a_error)
{
    ++pos_;
    std::vector<CallLiteral::Argument> elements;
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == ']') {
        ++pos_;
    } else {
        while (true) {
            // refused before it is read, so no depth of brackets recurses
            SkipBlanks();
            if (pos_ < text_.size() && text_[pos_] == '[') {
                a_error = "arrays of arrays are not script values";
                return false;
            }
            CallLiteral::Argument element;
            if (!Read(element, a_error)) {
                return false;
            }
            elements.push_back(std::move(element));
            SkipBlanks();
            // Another element has to follow a comma: in [1,] the next read finds an empty word at
            // the bracket and fails.
            if (pos_ < text_.size() && text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < text_.size() && text_[pos_] == ']') {
                ++pos_;
                break;
            }
            a_error = "expected ',' or ']' in an array";
            return false;
        }
    }

    // The first element that is not none sets the type, and none fits any type. So [none, 1, 2] is
    // an Int array, [1, 2.5] is refused, and an empty array or one of nothing but none keeps
    // kNone.
    sim::Value::Kind kind = sim::Value::Kind::kNone;
    std::vector<sim::Value> values;
    for (auto& element : elements) {
        const auto elementKind = element.value.kind;
        if (elementKind != sim::Value::Kind::kNone) {
            if (kind != sim::Value::Kind::kNone && kind != elementKind) {
                a_error = "an array's elements must be of one type";
                return false;
            }
            kind = elementKind;
        }
        // Gets one entry per element, whether or not it names an object, so the same index means
        // the same element in both lists.
        a_out.elementObjects.push_back(element.object);
        values.push_back(std::move(element.value));
    }
    a_out.value = sim::Value::Array(kind, std::move(values));
    return true;
}

bool LiteralReader::Classify(const std::string& a_word, CallLiteral::Argument& a_out, std::string& a_error)
{
    if (a_word == "true" || a_word == "false") {
        a_out.value = sim::Value::Bool(a_word == "true");
        return true;
    }
    if (a_word == "none") {
        a_out.value = sim::Value::None();
        return true;
    }
    for (const auto& literal : ObjectLiterals()) {
        // Has to come before the number tests: form:0x1E contains an E and would otherwise be
        // tried as a Float and refused.
        if (a_word.rfind(literal.prefix, 0) == 0) {
            return ReadObject(literal, std::string_view(a_word).substr(literal.prefix.size()), a_out,
                              a_error);
        }
    }
    // A dot or an exponent letter marks a Float. In 0x1E the E is a digit, so words that start
    // with 0x go to the Int branch.
    if (a_word.find_first_of(".eE") != std::string::npos && a_word.rfind("0x", 0) != 0) {
        char* end = nullptr;
        const float value = std::strtof(a_word.c_str(), &end);
        // Tells a number too large for a Float from other input: 1e39 becomes infinite as a float
        // but is finite as a double.
        if (end && *end == '\0' && !std::isfinite(value) &&
            std::isfinite(std::strtod(a_word.c_str(), nullptr))) {
            a_error = a_word + " is out of the Float range";
            return false;
        }
        if (end && *end == '\0') {
            a_out.value = sim::Value::Float(value);
            return true;
        }
    } else {
        // decimal within the Int range, or 0x and up to eight hexadecimal digits (the Int's bits)
        const bool negative = !a_word.empty() && a_word[0] == '-';
        const std::string_view magnitudeText = std::string_view(a_word).substr(negative ? 1 : 0);
        const bool hex = magnitudeText.starts_with("0x") || magnitudeText.starts_with("0X");
        std::string magnitudeError;
        const auto magnitude = ParseUnsigned(magnitudeText, magnitudeError);
        // The limit depends on the spelling: 2147483647 is the largest plain decimal and
        // -2147483648 the smallest, while 0xFFFFFFFF is taken as bits and gives -1.
        const std::uint32_t limit = hex ? 0xFFFFFFFFu : negative ? 0x80000000u : 0x7FFFFFFFu;
        if (magnitude && *magnitude <= limit) {
            // Negates while still unsigned. 0u - 0x80000000 is 0x80000000 again, which converts to
            // -2147483648; negating that value as a signed number would overflow.
            const auto value =
                negative ? static_cast<std::int32_t>(0u - *magnitude) : static_cast<std::int32_t>(*magnitude);
            a_out.value = sim::Value::Int(value);
            return true;
        }
        // Relies on the wording in ParseUnsigned, whose message for too large a number ends in
        // "range". Change that text and 4294967296 would be reported as no literal at all.
        if (magnitude || magnitudeError.ends_with("range")) {
            a_error = a_word + " is out of the Int range";
            return false;
        }
    }
    a_error = "not a literal: " + a_word;
    return false;
}

// Reads the numbers after the prefix, separated by slashes: alias:0x1A2B3/3 gives 0x1A2B3 and 3.
// Only the first is hexadecimal without 0x, so alias:10/10 means quest 0x10 and alias 10. An empty
// part, as in form:0x14/, is an error.
bool LiteralReader::ReadObject(const ObjectLiteral& a_literal, std::string_view a_text,
                               CallLiteral::Argument& a_out, std::string& a_error)
{
    // Keeps a pointer to the literal's table entry, which stays valid because the table is a
    // constant array at namespace scope.
    ObjectName name{&a_literal, {}};
    while (true) {
        const auto slash = a_text.find('/');
        // the first number is a form ID, hexadecimal as the console shows it
        const auto number = name.numbers.empty() ? ParseFormID(a_text.substr(0, slash), a_error)
                                                 : ParseUnsigned(a_text.substr(0, slash), a_error);
        if (!number) {
            return false;
        }
        name.numbers.push_back(*number);
        if (slash == std::string_view::npos) {
            break;
        }
        a_text.remove_prefix(slash + 1);
    }
    // The finders index the numbers without a check, so this count has to match before the name is
    // passed on.
    if (name.numbers.size() != a_literal.numbers) {
        a_error = "not a literal: " + std::string(a_literal.prefix) + " takes " +
                  std::to_string(a_literal.numbers) + " number" + (a_literal.numbers == 1 ? "" : "s") + " (" +
                  std::string(a_literal.example) + ")";
        return false;
    }
    // The value carries only the kind for now, which is enough for ReadArray to compare element
    // types. The name goes into object, for FindObject to resolve.
    a_out.value = sim::Value::None();
    a_out.value.kind = a_literal.kind;
    a_out.object = std::move(name);
    return true;
}

std::span<const ObjectLiteral> ObjectLiterals()
{
    return kObjectLiterals;
}

// Resolves a name through the finder of its own literal. If nothing is found the result is empty
// and the error lists the numbers in hexadecimal, as in "the game has no alias 0x1A2B3/0x3".
std::optional<sim::Value> FindObject(const ObjectName& a_name, std::string& a_error)
{
    auto found = a_name.literal->find(a_name.numbers);
    if (!found) {
        std::string numbers;
        for (const auto number : a_name.numbers) {
            char text[16];
            std::snprintf(text, sizeof(text), "0x%X", number);
            numbers += (numbers.empty() ? "" : "/") + std::string(text);
        }
        a_error = "the game has no " + std::string(a_name.literal->noun) + " " + numbers;
    }
    return found;
}

// Reads decimal digits, or hexadecimal ones after 0x, and accepts nothing before or after them.
// from_chars takes no sign for an unsigned type, so -1 is refused; Classify strips the minus sign
// itself.
std::optional<std::uint32_t> ParseUnsigned(std::string_view a_text, std::string& a_error)
{
    std::string_view digits = a_text;
    int base = 10;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.remove_prefix(2);
        base = 16;
    }
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // from_chars moves end past all the digits even when the number is too large. This test
    // therefore reports 4294967296 as out of range, while the same digits followed by a letter
    // count as no number.
    if (ec == std::errc::result_out_of_range && end == digits.data() + digits.size()) {
        a_error = std::string(a_text) + " is out of the 32-bit range";
        return std::nullopt;
    }
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
        a_error = "not a 32-bit number: " + std::string(a_text);
        return std::nullopt;
    }
    return value;
}

// Differs from ParseUnsigned in that the digits are hexadecimal with or without 0x: 14 means 0x14,
// which is 20.
std::optional<std::uint32_t> ParseFormID(std::string_view a_text, std::string& a_error)
{
    std::string_view digits = a_text;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.remove_prefix(2);
    }
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (ec == std::errc::result_out_of_range && end == digits.data() + digits.size()) {
        a_error = std::string(a_text) + " is out of the form ID range";
        return std::nullopt;
    }
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
        a_error = "not a form ID: " + std::string(a_text);
        return std::nullopt;
    }
    return value;
}

// The first bad line drops the steps read so far and returns an empty vector with a_error set, so
// no caller gets part of a scenario. An empty vector without an error means that the text holds no
// steps.
std::vector<Step> ReadSteps(std::string_view a_text, std::span<const Verb> a_verbs,
                            std::optional<ParseError>& a_error)
{
    std::vector<Step> steps;
    // editors on Windows may start a file with a UTF-8 byte-order mark
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (a_text.starts_with(kByteOrderMark)) {
        a_text.remove_prefix(kByteOrderMark.size());
    }
    std::istringstream lines{std::string(a_text)};
    std::string raw;
    int number = 0;
    std::vector<std::string_view> names;
    for (const auto& verb : a_verbs) {
        names.push_back(verb.name);
    }
    while (std::getline(lines, raw)) {
        // Counts blank and comment lines too, so the number in an error matches the line in the
        // file.
        ++number;
        // The comment goes first, so that the blanks in front of it are trimmed as well.
        const std::string line = Trim(WithoutComment(raw));
        if (line.empty()) {
            continue;
        }
        const auto blank = line.find_first_of(" \t");
        Step step{
            number, line.substr(0, blank), blank == std::string::npos ? "" : Trim(line.substr(blank)), {}};

        const auto found = std::ranges::find(a_verbs, std::string_view(step.verb), &Verb::name);
        if (found == a_verbs.end()) {
            a_error = ParseError{number, "unknown step '" + step.verb + "'" + DidYouMean(step.verb, names)};
            return {};
        }
        const Verb* verb = &*found;
        const std::string arguments =
            verb->actions ? ActionArguments(verb->actions()) : std::string(verb->arguments);
        // An argument text that starts with [ marks the argument as optional. Any other text makes
        // it required, and an empty one, tested next, allows no words at all.
        if (!arguments.empty() && arguments.front() != '[' && step.rest.empty()) {
            a_error = ParseError{number, "'" + step.verb + "' needs an argument"};
            return {};
        }
        if (arguments.empty() && !step.rest.empty()) {
            a_error = ParseError{number, step.verb + " takes no words: " + step.rest};
            return {};
        }
        std::string error;
        // A verb with actions is read by its rules alone; its parse function is tried only when it
        // has none. A verb with neither keeps its text in rest, unparsed.
        if (verb->actions) {
            auto parsed = ParseAction(verb->name, step.rest, verb->actions(), error);
            if (!parsed) {
                a_error = ParseError{number, error};
                return {};
            }
            step.parsed = std::move(*parsed);
        } else if (verb->parse && !verb->parse(step.rest, step.parsed, error)) {
            a_error = ParseError{number, error};
            return {};
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

// The name ends at the first blank, and blanks, not commas, separate the arguments: after the
// name, 1 "two" [3, 4] is three arguments. Objects in them are still unresolved names when this
// returns.
std::optional<CallLiteral> ParseCall(const std::string& a_text, std::string& a_error)
{
    const auto blank = a_text.find_first_of(" \t");
    CallLiteral call;
    call.function = a_text.substr(0, blank);
    for (const char c : call.function) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
            a_error = "not a native's name: " + call.function;
            return std::nullopt;
        }
    }
    LiteralReader args(blank == std::string::npos ? std::string_view()
                                                  : std::string_view(a_text).substr(blank));
    while (!args.AtEnd()) {
        CallLiteral::Argument argument;
        if (!args.Read(argument, a_error)) {
            return std::nullopt;
        }
        call.args.push_back(std::move(argument));
    }
    return call;
}

std::optional<float> ParseSeconds(const std::string& a_text, std::string& a_error)
{
    char* end = nullptr;
    const float seconds = std::strtof(a_text.c_str(), &end);
    // The number has to use up the whole text, so 0.5s is refused. The finite test also turns away
    // inf and nan, which strtof accepts; zero is allowed.
    if (a_text.empty() || !end || *end != '\0' || !std::isfinite(seconds) || seconds < 0.0f) {
        a_error = "hold needs a number of seconds: hold 0.5";
        return std::nullopt;
    }
    return seconds;
}

// Gives plain ASCII on one line, whatever the bytes: a byte outside it becomes its two hexadecimal
// digits, so 0xC3 is shown as \xC3. Backslashes pass unchanged, so the result is for reading and
// cannot be parsed back with certainty.
std::string Printable(std::string_view a_text)
{
    std::string out;
    for (const char c : a_text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out.push_back(c);
        } else if (c == '\n' || c == '\r' || c == '\t' || c == '\0') {
            out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : c == '\t' ? "\\t" : "\\0";
        } else {
            constexpr char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0xF]);
        }
    }
    return out;
}

// Limits what a long value can print. Strings are quoted, escaped and cut, arrays are shown
// element by element through this same function, and other kinds are left to sim::ToString.
std::string Shown(const sim::Value& a_value)
{
    constexpr std::size_t kTextBytes = 200;
    constexpr std::size_t kEntries = 20;
    if (a_value.kind == sim::Value::Kind::kString) {
        const std::string_view text = a_value.s;
        std::string out = "\"";
        // The limit counts bytes before escaping, so the output can be longer than 200 characters.
        // Bytes of 0x80 and above are kept as they are, unlike in Printable.
        for (const char c : text.substr(0, kTextBytes)) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (c == '\n' || c == '\r' || c == '\t') {
                out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
            } else if (byte < 0x20 || byte == 0x7F) {
                constexpr char kHex[] = "0123456789ABCDEF";
                out += "\\x";
                out += kHex[byte >> 4];
                out += kHex[byte & 0xF];
            } else {
                out += c;
            }
        }
        out += "\"";
        // The full size follows the closing quote, so a cut text is not taken for a whole one: 250
        // bytes show the first 200 and then "... (250 bytes)".
        if (text.size() > kTextBytes) {
            out += "... (" + std::to_string(text.size()) + " bytes)";
        }
        return out;
    }
    if (a_value.kind == sim::Value::Kind::kArray) {
        std::string out = "[";
        for (std::size_t i = 0; i < a_value.elements.size() && i < kEntries; ++i) {
            out += (i ? ", " : "") + Shown(a_value.elements[i]);
        }
        // With 25 elements the first 20 are shown, followed by ", ... (25 entries)".
        if (a_value.elements.size() > kEntries) {
            out += ", ... (" + std::to_string(a_value.elements.size()) + " entries)";
        }
        return out + "]";
    }
    return sim::ToString(a_value);
}

std::string UnescapeText(const std::string& a_text)
{
    std::string out;
    for (std::size_t i = 0; i < a_text.size(); ++i) {
        // Only n and r have a special meaning here; any other escaped character stands for itself.
        // A lone backslash at the end has nothing to escape and is kept.
        if (a_text[i] == '\\' && i + 1 < a_text.size()) {
            const char next = a_text[++i];
            out.push_back(next == 'n' ? '\n' : next == 'r' ? '\r' : next);
        } else {
            out.push_back(a_text[i]);
        }
    }
    return out;
}

} // namespace host
