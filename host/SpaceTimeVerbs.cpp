/*
 * Sets the simulated game's clock, calendar and player camera from scenario steps, and plots
 * routes on the star map. Clock, calendar and camera steps go through rule tables, whose handlers
 * change the sim's state and print a line about it. Route plotting works in two stages instead:
 * ParsePlot turns the step's text into a PlotLiteral without looking at the game, and Plot later
 * takes that literal from the step, finds the destination and runs the search. An unknown form
 * therefore shows up when the step runs, not when its text is parsed.
 */
#include "SpaceTimeVerbs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "ActionText.h"
#include "GameRun.h"
#include "RE/T/TESObjectREFR.h"
#include "Scenario.h"
#include "sim/Camera.h"
#include "sim/RoutePlotting.h"
#include "sim/SpaceTime.h"
#include "sim/World.h"

namespace host::SpaceTimeVerbs {
namespace {

// from_chars ignores the locale and takes no leading blank or plus sign. The whole text has to be
// used up: 1.5 parses, while 1.5h stops at the h and gives nothing, as do empty and out-of-range
// texts. The words inf and nan do parse.
std::optional<float> ParseFloat(const std::string& a_text)
{
    float value = 0.0f;
    const char* end = a_text.data() + a_text.size();
    const auto [at, ec] = std::from_chars(a_text.data(), end, value);
    if (ec != std::errc() || at != end) {
        return std::nullopt;
    }
    return value;
}

// A missing option and one whose text is no number look the same to the caller: both come back
// empty.
std::optional<float> FloatOption(const ActionText& a_text, const char* a_name)
{
    const auto text = a_text.Option(a_name);
    return text ? ParseFloat(*text) : std::nullopt;
}

bool Clock(const ActionText& a_text, std::string& a_error)
{
    namespace SpaceTime = sim::SpaceTime;
    std::optional<std::uint32_t> planet;
    if (!OptionID(a_text, "planet", planet, a_error)) {
        return false;
    }
    const auto day = FloatOption(a_text, "day");
    // The day length is stored for a planet, so day= alone is refused, and this happens before
    // anything has been changed.
    if (day && !planet) {
        a_error = "clock day= needs planet= for the planet whose day it is";
        return false;
    }
    const auto multiplier = FloatOption(a_text, "multiplier");
    const auto target = FloatOption(a_text, "target");
    // SetTimeMultiplier takes both values at once. The one left out is filled with its current
    // value, so target=40 alone keeps the multiplier as it is.
    if (multiplier || target) {
        SpaceTime::SetTimeMultiplier(multiplier.value_or(SpaceTime::TimeMultiplier()),
                                     target.value_or(SpaceTime::TimeMultiplierTarget()));
    }
    if (const auto limit = FloatOption(a_text, "limit")) {
        SpaceTime::SetLocalHourLimit(*limit);
    }
    if (const auto timeOfDay = a_text.Option("timeofday")) {
        SpaceTime::SetTimeOfDay(*timeOfDay == "unknown" ? -1.0f : ParseFloat(*timeOfDay).value_or(0.0f));
    }
    // The optional is tested, not the ID, so planet=0 can reach SetCurrentPlanet and put the
    // player on no planet.
    if (planet) {
        SpaceTime::SetCurrentPlanet(*planet);
        if (day) {
            SpaceTime::SetLocalDayLength(*planet, *day);
        }
    }
    std::printf("clock | time multiplier %g, target %g\n", SpaceTime::TimeMultiplier(),
                SpaceTime::TimeMultiplierTarget());
    return true;
}

bool Calendar(const ActionText& a_text, std::string& a_error)
{
    if (a_text.options.empty()) {
        a_error = "calendar needs gone, or one or more of year=, month=, day= and hour=";
        return false;
    }
    sim::SpaceTime::Date date;
    // An option left out leaves the field as a new Date has it, and none empties the field, so
    // that hour=none hands over a calendar without an hour.
    const auto pick = [&](const char* a_key, std::optional<float>& a_value) {
        if (const auto text = a_text.Option(a_key)) {
            a_value = *text == "none" ? std::nullopt : ParseFloat(*text);
        }
    };
    pick("year", date.year);
    pick("month", date.month);
    pick("day", date.day);
    pick("hour", date.hour);
    sim::SpaceTime::SetCalendar(date);
    const auto text = [](const std::optional<float>& a_value) {
        char buffer[32];
        std::snprintf(buffer, sizeof(buffer), "%g", a_value.value_or(0.0f));
        return a_value ? std::string(buffer) : std::string("none");
    };
    std::printf("calendar | year %s, month %s, day %s, hour %s\n", text(date.year).c_str(),
                text(date.month).c_str(), text(date.day).c_str(), text(date.hour).c_str());
    return true;
}

bool CalendarGone(const ActionText&, std::string&)
{
    sim::SpaceTime::SetCalendarPresent(false);
    std::printf("calendar | the game's calendar is gone\n");
    return true;
}

bool CameraState(const ActionText& a_text, std::string& a_error)
{
    // The range check has to come before the cast to eight bits, which would turn 256 into 0, the
    // first-person state.
    if (a_text.ids[0] > 0xFF) {
        a_error = "camera needs a state number from 0 to 255";
        return false;
    }
    sim::Camera::SetState(static_cast<std::uint8_t>(a_text.ids[0]));
    std::printf("camera | in state %u\n", a_text.ids[0]);
    return true;
}

bool CameraNone(const ActionText&, std::string&)
{
    // No state is not the same as no camera: here the state is emptied, whereas CameraGone marks
    // the camera itself as absent.
    sim::Camera::SetState(std::nullopt);
    std::printf("camera | no current state\n");
    return true;
}

bool CameraGone(const ActionText&, std::string&)
{
    sim::Camera::SetPresent(false);
    std::printf("camera | the game's player camera is gone\n");
    return true;
}

// clang-format off
const ActionRule kClockRules[] = {
    {"", {}, {"multiplier=F", "target=F", "limit=F", "timeofday=F|unknown", "planet=ID", "day=F"}, Clock,
     "sets the game's time: the time multiplier and its target, the longest local hour (in hours), the time of day "
     "(in hours, or unknown), the planet the player is on (0 for none) with the hours of universal time in its "
     "local day; prints: clock | time multiplier M, target T"},
};

const ActionRule kCalendarRules[] = {
    {"", {}, {"year=F|none", "month=F|none", "day=F|none", "hour=F|none"}, Calendar,
     "sets the game calendar's globals (years since 2000, month, day, hour), each a number or none (no global). "
     "A new game has year 330, month 1, day 1, hour 12"},
    {"gone", {}, {}, CalendarGone, "the game's calendar holds null from now on"},
};

const ActionRule kCameraRules[] = {
    {"", {"STATE"}, {}, CameraState,
     "the player camera is in the state of that number (0 first person, 1 auto vanity, 3 iron sights, 7 flight, 8 "
     "ship far travel, 9 ship action, 10 ship targeting, 11 ship combat orbit, 18 photo mode, 19 third person)"},
    {"none", {}, {}, CameraNone, "it has no current state"},
    {"gone", {}, {}, CameraGone, "the game's camera holds null from now on"},
};
// clang-format on

} // namespace

std::span<const ActionRule> ClockActions()
{
    return kClockRules;
}

std::span<const ActionRule> CalendarActions()
{
    return kCalendarRules;
}

std::span<const ActionRule> CameraActions()
{
    return kCameraRules;
}

// Takes the destination from the first word and the options from the others, in any order. A
// repeated option overwrites the earlier one.
std::optional<PlotLiteral> ParsePlot(const std::string& a_text, std::string& a_error)
{
    const char* usage =
        "plot needs a destination: plot form:0x14|system:0x5000|none [result=N] [jumps=N] [text=TEXT]";
    PlotLiteral plot;
    const auto words = ReadWords(a_text, a_error);
    if (!words) {
        return std::nullopt;
    }
    if (words->empty()) {
        a_error = usage;
        return std::nullopt;
    }
    const std::string& destination = (*words)[0].text;
    if (destination != "none") {
        const bool form = destination.rfind("form:", 0) == 0;
        const bool system = destination.rfind("system:", 0) == 0;
        // The prefix is cut off by its length, 5 for form: and 7 for system:, so system:0x5000
        // leaves 0x5000. A word with neither prefix gives no ID, and the usage text then replaces
        // whatever ParseFormID reported.
        const auto id =
            form || system ? ParseFormID(destination.substr(form ? 5 : 7), a_error) : std::nullopt;
        if (!id) {
            a_error = usage;
            return std::nullopt;
        }
        plot.destination = form ? PlotLiteral::Destination::kForm : PlotLiteral::Destination::kStarSystem;
        plot.formID = *id;
    }
    for (std::size_t i = 1; i < words->size(); ++i) {
        const Word& word = (*words)[i];
        // In jumps=3 the equals sign is at 5, which gives the name jumps and the value 3. Without
        // one, equals is npos, so the name is the whole word and the value is empty.
        const std::string name = word.text.substr(0, word.equals);
        const std::string value =
            word.equals == std::string::npos ? std::string() : word.text.substr(word.equals + 1);
        // The text is kept as it stands and not read as a literal, so text=12 is the text 12. An
        // empty text= still counts as given, unlike no text option at all.
        if (name == "text" && word.equals != std::string::npos) {
            plot.text = value;
            continue;
        }
        CallLiteral::Argument number;
        LiteralReader reader(value);
        // The tests run from left to right, so a literal is read just for result= and jumps=.
        // AtEnd refuses trailing characters and the kind check refuses 1.5, a Float. The message
        // set below replaces the reader's own.
        if ((name != "result" && name != "jumps") || word.equals == std::string::npos ||
            !reader.Read(number, a_error) || !reader.AtEnd() || number.value.kind != sim::Value::Kind::kInt) {
            a_error = "plot takes result=N, jumps=N and text=TEXT after the destination";
            return std::nullopt;
        }
        (name == "result" ? plot.result : plot.jumps) = number.value.i;
    }
    return plot;
}

// A route plotting: prints how it went; false when the destination is no form of the game.
bool Plot(GameRun& a_game, const Step& a_step, std::string& a_error)
{
    using Destination = PlotLiteral::Destination;
    // Parsed throws std::bad_any_cast unless the step holds a PlotLiteral, so the verb's row must
    // keep ParsePlot and Plot together.
    const auto& literal = Parsed<PlotLiteral>(a_step);
    sim::RoutePlotting::Plot plot;
    plot.searchResult = literal.result;
    plot.jumps = literal.jumps;
    if (literal.text) {
        plot.rangeText = *literal.text;
    }
    if (literal.destination != Destination::kNone) {
        plot.destination = sim::World::Get().LookupByID(literal.formID);
        // An existing form is used for both kinds of destination. When there is none, form:0x5000
        // fails, while system:0x5000 has a star system added under that ID.
        if (!plot.destination && literal.destination == Destination::kStarSystem) {
            plot.destination = sim::RoutePlotting::AddStarSystem(literal.formID);
        }
        if (!plot.destination) {
            // PrintNew is called on this failing path too, so what it prints comes out before the
            // error is returned, just as it comes before the result line below.
            a_game.PrintNew();
            a_error = "the game has no form " + HexID(literal.formID);
            return false;
        }
    }
    const auto result = sim::RoutePlotting::PlotRoute(plot);
    a_game.PrintNew();
    std::printf("plot | route to %s: search result %d, %d jump%s\n",
                plot.destination ? sim::ToString(sim::Value::Form(plot.destination)).c_str() : "none",
                result.searchResult, result.jumps, result.jumps == 1 ? "" : "s");
    return true;
}

} // namespace host::SpaceTimeVerbs
