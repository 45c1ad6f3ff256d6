// vpe-sim: starts the simulated game with the plugin, runs a scenario and prints what happened.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "RE/T/TESObjectREFR.h"
#include "Scenario.h"
#include "sim/Events.h"
#include "sim/Game.h"
#include "sim/Input.h"
#include "sim/Menus.h"
#include "sim/RoutePlotting.h"
#include "sim/ScriptMachine.h"
#include "sim/World.h"

namespace {

constexpr const char* kDefaultScenario =
    R"(# The default scenario: the game starts with the plugin and loads its data.
echo starting the game
load
scripts
data

echo the versions a script sees
call GetSFSEVersionAsString
call GetSFSEVersionAsInt
call GetStarfieldVersionAsString
call GetStarfieldVersionAsInt
call GetVelmirantePapyrusExtenderVersion

echo offsets of game code turned into relocation IDs
write offsets.txt 0x1000\n\nzz\n0\n
call ConvertAddressFromFileToRelocationID "offsets.txt"

echo the logging switch
call EnableLogging false
call EnableLogging true

echo scripts register for game events: MyScript for every activation, Watcher only for the player's base form
script MyScript TESActivateEvent
script MyScript TESLoadGameEvent
script Watcher TESActivateEvent
call RegisterForNativeEvent "MyScript" "TESActivateEvent" []
call RegisterForNativeEvent "MyScript" "TESLoadGameEvent" []
call RegisterForNativeEvent "Watcher" "TESActivateEvent" [form:0x7]
echo the player activates itself: only the unfiltered registration hears it
raise TESActivateEvent target=form:0x14 activator=form:0x14
run
echo Watcher narrows to the player too, and hears the next activation
call AddNativeEventFilter "Watcher" "TESActivateEvent" [form:0x14]
raise TESActivateEvent target=form:0x14 activator=form:0x14
run
echo a game load: MyScript hears it, then every registration is dropped
loadgame
run
raise TESActivateEvent target=form:0x14 activator=form:0x14
run
call IsRegisteredForNativeEvent "MyScript" "TESActivateEvent"

echo a script listens to the input events
script MyScript BSInputEvent
script MyScript BSInputEventEx
call RegisterForNativeEvent "MyScript" "BSInputEvent" []
call RegisterForNativeEvent "MyScript" "BSInputEventEx" []
echo W goes down: one pair of events; while it is held only its hold time moves on
press key 0x57
frame
run
hold 0.5
hold 0.25
call IsKeyDown 0x57
call IsControlDown "forward"
call GetHoldTimeByKeyCode 0x57
call GetHoldTimeByControlName "Forward"
echo W comes up: the events carry the game's held time
release key 0x57
frame
run
call IsKeyDown 0x57
call GetHoldTimeByKeyCode 0x57
echo the left mouse button and the gamepad's A button
press mouse 0
press gamepad 0x1000
frame
release mouse 0
release gamepad 0x1000
hold 0.1
run
echo names of keys and the controls mapped to them
call GetKeyNameByKeyCode 0x0D
call GetKeyNameByKeyCode 0x70
call GetKeyNameByKeyCode 256
call GetKeyNameByKeyCode 264
call GetKeyNameByKeyCode 0x800
call GetKeyNameByKeyCode 276
call GetKeyNameByKeyCode 266
call GetControlNameByKeyCode 0x0D -1
call GetControlNameByKeyCode 0x0D 0
call GetControlNameByKeyCode 276 0
echo Shift is held when the OS stops reporting keys down (focus lost): the sweep drops it,
echo and its late up event sends nothing
press key 0xA0
frame
keystate off
frame
call IsKeyDown 0xA0
release key 0xA0
frame
keystate on
run

echo the player plots a route on the star map: MyScript hears where to, and what the fuel meter shows
script MyScript OnPlayerPlotRoute
call RegisterForNativeEvent "MyScript" "OnPlayerPlotRoute" []
menu open GalaxyStarMapMenu
call GetAS3VariableAsString "GalaxyStarMapMenu" "root1.Menu_mc.JumpData_mc.FuelMeter_mc.Data_mc.text_tf.text"
call SetAS3Variable "GalaxyStarMapMenu" "root1.Menu_mc.JumpData_mc.FuelMeter_mc.MeterAmount_mc.amount_tf.text" "8.5"
menu get GalaxyStarMapMenu root1.Menu_mc.JumpData_mc.FuelMeter_mc.MeterAmount_mc.amount_tf.text
plot system:0x5000 jumps=3 text=12.5 LY
run
echo with the star map closed the fuel meter reads -1.0
menu close GalaxyStarMapMenu
plot system:0x5000 jumps=3 text=12.5 LY
run
)";

