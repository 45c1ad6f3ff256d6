#include "InputVerbs.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "GameRun.h"
#include "Scenario.h"

namespace host::InputVerbs {

bool ParseKeyState(const std::string& a_rest, std::any& a_parsed, std::string& a_error)
{
    if (a_rest != "on" && a_rest != "off") {
        a_error = "keystate needs on or off";
        return false;
    }
    a_parsed = a_rest == "on";
    return true;
}

bool Press(GameRun&, const Step& a_step, std::string&)
{
    sim::Input::Get().Down(Parsed<sim::Button>(a_step));
    return true;
}

bool Release(GameRun&, const Step& a_step, std::string&)
{
    sim::Input::Get().Up(Parsed<sim::Button>(a_step));
    return true;
}

bool Frame(GameRun& a_game, const Step& a_step, std::string&)
{
    const float seconds = a_step.parsed.has_value() ? Parsed<float>(a_step) : 0.0f;
    const auto sent = sim::Input::Get().Step(seconds);
    a_game.PrintNew();
    std::printf("frame | %zu input event%s\n", sent, sent == 1 ? "" : "s");
    return true;
}

bool KeyState(GameRun&, const Step& a_step, std::string&)
{
    const bool on = Parsed<bool>(a_step);
    auto& input = sim::Input::Get();
    input.SetKeyStateFollowsEvents(on);
    input.ClearKeyState();
    for (const auto& button : input.HeldButtons()) {
        if (on && button.device == sim::Device::kKeyboard) {
            input.SetKeyState(static_cast<int>(button.code), true);
        }
    }
    return true;
}

} // namespace host::InputVerbs
