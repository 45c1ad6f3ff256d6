#include "InterfaceVerbs.h"

#include <cstdio>
#include <optional>
#include <sstream>
#include <vector>

#include "ActionText.h"
#include "GameRun.h"
#include "Scenario.h"
#include "sim/Console.h"
#include "sim/HUDNotifications.h"
#include "sim/MenuSounds.h"
#include "sim/PhotoMode.h"
#include "sim/World.h"

namespace host::InterfaceVerbs {
namespace {

// UTF-8 to 16-bit characters; a byte that starts no valid sequence stands for U+FFFD.
std::u16string Widen(std::string_view a_text)
{
    std::u16string wide;
    for (std::size_t i = 0; i < a_text.size();) {
        const auto lead = static_cast<unsigned char>(a_text[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 0;
        char32_t code = length == 1 ? lead : length == 2 ? (lead & 0x1Fu) : (lead & 0x0Fu);
        bool valid = length != 0 && i + length <= a_text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(a_text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3Fu);
        }
        wide.push_back(valid ? static_cast<char16_t>(code) : u'\uFFFD');
        i += valid ? length : 1;
    }
    return wide;
}

std::optional<sim::InterfaceValue> ParseInterfaceValue(std::string_view a_text, std::string& a_error)
{
    using Value = sim::InterfaceValue;
    std::string wordsError;
    const auto words = WordTexts(a_text, wordsError).value_or(std::vector<std::string>{});
    const std::string first = words.empty() ? std::string() : words[0];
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
    const std::string_view literal = typed ? a_text.substr(a_text.find(first) + first.size()) : a_text;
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
    if (!reader.AtEnd()) {
        a_error = "one value after the path";
        return std::nullopt;
    }
    const auto kind = argument.value.kind;
    if (first == "plain" && kind == sim::Value::Kind::kString) {
        return Value::String(argument.value.s);
    }
    if (first == "wide" && kind == sim::Value::Kind::kString) {
        return Value::WideString(Widen(argument.value.s));
    }
    if (!typed && kind == sim::Value::Kind::kString) {
        return Value::ManagedString(argument.value.s);
    }
    if (!typed && kind == sim::Value::Kind::kInt) {
        return Value::Int(argument.value.i);
    }
    if (!typed && kind == sim::Value::Kind::kFloat) {
        return Value::Number(std::strtod(Trim(literal).c_str(), nullptr));
    }
    if (!typed && kind == sim::Value::Kind::kBool) {
        return Value::Bool(argument.value.b);
    }
    a_error = "not an interface value: " + std::string(a_text);
    return std::nullopt;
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
    if (text.empty()) {
        a_error = "hud notify needs the TEXT to show";
        return false;
    }
    const auto shown = sim::HUDNotifications::Raise(text);
    std::printf("hud | \"%s\" shown by %zu of %zu sites\n", text.c_str(), shown,
                sim::HUDNotifications::kSiteCount);
    return true;
}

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

std::span<const ActionRule> HudActions()
{
    return kHudRules;
}

std::span<const ActionRule> ConsoleActions()
{
    return kConsoleRules;
}

std::optional<MenuLiteral> ParseMenu(const std::string& a_text, std::string& a_error)
{
    std::istringstream in(a_text);
    std::string action;
    MenuLiteral menu;
    in >> action >> menu.menu >> menu.path;
    std::string rest;
    std::getline(in, rest);
    rest = Trim(rest);

    const bool named = IsName(menu.menu);
    if (action == "no-ui" && menu.menu.empty()) {
        menu.action = MenuLiteral::Action::kNoUI;
    } else if (action == "queue" && menu.menu.empty()) {
        menu.action = MenuLiteral::Action::kQueue;
    } else if (action == "no-queue" && menu.menu.empty()) {
        menu.action = MenuLiteral::Action::kNoQueue;
    } else if ((action == "open" || action == "close") && named && menu.path.empty()) {
        menu.action = action == "open" ? MenuLiteral::Action::kOpen : MenuLiteral::Action::kClose;
    } else if (action == "get" && named && !menu.path.empty() && rest.empty()) {
        menu.action = MenuLiteral::Action::kGet;
    } else if (action == "set" && named && !menu.path.empty() && !rest.empty()) {
        menu.action = MenuLiteral::Action::kSet;
        const auto value = ParseInterfaceValue(rest, a_error);
        if (!value) {
            return std::nullopt;
        }
        menu.value = *value;
    } else {
        a_error =
            "menu needs: open NAME, close NAME, set NAME PATH VALUE, get NAME PATH, no-ui, queue or no-queue";
        return std::nullopt;
    }
    return menu;
}

// An interface step; false with the reason when the game has no such menu.
bool Menu(GameRun&, const Step& a_step, std::string& a_error)
{
    using Action = MenuLiteral::Action;
    const auto& menu = Parsed<MenuLiteral>(a_step);
    auto& menus = sim::Menus::Get();
    const char* name = menu.menu.c_str();
    switch (menu.action) {
    case Action::kOpen: {
        const bool opened = menu.menu == sim::kStarMapMenu ? menus.OpenStarMap() != nullptr
                                                           : menus.Open(menu.menu) != nullptr;
        if (!opened) {
            a_error = "the game heap has no room for the menu";
            return false;
        }
        std::printf("menu | %s opened\n", name);
        return true;
    }
    case Action::kClose:
        if (!menus.Close(menu.menu)) {
            a_error = "no open menu " + menu.menu;
            return false;
        }
        std::printf("menu | %s closed\n", name);
        return true;
    case Action::kSet:
        if (!menus.SetVariable(menu.menu, menu.path, menu.value)) {
            a_error = "no open menu " + menu.menu + " with a movie root";
            return false;
        }
        std::printf("menu | %s %s = %s\n", name, menu.path.c_str(), sim::ToString(menu.value).c_str());
        return true;
    case Action::kGet:
        if (const auto value = menus.GetVariable(menu.menu, menu.path)) {
            std::printf("menu | %s %s = %s\n", name, menu.path.c_str(), sim::ToString(*value).c_str());
        } else {
            std::printf("menu | %s %s is not set\n", name, menu.path.c_str());
        }
        return true;
    case Action::kNoUI:
        menus.SetUIPresent(false);
        std::printf("menu | the game's UI is gone\n");
        return true;
    case Action::kQueue: {
        const auto messages = menus.QueuedMessages();
        menus.ProcessMessageQueue();
        for (const auto& message : messages) {
            std::printf("menu | %s %s\n", message.message == sim::Menus::kShowMessage ? "show" : "hide",
                        message.menu.c_str());
        }
        std::printf("menu | %zu queued message%s carried out\n", messages.size(),
                    messages.size() == 1 ? "" : "s");
        return true;
    }
    case Action::kNoQueue:
        menus.SetMessageQueuePresent(false);
        std::printf("menu | the game's interface message queue is gone\n");
        return true;
    }
    return true;
}

bool Sounds(GameRun&, const Step&, std::string&)
{
    for (const auto& sound : sim::MenuSounds::PlayedSounds()) {
        std::printf("sound | %s played at volume %.1f%s\n", sound.name.c_str(), sound.volume,
                    sound.withSoundData ? "" : " without the interface's sound data");
    }
    return true;
}

bool ParsePhotoMode(const std::string& a_rest, std::any& a_parsed, std::string& a_error)
{
    std::vector<std::optional<std::uint32_t>> entries;
    const auto words = WordTexts(a_rest, a_error);
    if (!words) {
        return false;
    }
    for (const auto& word : *words) {
        if (word == "none") {
            entries.emplace_back();
            continue;
        }
        std::string error;
        const auto id = word.rfind("form:", 0) == 0 ? ParseFormID(word.substr(5), error) : std::nullopt;
        if (!id) {
            a_error = "photomode takes form:0xID or none for each entry";
            return false;
        }
        entries.emplace_back(*id);
    }
    a_parsed = entries;
    return true;
}

bool PhotoMode(GameRun&, const Step& a_step, std::string& a_error)
{
    std::vector<const void*> objects;
    for (const auto& id : Parsed<std::vector<std::optional<std::uint32_t>>>(a_step)) {
        const void* object = id ? FindAnyForm(*id, a_error) : nullptr;
        if (id && !object) {
            return false;
        }
        objects.push_back(object);
    }
    if (!sim::PhotoMode::SetEntries(objects)) {
        a_error = "the game heap has no room for the photo-mode list";
        return false;
    }
    std::printf("photomode | the list holds %zu entr%s\n", objects.size(), objects.size() == 1 ? "y" : "ies");
    return true;
}

} // namespace host::InterfaceVerbs
