/*
 * Carries out the interface verbs of a scenario by calling the simulated game and printing what
 * happened. Menu, console, hud and photomode are tables of ActionRule rows, handed out as spans,
 * while sounds is a plain step function. A row can name two functions: a check, which may reject
 * the step's words and leave a parsed value in its value field, and a run function, which gets the
 * step as const and reads that value back with std::any_cast. The type stored and the type cast to
 * must match exactly. A function that fails sets a_error and returns false; what one step changes
 * for the next is held by the sim classes.
 */
#include "InterfaceVerbs.h"

#include <any>
#include <cstdio>
#include <optional>
#include <vector>

#include "ActionText.h"
#include "GameRun.h"
#include "Scenario.h"
#include "sim/Console.h"
#include "sim/HUDNotifications.h"
#include "sim/MenuSounds.h"
#include "sim/Menus.h"
#include "sim/PhotoMode.h"
#include "sim/World.h"

namespace host::InterfaceVerbs {
namespace {

// UTF-8 to 16-bit characters; a byte that starts no valid sequence stands for U+FFFD.
std::u16string Widen(std::string_view a_text)
{
    // Decodes one sequence per turn by collecting six payload bits from each continuation byte.
    // For C3 A9 the lead gives length 2 and code 3, then (3 << 6) | 0x29 makes 0xE9, one 16-bit
    // character.
    std::u16string wide;
    for (std::size_t i = 0; i < a_text.size();) {
        const auto lead = static_cast<unsigned char>(a_text[i]);
        // Length 0 marks a byte that can't lead here: a continuation byte, or a lead of 0xF0 and
        // up. Sequences stop at three bytes, so each result fits one char16_t and no surrogate
        // pairs are built; a four-byte character gives four U+FFFD, one per byte.
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 0;
        char32_t code = length == 1 ? lead : length == 2 ? (lead & 0x1Fu) : (lead & 0x0Fu);
        // The bounds test comes before the loop, so a sequence cut off by the end of the text is
        // invalid and a_text[i + k] isn't read past the end.
        bool valid = length != 0 && i + length <= a_text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(a_text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3Fu);
        }
        wide.push_back(valid ? static_cast<char16_t>(code) : u'\uFFFD');
        // After a bad sequence only its first byte is skipped, so the next one gets its own chance
        // as a lead: C3 41 yields U+FFFD and then A.
        i += valid ? length : 1;
    }
    return wide;
}

// Reads VALUE in three stages: a lone word that names a value, then an optional prefix (plain,
// wide or uint), then a literal whose kind picks the interface type. On failure a_error is set and
// the result is empty.
std::optional<sim::InterfaceValue> ParseInterfaceValue(std::string_view a_text, std::string& a_error)
{
    using Value = sim::InterfaceValue;
    // Kept apart from a_error and dropped: text that can't be split into words counts as having
    // none, and the literal reader below gets to judge it and word the error.
    std::string wordsError;
    const auto words = WordTexts(a_text, wordsError).value_or(std::vector<std::string>{});
    const std::string first = words.empty() ? std::string() : words[0];
    // The named values need to stand alone. With a second word after it, null isn't matched here
    // and goes on to the literal reader.
    if (words.size() == 1) {
        const std::pair<std::string_view, Value> named[] = {
            {"undefined", Value::Undefined()},
            {"null", Value::Null()},
            {"object", Value::Object()},
            {"array", Value::Array()},
            {"display-object", Value::DisplayObject()},
        };
        for (const auto& [name, value] : named) {
            if (first == name) {
                return value;
            }
        }
    }

    const bool typed = first == "plain" || first == "wide" || first == "uint";
    // Cuts off the prefix but keeps the blank after it: plain "abc" leaves a space and "abc".
    // Without a prefix the whole text is the literal.
    const std::string_view literal = typed ? a_text.substr(a_text.find(first) + first.size()) : a_text;
    // uint doesn't go through the literal reader. It has its own parser, whose message is replaced
    // by one that names the prefix.
    if (first == "uint") {
        std::string error;
        const auto number = ParseUnsigned(Trim(literal), error);
        if (!number) {
            a_error = "uint needs an unsigned 32-bit number";
            return std::nullopt;
        }
        return Value::UInt(*number);
    }
    LiteralReader reader(literal);
    CallLiteral::Argument argument;
    if (!reader.Read(argument, a_error)) {
        return std::nullopt;
    }
    // Refuses leftovers, so 12 13 is an error and not a silent 12.
    if (!reader.AtEnd()) {
        a_error = "one value after the path";
        return std::nullopt;
    }
    const auto kind = argument.value.kind;
    // From here on prefix and literal kind have to agree. A mismatch such as plain 12 passes every
    // test below and ends in the error at the bottom.
    if (first == "plain" && kind == sim::Value::Kind::kString) {
        return Value::String(argument.value.s);
    }
    if (first == "wide" && kind == sim::Value::Kind::kString) {
        return Value::WideString(Widen(argument.value.s));
    }
    // A quoted text without a prefix becomes a managed string; the two other string kinds have to
    // be asked for by prefix.
    if (!typed && kind == sim::Value::Kind::kString) {
        return Value::ManagedString(argument.value.s);
    }
    if (!typed && kind == sim::Value::Kind::kInt) {
        return Value::Int(argument.value.i);
    }
    if (!typed && kind == sim::Value::Kind::kFloat) {
        // Converts the written text straight to double and doesn't use the number the reader
        // parsed; the reader's part is to establish that the literal is a float.
        return Value::Number(std::strtod(Trim(literal).c_str(), nullptr));
    }
    if (!typed && kind == sim::Value::Kind::kBool) {
        return Value::Bool(argument.value.b);
    }
    // Reached by a prefix that doesn't fit its literal, and by a literal kind that has no case
    // above.
    a_error = "not an interface value: " + std::string(a_text);
    return std::nullopt;
}

// An interface value as the host prints values: a text quoted and escaped (a wide one's characters
// past ASCII as ?), other kinds as the game shows them.
std::string ValueText(const sim::InterfaceValue& a_value)
{
    using Kind = sim::InterfaceValue::Kind;
    if (a_value.kind == Kind::kWideString) {
        std::string narrow;
        for (const char16_t c : a_value.w) {
            // One output character per 16-bit unit, so the printed length still equals the length
            // of the wide text.
            narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
        }
        return "wide " + Shown(sim::Value::String(narrow));
    }
    if (a_value.kind == Kind::kString || a_value.kind == Kind::kManagedString) {
        // The printed prefixes are the ones ParseInterfaceValue accepts, and a managed string has
        // none, so output tells the three string kinds apart the same way input does.
        return (a_value.kind == Kind::kString ? "plain " : "") + Shown(sim::Value::String(a_value.s));
    }
    return sim::ToString(a_value);
}

bool OpenConsole(const ActionText&, std::string& a_error)
{
    if (!sim::Console::OpenMenu()) {
        a_error = "the game heap has no room for the menu";
        return false;
    }
    std::printf("console | the Console menu opened\n");
    return true;
}

bool ConsoleLines(const ActionText&, std::string&)
{
    const auto lines = sim::Console::Lines();
    for (const auto& line : lines) {
        std::printf("console | %s\n", line.c_str());
    }
    // Printed for an empty console too, as "0 lines", so the step leaves a trace in the output
    // either way.
    std::printf("console | %zu line%s\n", lines.size(), lines.size() == 1 ? "" : "s");
    return true;
}

bool ConsoleGone(const ActionText&, std::string&)
{
    sim::Console::SetPresent(false);
    std::printf("console | the game's console log is gone\n");
    return true;
}

bool Notify(const ActionText& a_text, std::string& a_error)
{
    const std::string& text = a_text.words[0];
    // The notify row has no check function, so empty text is refused here, when the step runs.
    if (text.empty()) {
        a_error = "hud notify needs the TEXT to show";
        return false;
    }
    // The count is reported, not judged: a notification shown by fewer sites than kSiteCount, or
    // by none, still leaves the step successful.
    const auto shown = sim::HUDNotifications::Raise(text);
    std::printf("hud | \"%s\" shown by %zu of %zu sites\n", text.c_str(), shown,
                sim::HUDNotifications::kSiteCount);
    return true;
}

// A menu's name is one of letters, digits and _.
bool CheckMenuName(ActionText& a_text, std::string& a_error)
{
    // The open, close and get rows use this check directly, and set reaches it through
    // CheckMenuValue. The message takes the action from the matched rule, so it reads "menu open
    // needs a NAME..." for open.
    if (!IsName(a_text.words[0])) {
        a_error = "menu " + std::string(a_text.rule->action) +
                  " needs a NAME of letters, digits and _, not " + Printable(a_text.words[0]);
        return false;
    }
    return true;
}

// set's VALUE, as written: read when the line is read, kept for the run.
bool CheckMenuValue(ActionText& a_text, std::string& a_error)
{
    // The name is checked first, so when both name and value are bad the error is about the name.
    if (!CheckMenuName(a_text, a_error)) {
        return false;
    }
    auto value = ParseInterfaceValue(a_text.words[2], a_error);
    if (!value) {
        return false;
    }
    // Stores a sim::InterfaceValue, the type SetVariable casts to. Storing another type would make
    // that std::any_cast throw std::bad_any_cast.
    a_text.value = std::move(*value);
    return true;
}

bool OpenMenu(const ActionText& a_text, std::string& a_error)
{
    const std::string& name = a_text.words[0];
    auto& menus = sim::Menus::Get();
    // The star map has an opener of its own. Both calls return a pointer, and null from either is
    // reported as a full heap.
    const bool opened =
        name == sim::kStarMapMenu ? menus.OpenStarMap() != nullptr : menus.Open(name) != nullptr;
    if (!opened) {
        a_error = "the game heap has no room for the menu";
        return false;
    }
    std::printf("menu | %s opened\n", name.c_str());
    return true;
}

bool CloseMenu(const ActionText& a_text, std::string& a_error)
{
    const std::string& name = a_text.words[0];
    // Closing a menu that isn't open fails the step, so a scenario can't pass over a misspelt name
    // unnoticed.
    if (!sim::Menus::Get().Close(name)) {
        a_error = "no open menu " + name;
        return false;
    }
    std::printf("menu | %s closed\n", name.c_str());
    return true;
}

bool SetVariable(const ActionText& a_text, std::string& a_error)
{
    const std::string& name = a_text.words[0];
    // Casting to a const reference avoids a copy. It relies on CheckMenuValue having filled the
    // value earlier.
    const auto& value = std::any_cast<const sim::InterfaceValue&>(a_text.value);
    // One false result stands for two cases, no open menu of that name or one without a movie
    // root, which is why the message mentions both.
    if (!sim::Menus::Get().SetVariable(name, a_text.words[1], value)) {
        a_error = "no open menu " + name + " with a movie root";
        return false;
    }
    std::printf("menu | %s %s = %s\n", name.c_str(), a_text.words[1].c_str(), ValueText(value).c_str());
    return true;
}

bool GetVariable(const ActionText& a_text, std::string&)
{
    const std::string& name = a_text.words[0];
    const std::string& path = a_text.words[1];
    // Unlike set, an empty result isn't an error: it prints "is not set" and the step succeeds, so
    // a scenario can show that a variable is absent.
    if (const auto value = sim::Menus::Get().GetVariable(name, path)) {
        std::printf("menu | %s %s = %s\n", name.c_str(), path.c_str(), ValueText(*value).c_str());
    } else {
        std::printf("menu | %s %s is not set\n", name.c_str(), path.c_str());
    }
    return true;
}

bool NoUI(const ActionText&, std::string&)
{
    sim::Menus::Get().SetUIPresent(false);
    std::printf("menu | the game's UI is gone\n");
    return true;
}

bool Queue(const ActionText&, std::string&)
{
    auto& menus = sim::Menus::Get();
    // auto makes this a copy, and it's taken before the queue is processed, so the loop below can
    // still print the messages that were waiting.
    const auto messages = menus.QueuedMessages();
    menus.ProcessMessageQueue();
    for (const auto& message : messages) {
        // Two-way choice: a message other than kShowMessage is printed as hide.
        std::printf("menu | %s %s\n", message.message == sim::Menus::kShowMessage ? "show" : "hide",
                    message.menu.c_str());
    }
    std::printf("menu | %zu queued message%s carried out\n", messages.size(),
                messages.size() == 1 ? "" : "s");
    return true;
}

bool NoQueue(const ActionText&, std::string&)
{
    sim::Menus::Get().SetMessageQueuePresent(false);
    std::printf("menu | the game's interface message queue is gone\n");
    return true;
}

// photomode's entries, as written: form:0xID or none each.
bool CheckEntries(ActionText& a_text, std::string& a_error)
{
    // An empty optional stands for none, which keeps an intentionally empty entry distinct from a
    // form ID.
    std::vector<std::optional<std::uint32_t>> entries;
    const auto words = WordTexts(a_text.words[0], a_error);
    if (!words) {
        return false;
    }
    for (const auto& word : *words) {
        if (word == "none") {
            entries.emplace_back();
            continue;
        }
        std::string error;
        // rfind with position 0 is a prefix test, and substr(5) drops the five characters of
        // form:, so form:0x14 hands 0x14 to ParseFormID. A missing prefix and a bad ID both end in
        // the message below.
        const auto id = word.rfind("form:", 0) == 0 ? ParseFormID(word.substr(5), error) : std::nullopt;
        if (!id) {
            a_error = "photomode takes form:0xID or none for each entry";
            return false;
        }
        entries.emplace_back(*id);
    }
    a_text.value = std::move(entries);
    return true;
}

bool PhotoMode(const ActionText& a_text, std::string& a_error)
{
    std::vector<const void*> objects;
    // Checking handled the spelling; the forms are looked up now, when the step runs, so an entry
    // can name a form that an earlier step created.
    for (const auto& id : std::any_cast<const std::vector<std::optional<std::uint32_t>>&>(a_text.value)) {
        const void* object = id ? FindAnyForm(*id, a_error) : nullptr;
        // A null object is valid for none. It's a failure just when an ID was given and the lookup
        // found no form.
        if (id && !object) {
            return false;
        }
        objects.push_back(object);
    }
    // Called once all entries are resolved, so an unknown ID leaves the list as it was. Empty
    // entries count too: form:0x14 none gives a list of 2.
    if (!sim::PhotoMode::SetEntries(objects)) {
        a_error = "the game heap has no room for the photo-mode list";
        return false;
    }
    std::printf("photomode | the list holds %zu entr%s\n", objects.size(), objects.size() == 1 ? "y" : "ies");
    return true;
}

// clang-format off
const ActionRule kMenuRules[] = {
    {"open", {"NAME"}, {}, OpenMenu,
     "the game opens a menu; GalaxyStarMapMenu is the star map, its fuel meter showing \"12\" (amount) and "
     "\"30 LY\" (range)", CheckMenuName},
    {"close", {"NAME"}, {}, CloseMenu, "the game closes the last open menu of that name", CheckMenuName},
    {"set", {"NAME", "PATH", "VALUE"}, {}, SetVariable,
     "sets the interface variable PATH (root1.Menu_mc.text_tf.text) of the menu; VALUE: \"text\" (a text "
     "field's string), plain \"text\", wide \"text\", 12 (Int32), uint 12, 1.5 (Number), true, false, "
     "undefined, null, object, array, display-object; prints: menu | NAME PATH = VALUE", CheckMenuValue},
    {"get", {"NAME", "PATH"}, {}, GetVariable, "prints the variable: menu | NAME PATH = VALUE", CheckMenuName},
    {"no-ui", {}, {}, NoUI, "the game's UI singleton holds null from now on"},
    {"queue", {}, {}, Queue, "the interface carries out the open and close requests queued so far (once a frame)"},
    {"no-queue", {}, {}, NoQueue, "the game's interface message queue holds null from now on"},
};

// The single row has an empty action name. Its one argument holds the whole entry list, which
// CheckEntries splits into words itself.
const ActionRule kPhotoModeRules[] = {
    {"", {"[ENTRIES...]"}, {}, PhotoMode,
     "the photo-mode actor list holds the entries in order: form:0xID (a reference or actor of the game) or "
     "none (an empty entry); photo mode runs while the menu PhotoModeMenu is open", CheckEntries},
};
// clang-format on

// clang-format off
const ActionRule kHudRules[] = {
    {"notify", {"[TEXT]"}, {}, Notify,
     "the game raises a HUD notification: its notification code runs its five call sites, and each intact one shows "
     "the TEXT; prints: hud | \"TEXT\" shown by N of 5 sites"},
};

const ActionRule kConsoleRules[] = {
    {"open", {}, {}, OpenConsole, "the game opens its Console menu, whose movie's ClearHistory function clears the console"},
    {"lines", {}, {}, ConsoleLines, "prints each line printed to the console: console | TEXT"},
    {"gone", {}, {}, ConsoleGone, "the game's console log holds null from now on"},
};
// clang-format on

} // namespace

// The span views a constant array with static storage, so it stays valid for the whole run. The
// same goes for the three functions after it.
std::span<const ActionRule> HudActions()
{
    return kHudRules;
}

std::span<const ActionRule> MenuActions()
{
    return kMenuRules;
}

std::span<const ActionRule> PhotoModeActions()
{
    return kPhotoModeRules;
}

std::span<const ActionRule> ConsoleActions()
{
    return kConsoleRules;
}

// Has the signature of a verb without actions and ignores its arguments. It prints one line per
// played sound, nothing if there were none, and succeeds either way.
bool Sounds(GameRun&, const Step&, std::string&)
{
    for (const auto& sound : sim::MenuSounds::PlayedSounds()) {
        std::printf("sound | %s played at volume %.1f%s\n", sound.name.c_str(), sound.volume,
                    sound.withSoundData ? "" : " without the interface's sound data");
    }
    return true;
}

} // namespace host::InterfaceVerbs
