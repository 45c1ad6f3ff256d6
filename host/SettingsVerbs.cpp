/*
 * Carries out the actions that set up the simulated game's settings, switches, button records and
 * menu flags. Each action is a row of a rule table: its word patterns, its options, the function
 * that runs it and its help text. One function may serve several rows and then tells them apart by
 * the rule's action name. Settings take two stages: CheckSetting turns the written value into a
 * typed one and stores it with the step, and Setting later applies it and prints the result.
 */
#include "SettingsVerbs.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "ActionText.h"
#include "GameRun.h"
#include "RE/S/Setting.h"
#include "sim/Input.h"
#include "sim/Menus.h"
#include "sim/Settings.h"
#include "sim/Switches.h"

namespace host::SettingsVerbs {
namespace {

std::optional<long long> Integer(const std::string& a_text)
{
    // strtoll would read an empty text as 0 and leave end on the terminator, which looks like
    // success.
    if (a_text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    // Base 0 lets the prefix choose: 16, 0x10 and 020 are the same number. A number too large for
    // long long is clamped to its limit, which ValueFor's range test then refuses.
    const long long value = std::strtoll(a_text.c_str(), &end, 0);
    return *end == '\0' ? std::optional<long long>(value) : std::nullopt;
}

// What CheckSetting passes to Setting. Without a value the step only prints the setting.
struct SettingStep
{
    sim::SettingCollection collection{sim::SettingCollection::kGame};
    std::string collectionName;
    std::string name;
    std::optional<sim::SettingValue> value;
};

// The value as the setting's name says: f float, b bool, u unsigned, s text, anything else int.
std::optional<sim::SettingValue> ValueFor(const std::string& a_name, const Word& a_value,
                                          std::string& a_error)
{
    // Setting the 0x20 bit turns an ASCII capital into its small letter, so fJump and FJump are
    // both floats. An empty name counts as an int.
    const char kind = a_name.empty() ? 'i' : static_cast<char>(a_name[0] | 0x20);
    const std::string& text = a_value.text;
    if (kind == 's') {
        // Quotes are required so that a bare number or word is not taken for a text by mistake.
        if (!a_value.quoted) {
            a_error = "a text setting's value is a quoted \"text\"";
            return std::nullopt;
        }
        return sim::SettingValue(text);
    }
    if (kind == 'f') {
        char* end = nullptr;
        const float value = std::strtof(text.c_str(), &end);
        // The whole text must be used up: 1.5x is refused, and so is an empty text, which strtof
        // would read as 0.
        if (text.empty() || *end != '\0') {
            a_error = "a float setting's value is a number: 1.5";
            return std::nullopt;
        }
        return sim::SettingValue(value);
    }
    // Other values of a b setting go on to the number path, so 2 is stored as an int and not
    // reduced to true.
    if (kind == 'b' && (text == "true" || text == "false")) {
        return sim::SettingValue(text == "true");
    }
    const auto number = Integer(text);
    // The range joins the signed and the unsigned one, since the same bits may be written either
    // way.
    if (!number || *number < -2147483648LL || *number > 4294967295LL) {
        a_error = "the setting's value is a 32-bit number (or true/false for a b setting)";
        return std::nullopt;
    }
    if (kind == 'u') {
        return sim::SettingValue(static_cast<std::uint32_t>(*number));
    }
    // Going through the unsigned type keeps the low 32 bits: 4294967295 becomes -1 and 0x80000001
    // becomes -2147483647. For a u setting the line above does the reverse, and -1 becomes
    // 4294967295.
    return sim::SettingValue(static_cast<std::int32_t>(static_cast<std::uint32_t>(*number)));
}

// The setting's value as the host prints values: a text quoted and escaped, other kinds as the game
// shows them.
std::string ValueText(const RE::Setting& a_setting)
{
    // The name's first letter tells which member of the value is in use, so the string pointer is
    // read only for an s setting. A null text is left to SettingValueText.
    const bool text = (a_setting.GetName()[0] | 0x20) == 's';
    return text && a_setting.value.s ? Shown(sim::Value::String(a_setting.value.s))
                                     : sim::SettingValueText(a_setting);
}

// Prints the switches: the one the action named, or all three for show.
void PrintSwitches(std::string_view a_name)
{
    const auto onOff = [](bool a_on) { return a_on ? "on" : "off"; };
    const bool all = a_name == "show";
    if (all || a_name == "godmode") {
        std::printf("switch | god mode %s\n", onOff(sim::Switches::GodMode()));
    }
    if (all || a_name == "detection") {
        // The detection state is optional, and an empty one has its own text instead of on or off.
        const auto detection = sim::Switches::GlobalAIDetection();
        std::printf("switch | AI detection %s\n", detection ? onOff(*detection) : "(no process lists)");
    }
    if (all || a_name == "lod") {
        // The byte is inverted: 0 means distant LOD is on. Switch writes it the same way.
        std::printf("switch | distant LOD %s\n", onOff(sim::Switches::DistantLODByte() == 0));
    }
}

bool Switch(const ActionText& a_text, std::string&)
{
    const std::string_view name = a_text.rule->action;
    // The show action has no words, hence the test for empty. Its value of on is not used, as no
    // branch below matches show.
    const bool on = !a_text.words.empty() && a_text.words[0] == "on";
    if (name == "godmode") {
        sim::Switches::SetGodMode(on);
    } else if (name == "detection") {
        sim::Switches::SetGlobalAIDetection(on);
    } else if (name == "lod") {
        sim::Switches::SetDistantLODByte(on ? 0 : 1);
    }
    // The state is read back from the game, so the line shows what it holds now and not what was
    // asked for.
    PrintSwitches(name);
    return true;
}

// clang-format off
const ActionRule kSwitchRules[] = {
    {"godmode", {"on|off"}, {}, Switch, "the game's god mode (a new game: off); prints: switch | god mode on"},
    {"detection", {"on|off"}, {}, Switch, "global AI detection (a new game: on); prints: switch | AI detection on"},
    {"lod", {"on|off"}, {}, Switch, "distant LOD (a new game: on); prints: switch | distant LOD on"},
    {"show", {}, {}, Switch, "prints all three: switch | god mode off, switch | AI detection on, switch | distant LOD on"},
};
// clang-format on

bool ButtonTable(const ActionText& a_text, std::string& a_error)
{
    const auto action = a_text.rule->action;
    // The table gives this function only key, mouse and gamepad rows, so the last case needs no
    // test.
    const sim::Button button{action == "key"     ? sim::Device::kKeyboard
                             : action == "mouse" ? sim::Device::kMouse
                                                 : sim::Device::kGamepad,
                             a_text.ids[0]};
    const auto held = a_text.Option("held");
    // Exactly one of the two must be given. The sides are equal both when neither is there and
    // when both are.
    if (held.has_value() == a_text.Has("no-record")) {
        a_error = "button needs held=SECONDS or no-record after the button";
        return false;
    }
    std::optional<float> seconds;
    // ParseSeconds' reason is replaced by one that names the option. From here on, empty seconds
    // mean no-record.
    if (held && !(seconds = ParseSeconds(*held, a_error))) {
        a_error = "held= needs a number of seconds, 0 or more";
        return false;
    }
    auto& input = sim::Input::Get();
    if (!(seconds ? input.SetButtonHeldTime(button, *seconds) : input.ClearButtonRecord(button))) {
        a_error = "the device's button table has no such button";
        return false;
    }
    return true;
}

bool MenuFlags(const ActionText& a_text, std::string& a_error)
{
    // FLAGS is the second word of the pattern but its first number, so it is found at ids[0].
    if (!sim::Menus::Get().SetFlags(a_text.words[0], a_text.ids[0])) {
        a_error = "no menu of that name is open";
        return false;
    }
    return true;
}

constexpr const char* kButtonHelp = "the device's button table (the one the control-map dump reads): the "
                                    "button's record shows that held time, or "
                                    "the button's slot holds no record; CODE as press takes it";

// clang-format off
const ActionRule kButtonRules[] = {
    {"key", {"CODE"}, {"held=F", "no-record"}, ButtonTable, kButtonHelp},
    {"mouse", {"CODE"}, {"held=F", "no-record"}, ButtonTable, kButtonHelp},
    {"gamepad", {"CODE"}, {"held=F", "no-record"}, ButtonTable, kButtonHelp},
};

// The empty action name means that the words follow the verb directly, as in the help's example.
const ActionRule kMenuFlagsRules[] = {
    {"", {"NAME", "FLAGS"}, {}, MenuFlags, "the flags word of the last open menu of that name: menuflags InventoryMenu "
                                           "0x80000001"},
};
// clang-format on

// The collection, the name and the value as written (its quotes tell a text), kept for the run.
bool CheckSetting(ActionText& a_text, std::string& a_error)
{
    // The value is still in its written form here, because only ReadWords can tell whether it was
    // quoted. A value left out must be an empty text, which gives no words and leaves the step's
    // value unset.
    const auto words = ReadWords(a_text.words[2], a_error);
    if (!words) {
        return false;
    }
    if (words->size() > 1) {
        a_error = "setting takes a collection, a name and a value: setting game sName \"text\"";
        return false;
    }
    const std::string& collection = a_text.words[0];
    SettingStep step;
    step.collectionName = collection;
    // The rule's pattern admits only game, ini and pref, so the last case stands for pref.
    step.collection = collection == "game"  ? sim::SettingCollection::kGame
                      : collection == "ini" ? sim::SettingCollection::kINI
                                            : sim::SettingCollection::kINIPref;
    step.name = a_text.words[1];
    if (words->size() == 1) {
        step.value = ValueFor(step.name, (*words)[0], a_error);
        if (!step.value) {
            return false;
        }
    }
    // Setting casts this back to the same type; any other type stored here would make that cast
    // throw when the step runs.
    a_text.value = std::move(step);
    return true;
}

bool Setting(const ActionText& a_text, std::string& a_error)
{
    const auto& step = std::any_cast<const SettingStep&>(a_text.value);
    auto& settings = sim::Settings::Get();
    if (step.value) {
        // Removing first makes the new setting replace one of the same name instead of standing
        // beside it.
        settings.Remove(step.collection, step.name);
        if (!settings.Add(step.collection, {step.name, *step.value})) {
            a_error = "the game heap has no room for the setting";
            return false;
        }
    }
    // The setting is looked up again after a change, so the line shows the stored value in the
    // kind it was given.
    const RE::Setting* setting = settings.Find(step.collection, step.name);
    std::printf("setting | %s %s = %s\n", step.collectionName.c_str(), step.name.c_str(),
                setting ? ValueText(*setting).c_str() : "(none)");
    return true;
}

// clang-format off
const ActionRule kSettingRules[] = {
    {"", {"game|ini|pref", "NAME", "[VALUE]"}, {}, Setting,
     "with VALUE, the game setting (game), INI setting (ini) or INI preference setting (pref) NAME holds it in place "
     "of any of that name, its kind taken from the name's first letter: f 1.5, i -5, b true/false/2, u 4000000000, "
     "s \"text\"; then prints it: setting | game NAME = VALUE, or (none). A new game has only the INI setting "
     "sLanguage:General = \"en\" (the languages en, fr, it, de, es, ja, pl, ptbr, zhhans have the indexes 0 to 8)",
     CheckSetting},
};
// clang-format on

} // namespace

// This and the functions below return views of constant tables that last as long as the program,
// so callers may keep them.
std::span<const ActionRule> ButtonActions()
{
    return kButtonRules;
}

std::span<const ActionRule> MenuFlagsActions()
{
    return kMenuFlagsRules;
}

std::span<const ActionRule> SwitchActions()
{
    return kSwitchRules;
}

std::span<const ActionRule> SettingActions()
{
    return kSettingRules;
}

} // namespace host::SettingsVerbs