constexpr const char* kUsage = R"(usage: vpe-sim [options] [SCENARIO]

Starts a simulated Starfield process that loads the VelmirantePapyrusExtender plugin the way the
script loader does, runs a scenario and prints the plugin's log lines, message boxes, native
results and queued script calls. Without SCENARIO it runs the built-in default scenario.

options:
  --plugin PATH     the plugin library (default: the one built beside this program)
  --folder DIR      the game folder to lay out and use (default: a temporary folder, removed at exit)
  --inject FAULT    make the game or loader fail (repeatable); the same as an 'inject' step
  --ini TEXT        the plugin INI's content ("\n" starts a new line); default: logging on
  --no-ini          no plugin INI
  --print-default   print the default scenario and exit
  --help            this text

scenario steps, one per line:
  # comment            blank lines and lines starting with # are ignored
  inject FAULT         before the game starts (the first load or start step)
  ini TEXT | no-ini    before the game starts
  load                 the loader reads, loads and starts the plugins, then sends post-load messages
  scripts              the game starts its script machine
  data                 the game has loaded its data (post-data-load message)
  start                load, scripts and data
  call NATIVE ARGS...  calls a native of VelmirantePapyrusExtender with literal arguments:
                       12, -1, 0x1F (Int); 1.5 (Float); true, false (Bool); "text" (String);
                       form:0x14 (a form by hexadecimal ID); none; [1, 2] (arrays)
  queued               prints and empties the static script calls natives queued
  script CLASS FN      defines the script function CLASS.FN: when a queued call of it runs, it prints
                       the line: script | CLASS.FN(args)
  raise EVENT F=V...   the game raises the event named as scripts know it (TESActivateEvent,
                       Workshop_ItemPlacedEvent, ...) with fields of its record set: forms as form:0x14
                       or none, numbers, true/false. Fields: TESEquipEvent actor, baseObject, equipped;
                       ReferenceDetach and ReferenceSet3d reference; TESCombatEvent actor, target, state;
                       Workshop_ItemGrabbedEvent, Workshop_ItemMovedEvent and Workshop_ItemPlacedEvent
                       workshop, item; ActorCellChangeEvent actor, newCell, oldCell; TESActivateEvent
                       target, activator; BGSLocationLoadedEvent location; TESCellFullyLoadedEvent cell;
                       TESContainerChangedEvent from, to, item, count, extra; TESFormDeleteEvent formID;
                       TESFormIDRemapEvent oldID, newID; TESObjectLoadedEvent reference, loaded
  loadgame             the game loads a save (raises TESLoadGameEvent)
  run                  runs the queued static calls of defined script functions; others are dropped
  write PATH TEXT      writes TEXT ("\n" starts a new line) to PATH inside the game folder
  echo TEXT            prints the text
  press DEVICE CODE    a button goes down at the next input frame; DEVICE is key (CODE a virtual-key
                       code: key 0x41), mouse (a button 0..9 or a wheel code 0x800, 0x900, 0xA00) or
                       gamepad (a button mask: gamepad 0x1000)
  release DEVICE CODE  the button comes up at the next input frame
  frame                one input frame in which no time passes; the game calls its input handler
                       with an event for each button that went down, is held or came up
  hold SECONDS         one input frame SECONDS long: the held buttons' held times grow by it
  keystate off|on      the OS key state (GetKeyState) stops following the frames and reads every key
                       up, as when the game loses focus; on: it follows them again
  menu open NAME       the game opens a menu; GalaxyStarMapMenu is the star map, its fuel meter
                       showing "12" (amount) and "30 LY" (range)
  menu close NAME      the game closes the last open menu of that name
  menu set NAME PATH VALUE
                       sets the interface variable PATH (root1.Menu_mc.text_tf.text) of the menu;
                       VALUE: "text" (a text field's string), plain "text", wide "text", 12 (Int32),
                       uint 12, 1.5 (Number), true, false, undefined, null, object, array,
                       display-object
  menu get NAME PATH   prints the variable: menu | NAME PATH = VALUE
  menu no-ui           the game's UI singleton holds null from now on
  plot DEST [result=N] [jumps=N] [text=TEXT]
                       the player plots a route on the star map: the game's route search for DEST
                       (form:0x14, system:0x5000 -- a star system the game makes on first use -- or
                       none) returns N and writes the jumps, then the route panel gets the range TEXT
                       (the rest of the line; default "12.5 LY") and shows the route

An error in a scenario names its line. Faults:
)";

