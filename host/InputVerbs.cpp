/*
 * Feeds button, key-state and frame steps to the shared sim::Input. Press and Release register a
 * button change, and Frame then advances the input by a time step and prints how many events were
 * sent. KeyState switches whether the OS key state follows those events.
 */
#include "InputVerbs.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ActionText.h"
#include "GameRun.h"
#include "Scenario.h"
#include "sim/Input.h"

namespace host::InputVerbs {

namespace {

sim::Button ButtonOf(const ActionText& a_text)
{
    const std::string& device = a_text.words[0];
    // Any word other than key and mouse ends up as gamepad, so a new device in the rules needs its
    // own case here.
    return {device == "key"     ? sim::Device::kKeyboard
            : device == "mouse" ? sim::Device::kMouse
                                : sim::Device::kGamepad,
            a_text.ids[0]};
}

bool Press(const ActionText& a_text, std::string&)
{
    sim::Input::Get().Down(ButtonOf(a_text));
    return true;
}

bool Release(const ActionText& a_text, std::string&)
{
    sim::Input::Get().Up(ButtonOf(a_text));
    return true;
}

bool KeyState(const ActionText& a_text, std::string&)
{
    const bool on = a_text.words[0] == "on";
    auto& input = sim::Input::Get();
    input.SetKeyStateFollowsEvents(on);
    // Clearing first makes every key read up. When turned on, the held keyboard keys are put back:
    // with key 0x41 held, off makes it read up and on makes it read down again. Mouse and gamepad
    // buttons are left out.
    input.ClearKeyState();
    for (const auto& button : input.HeldButtons()) {
        if (on && button.device == sim::Device::kKeyboard) {
            input.SetKeyState(static_cast<int>(button.code), true);
        }
    }
    return true;
}

// clang-format off
const ActionRule kPressRules[] = {
    {"", {"key|mouse|gamepad", "CODE"}, {}, Press,
     "a button goes down at the next input frame; CODE is the device's own: a virtual-key code for key (key 0x41), "
     "a button 0..9 or a wheel code 0x800, 0x900, 0xA00 for mouse, a button mask for gamepad (gamepad 0x1000)"},
};

const ActionRule kReleaseRules[] = {
    {"", {"key|mouse|gamepad", "CODE"}, {}, Release, "the button comes up at the next input frame"},
};

const ActionRule kKeyStateRules[] = {
    {"", {"off|on"}, {}, KeyState,
     "the OS key state (GetKeyState) stops following the frames and reads every key up, as when the game loses "
     "focus; on: it follows them again"},
};
// clang-format on

} // namespace

std::span<const ActionRule> PressActions()
{
    return kPressRules;
}

std::span<const ActionRule> ReleaseActions()
{
    return kReleaseRules;
}

std::span<const ActionRule> KeyStateActions()
{
    return kKeyStateRules;
}

bool Frame(GameRun& a_game, const Step& a_step, std::string&)
{
    // A step without a parsed value is a plain frame and advances by 0 seconds; hold supplies its
    // own.
    const float seconds = a_step.parsed.has_value() ? Parsed<float>(a_step) : 0.0f;
    const auto sent = sim::Input::Get().Step(seconds);
    // Comes before the count, so log lines and message boxes caused by the frame appear above its
    // line.
    a_game.PrintNew();
    std::printf("frame | %zu input event%s\n", sent, sent == 1 ? "" : "s");
    return true;
}

} // namespace host::InputVerbs