std::string ReadFileText(const std::filesystem::path& a_path, bool& a_ok)
{
    std::ifstream in(a_path, std::ios::binary);
    a_ok = static_cast<bool>(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Follows the plugin's log file and prints what was added since the last look.
class LogFollower
{
public:
    void Follow(std::filesystem::path a_path) { path_ = std::move(a_path); }

    void PrintNew()
    {
        if (path_.empty()) {
            return;
        }
        std::ifstream in(path_, std::ios::binary);
        if (!in) {
            return;
        }
        in.seekg(static_cast<std::streamoff>(offset_));
        std::string line;
        while (std::getline(in, line)) {
            if (in.eof()) {
                break; // a partial line; read it again next time
            }
            offset_ += line.size() + 1;
            std::printf("log | %s\n", line.c_str());
        }
        std::fflush(stdout);
    }

private:
    std::filesystem::path path_;
    std::size_t offset_{0};
};

// Turns form:<id> literals into the game's forms.
bool ResolveForms(const host::CallLiteral::Argument& a_arg, sim::Value& a_value, std::string& a_error)
{
    const auto lookup = [&](std::uint32_t a_id, sim::Value& a_out) {
        auto* form = sim::World::Get().LookupByID(a_id);
        if (!form) {
            char text[64];
            std::snprintf(text, sizeof(text), "the game has no form 0x%X", a_id);
            a_error = text;
            return false;
        }
        a_out = sim::Value::Form(form);
        return true;
    };
    if (a_arg.formID) {
        return lookup(*a_arg.formID, a_value);
    }
    for (std::size_t i = 0; i < a_arg.elementFormIDs.size(); ++i) {
        if (a_arg.elementFormIDs[i] && !lookup(*a_arg.elementFormIDs[i], a_value.elements[i])) {
            return false;
        }
    }
    if (!a_arg.elementFormIDs.empty() && a_value.kind == sim::Value::Kind::kArray) {
        for (const auto& id : a_arg.elementFormIDs) {
            if (id) {
                a_value.elementKind = sim::Value::Kind::kForm;
            }
        }
    }
    return true;
}

std::string JoinValues(const std::vector<sim::Value>& a_values)
{
    std::string text;
    for (const auto& value : a_values) {
        text += (text.empty() ? "" : ", ") + sim::ToString(value);
    }
    return text;
}

// Turns a raise step's field literals into the record's values.
bool ResolveFields(const host::RaiseLiteral& a_raise, std::vector<sim::Events::FieldSetting>& a_out,
                   std::string& a_error)
{
    for (const auto& field : a_raise.fields) {
        const auto& literal = field.value;
        sim::Events::FieldValue value;
        if (literal.formID) {
            sim::Value form;
            if (!ResolveForms(literal, form, a_error)) {
                return false;
            }
            value = form.form;
        } else if (literal.value.kind == sim::Value::Kind::kInt) {
            value = static_cast<std::uint32_t>(literal.value.i);
        } else if (literal.value.kind == sim::Value::Kind::kBool) {
            value = literal.value.b;
        } else {
            value = static_cast<RE::TESForm*>(nullptr);
        }
        a_out.push_back({field.name, value});
    }
    return true;
}

// Writes a file into the game folder: "write <relative path> <text>".
bool WriteGameFile(const std::filesystem::path& a_folder, const std::string& a_rest, std::string& a_error)
{
    const auto blank = a_rest.find_first_of(" \t");
    const std::string name = a_rest.substr(0, blank);
    const std::string text = blank == std::string::npos ? std::string() : a_rest.substr(blank + 1);
    const std::filesystem::path relative(name);
    if (name.empty() || relative.is_absolute() || name.find("..") != std::string::npos) {
        a_error = "write needs a path inside the game folder";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories((a_folder / relative).parent_path(), ec);
    std::ofstream out(a_folder / relative, std::ios::binary | std::ios::trunc);
    out << host::UnescapeText(text);
    if (!out) {
        a_error = "cannot write " + name;
        return false;
    }
    return true;
}

// An interface step; false with the reason when the game has no such menu.
bool RunMenu(const host::MenuLiteral& a_menu, std::string& a_error)
{
    using Action = host::MenuLiteral::Action;
    auto& menus = sim::Menus::Get();
    const char* name = a_menu.menu.c_str();
    switch (a_menu.action) {
    case Action::kOpen: {
        const bool opened = a_menu.menu == sim::kStarMapMenu ? menus.OpenStarMap() != nullptr
                                                             : menus.Open(a_menu.menu) != nullptr;
        if (!opened) {
            a_error = "the game heap has no room for the menu";
            return false;
        }
        std::printf("menu | %s opened\n", name);
        return true;
    }
    case Action::kClose:
        if (!menus.Close(a_menu.menu)) {
            a_error = "no open menu " + a_menu.menu;
            return false;
        }
        std::printf("menu | %s closed\n", name);
        return true;
    case Action::kSet:
        if (!menus.SetVariable(a_menu.menu, a_menu.path, a_menu.value)) {
            a_error = "no open menu " + a_menu.menu + " with a movie root";
            return false;
        }
        std::printf("menu | %s %s = %s\n", name, a_menu.path.c_str(), sim::ToString(a_menu.value).c_str());
        return true;
    case Action::kGet:
        if (const auto value = menus.GetVariable(a_menu.menu, a_menu.path)) {
            std::printf("menu | %s %s = %s\n", name, a_menu.path.c_str(), sim::ToString(*value).c_str());
        } else {
            std::printf("menu | %s %s is not set\n", name, a_menu.path.c_str());
        }
        return true;
    case Action::kNoUI:
        menus.SetUIPresent(false);
        std::printf("menu | the game's UI is gone\n");
        return true;
    }
    return true;
}

// A route plotting: the line that tells how it went; nothing with the reason when the destination is
// no form of the game.
std::optional<std::string> RunPlot(const host::PlotLiteral& a_plot, std::string& a_error)
{
    using Destination = host::PlotLiteral::Destination;
    sim::RoutePlotting::Plot plot;
    plot.searchResult = a_plot.result;
    plot.jumps = a_plot.jumps;
    if (a_plot.text) {
        plot.rangeText = *a_plot.text;
    }
    if (a_plot.destination != Destination::kNone) {
        plot.destination = sim::World::Get().LookupByID(a_plot.formID);
        if (!plot.destination && a_plot.destination == Destination::kStarSystem) {
            plot.destination = sim::RoutePlotting::AddStarSystem(a_plot.formID);
        }
        if (!plot.destination) {
            char text[64];
            std::snprintf(text, sizeof(text), "the game has no form 0x%X", a_plot.formID);
            a_error = text;
            return std::nullopt;
        }
    }
    const auto result = sim::RoutePlotting::PlotRoute(plot);
    char text[160];
    std::snprintf(text, sizeof(text), "plot | route to %s: search result %d, %d jump%s\n",
                  plot.destination ? sim::ToString(sim::Value::Form(plot.destination)).c_str() : "none",
                  result.searchResult, result.jumps, result.jumps == 1 ? "" : "s");
    return text;
}

struct Host
{
    sim::GameOptions options;
    std::unique_ptr<sim::Game> game;
    LogFollower log;
    std::size_t boxesShown{0};
    bool keepFolder{false};
    std::filesystem::path tempFolder;
    bool loaded{false};

    void PrintNew()
    {
        log.PrintNew();
        if (!game) {
            return;
        }
        const auto& boxes = game->MessageBoxes();
        for (; boxesShown < boxes.size(); ++boxesShown) {
            std::printf("message box | %s | %s\n", boxes[boxesShown].caption.c_str(),
                        boxes[boxesShown].text.c_str());
        }
        std::fflush(stdout);
    }

    void Cleanup()
    {
        if (!tempFolder.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(tempFolder, ec);
        }
    }

    void EnsureGame()
    {
        if (game) {
            return;
        }
        game = std::make_unique<sim::Game>(options);
        game->SetExitHandler([this](unsigned a_code) {
            PrintNew();
            std::printf("process | exited with code %u\n", a_code);
            std::fflush(stdout);
            Cleanup();
            std::_Exit(static_cast<int>(a_code));
        });
    }

    void Load()
    {
        EnsureGame();
        game->LoadPlugins();
        loaded = true;
        for (const auto& plugin : game->Plugins()) {
            if (plugin.loaded) {
                log.Follow(game->LogFile(plugin.name));
            }
        }
        // a plugin that failed its load may still have written its log
        for (const auto& plugin : game->Plugins()) {
            if (!plugin.name.empty() && !plugin.loaded) {
                log.Follow(game->LogFile(plugin.name));
            }
        }
        PrintNew();
        for (const auto& plugin : game->Plugins()) {
            std::printf("loader | %s | %s\n", plugin.path.filename().c_str(),
                        plugin.loaded ? "loaded" : plugin.reason.c_str());
        }
    }

    bool Run(const host::Step& a_step)
    {
        const auto needGame = [&]() {
            if (!loaded) {
                std::fprintf(stderr, "scenario line %d: '%s' needs a started game (a load step first)\n",
                             a_step.line, a_step.verb.c_str());
                return false;
            }
            return true;
        };

        if (a_step.verb == "inject" || a_step.verb == "ini" || a_step.verb == "no-ini") {
            if (game) {
                std::fprintf(stderr, "scenario line %d: '%s' must come before the game starts\n", a_step.line,
                             a_step.verb.c_str());
                return false;
            }
            if (a_step.verb == "inject") {
                if (!host::ApplyFault(a_step.rest, options)) {
                    std::fprintf(stderr, "scenario line %d: unknown fault '%s'\n", a_step.line,
                                 a_step.rest.c_str());
                    return false;
                }
            } else if (a_step.verb == "ini") {
                options.pluginIni = host::UnescapeText(a_step.rest);
            } else {
                options.pluginIni.reset();
            }
            return true;
        }
        if (a_step.verb == "write") {
            std::string error;
            if (!WriteGameFile(options.folder, a_step.rest, error)) {
                std::fprintf(stderr, "scenario line %d: %s\n", a_step.line, error.c_str());
                return false;
            }
            return true;
        }
        if (a_step.verb == "echo") {
            std::printf("%s\n", a_step.rest.c_str());
            return true;
        }
        if (a_step.verb == "load" || a_step.verb == "start") {
            if (loaded) {
                std::fprintf(stderr, "scenario line %d: the game is already loaded\n", a_step.line);
                return false;
            }
            Load();
            if (a_step.verb == "start") {
                game->StartScripts();
                PrintNew();
                game->LoadData();
                PrintNew();
            }
            return true;
        }
        if (!needGame()) {
            return false;
        }
        if (a_step.verb == "script") {
            std::string error;
            const auto script = host::ParseScript(a_step.rest, error);
            const std::string name = script->className + "." + script->function;
            game->Machine().DefineScript(
                script->className, script->function, [name](const std::vector<sim::Value>& a_args) {
                    std::printf("script | %s(%s)\n", name.c_str(), JoinValues(a_args).c_str());
                });
        } else if (a_step.verb == "raise" || a_step.verb == "loadgame") {
            std::string error;
            const auto raise = a_step.verb == "raise" ? host::ParseRaise(a_step.rest, error)
                                                      : host::RaiseLiteral{"TESLoadGameEvent", {}};
            std::vector<sim::Events::FieldSetting> fields;
            if (!ResolveFields(*raise, fields, error)) {
                std::fprintf(stderr, "scenario line %d: %s\n", a_step.line, error.c_str());
                return false;
            }
            const auto result = sim::Events::Raise(raise->event, fields);
            PrintNew();
            if (!result.error.empty()) {
                std::fprintf(stderr, "scenario line %d: %s\n", a_step.line, result.error.c_str());
                return false;
            }
            std::printf("raise | %s -> %zu sink%s notified\n", raise->event.c_str(), result.answers.size(),
                        result.answers.size() == 1 ? "" : "s");
        } else if (a_step.verb == "run") {
            std::vector<sim::QueuedCall> dropped;
            const auto ran = game->Machine().RunQueued(&dropped);
            PrintNew();
            for (const auto& call : dropped) {
                std::printf("run | dropped %s.%s(%s): no script function of that name\n",
                            call.className.c_str(), call.functionName.c_str(), JoinValues(call.args).c_str());
            }
            std::printf("run | %zu call%s ran\n", ran, ran == 1 ? "" : "s");
        } else if (a_step.verb == "press" || a_step.verb == "release") {
            std::string error;
            const auto button = host::ParseButton(a_step.rest, error);
            if (a_step.verb == "press") {
                sim::Input::Get().Down(*button);
            } else {
                sim::Input::Get().Up(*button);
            }
        } else if (a_step.verb == "frame" || a_step.verb == "hold") {
            std::string error;
            const float seconds = a_step.verb == "hold" ? *host::ParseSeconds(a_step.rest, error) : 0.0f;
            const auto sent = sim::Input::Get().Step(seconds);
            PrintNew();
            std::printf("frame | %zu input event%s\n", sent, sent == 1 ? "" : "s");
        } else if (a_step.verb == "menu") {
            std::string error;
            if (!RunMenu(*host::ParseMenu(a_step.rest, error), error)) {
                std::fprintf(stderr, "scenario line %d: %s\n", a_step.line, error.c_str());
                return false;
            }
        } else if (a_step.verb == "plot") {
            std::string error;
            const auto summary = RunPlot(*host::ParsePlot(a_step.rest, error), error);
            PrintNew();
            if (!summary) {
                std::fprintf(stderr, "scenario line %d: %s\n", a_step.line, error.c_str());
                return false;
            }
            std::printf("%s", summary->c_str());
        } else if (a_step.verb == "keystate") {
            auto& input = sim::Input::Get();
            input.SetKeyStateFollowsEvents(a_step.rest == "on");
            input.ClearKeyState();
            for (const auto& button : input.HeldButtons()) {
                if (a_step.rest == "on" && button.device == sim::Device::kKeyboard) {
                    input.SetKeyState(static_cast<int>(button.code), true);
                }
            }
        } else if (a_step.verb == "scripts") {
            game->StartScripts();
        } else if (a_step.verb == "data") {
            game->LoadData();
        } else if (a_step.verb == "queued") {
            for (const auto& call : game->Machine().TakeQueued()) {
                std::string args;
                for (const auto& arg : call.args) {
                    args += (args.empty() ? "" : ", ") + sim::ToString(arg);
                }
                std::printf("queued | %s.%s(%s)\n", call.className.c_str(), call.functionName.c_str(),
                            args.c_str());
            }
        } else if (a_step.verb == "call") {
            std::string error;
            const auto call = host::ParseCall(a_step.rest, error);
            std::vector<sim::Value> args;
            for (const auto& arg : call->args) {
                sim::Value value = arg.value;
                if (!ResolveForms(arg, value, error)) {
                    std::fprintf(stderr, "scenario line %d: %s\n", a_step.line, error.c_str());
                    return false;
                }
                args.push_back(std::move(value));
            }
            const auto result = game->Machine().Call("VelmirantePapyrusExtender", call->function, args);
            PrintNew();
            if (!result.called) {
                std::fprintf(stderr, "scenario line %d: %s\n", a_step.line, result.error.c_str());
                return false;
            }
            std::string shown;
            for (const auto& arg : args) {
                shown += (shown.empty() ? "" : ", ") + sim::ToString(arg);
            }
            std::printf("call | %s(%s) -> %s\n", call->function.c_str(), shown.c_str(),
                        sim::ToString(result.result).c_str());
        }
        PrintNew();
        return true;
    }
};

} // namespace

int main(int argc, char** argv)
{
    Host host;
    host.options.pluginIni = "[Settings]\nbLogging=1\nbDebugLogging=0\n";
    std::filesystem::path plugin = VPE_DEFAULT_PLUGIN;
    std::string scenarioPath;
    std::filesystem::path folder;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "vpe-sim: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::printf("%s%s", kUsage, host::FaultHelp().c_str());
            return 0;
        } else if (arg == "--print-default") {
            std::printf("%s", kDefaultScenario);
            return 0;
        } else if (arg == "--plugin") {
            plugin = value();
        } else if (arg == "--folder") {
            folder = value();
            host.keepFolder = true;
        } else if (arg == "--inject") {
            const auto fault = value();
            if (!host::ApplyFault(fault, host.options)) {
                std::fprintf(stderr, "vpe-sim: unknown fault '%s' (see --help)\n", fault.c_str());
                return 2;
            }
        } else if (arg == "--ini") {
            host.options.pluginIni = host::UnescapeText(value());
        } else if (arg == "--no-ini") {
            host.options.pluginIni.reset();
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "vpe-sim: unknown option '%s' (see --help)\n", arg.c_str());
            return 2;
        } else if (scenarioPath.empty()) {
            scenarioPath = arg;
        } else {
            std::fprintf(stderr, "vpe-sim: one scenario at a time\n");
            return 2;
        }
    }

    std::string text = kDefaultScenario;
    if (!scenarioPath.empty()) {
        bool ok = false;
        text = ReadFileText(scenarioPath, ok);
        if (!ok) {
            std::fprintf(stderr, "vpe-sim: cannot read scenario '%s'\n", scenarioPath.c_str());
            return 2;
        }
    }
    std::optional<host::ParseError> error;
    const auto steps = host::ParseScenario(text, error);
    if (error) {
        std::fprintf(stderr, "%s:%d: %s\n", scenarioPath.empty() ? "default scenario" : scenarioPath.c_str(),
                     error->line, error->message.c_str());
        return 2;
    }

    if (!std::filesystem::exists(plugin)) {
        std::fprintf(stderr, "vpe-sim: plugin '%s' not found\n", plugin.c_str());
        return 2;
    }
    if (folder.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vpe-sim-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::fprintf(stderr, "vpe-sim: cannot make a temporary game folder\n");
            return 2;
        }
        folder = pattern;
        host.tempFolder = folder;
    }
    host.options.folder = std::filesystem::absolute(folder);
    host.options.plugins = {std::filesystem::absolute(plugin)};
    host.options.compiledScript = VPE_DEFAULT_SCRIPT;

    int status = 0;
    for (const auto& step : steps) {
        if (!host.Run(step)) {
            status = 1;
            break;
        }
    }
    host.PrintNew();
    std::fflush(stdout);
    host.Cleanup();
    // plugins stay loaded until the process ends, as in the game
    std::_Exit(status);
}
