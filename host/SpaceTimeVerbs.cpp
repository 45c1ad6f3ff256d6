#include "SpaceTimeVerbs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

#include "GameRun.h"
#include "RE/T/TESObjectREFR.h"
#include "Scenario.h"
#include "sim/Camera.h"
#include "sim/RoutePlotting.h"
#include "sim/SpaceTime.h"
#include "sim/World.h"

namespace host::SpaceTimeVerbs {
namespace {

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

// key=value words, each key once and one of the allowed.
bool ParsePairs(const std::string& a_text, const std::vector<std::string>& a_keys,
                std::map<std::string, std::string>& a_out, std::string& a_error, const char* a_usage)
{
    const auto words = WordTexts(a_text, a_error);
    if (!words) {
        return false;
    }
    for (const std::string& word : *words) {
        const auto eq = word.find('=');
        const std::string key = word.substr(0, eq);
        if (eq == std::string::npos || eq + 1 == word.size() ||
            std::find(a_keys.begin(), a_keys.end(), key) == a_keys.end() || a_out.contains(key)) {
            a_error = a_usage;
            return false;
        }
        a_out[key] = word.substr(eq + 1);
    }
    if (a_out.empty()) {
        a_error = a_usage;
        return false;
    }
    return true;
}

struct ClockLiteral
{
    std::optional<float> multiplier;
    std::optional<float> target;
    std::optional<float> limit;
    std::optional<float> timeOfDay;
    std::optional<std::uint32_t> planet;
    std::optional<float> day;
};

struct CalendarLiteral
{
    bool gone{false};
    std::map<std::string, std::optional<float>> values; // by key; nothing: no global
};

constexpr const char* kClockUsage =
    "clock needs one or more of multiplier=F target=F limit=F timeofday=F|unknown planet=ID day=F";
constexpr const char* kCalendarUsage = "calendar needs gone, or one or more of year= month= day= hour= "
                                       "(a number or none)";

} // namespace

bool ParseClock(const std::string& a_rest, std::any& a_parsed, std::string& a_error)
{
    std::map<std::string, std::string> pairs;
    if (!ParsePairs(a_rest, {"multiplier", "target", "limit", "timeofday", "planet", "day"}, pairs, a_error,
                    kClockUsage)) {
        return false;
    }
    ClockLiteral clock;
    for (const auto& [key, text] : pairs) {
        if (key == "planet") {
            clock.planet = ParseFormID(text, a_error);
            if (!clock.planet) {
                return false;
            }
            continue;
        }
        const auto value =
            key == "timeofday" && text == "unknown" ? std::optional<float>(-1.0f) : ParseFloat(text);
        if (!value) {
            a_error = kClockUsage;
            return false;
        }
        (key == "multiplier" ? clock.multiplier
         : key == "target"   ? clock.target
         : key == "limit"    ? clock.limit
         : key == "day"      ? clock.day
                             : clock.timeOfDay) = *value;
    }
    if (clock.day && !clock.planet) {
        a_error = "clock day= needs planet= for the planet whose day it is";
        return false;
    }
    a_parsed = clock;
    return true;
}

bool Clock(GameRun&, const Step& a_step, std::string&)
{
    const auto& clock = Parsed<ClockLiteral>(a_step);
    namespace SpaceTime = sim::SpaceTime;
    if (clock.multiplier || clock.target) {
        SpaceTime::SetTimeMultiplier(clock.multiplier.value_or(SpaceTime::TimeMultiplier()),
                                     clock.target.value_or(SpaceTime::TimeMultiplierTarget()));
    }
    if (clock.limit) {
        SpaceTime::SetLocalHourLimit(*clock.limit);
    }
    if (clock.timeOfDay) {
        SpaceTime::SetTimeOfDay(*clock.timeOfDay);
    }
    if (clock.planet) {
        SpaceTime::SetCurrentPlanet(*clock.planet);
        if (clock.day) {
            SpaceTime::SetLocalDayLength(*clock.planet, *clock.day);
        }
    }
    std::printf("clock | time multiplier %g, target %g\n", SpaceTime::TimeMultiplier(),
                SpaceTime::TimeMultiplierTarget());
    return true;
}

bool ParseCalendar(const std::string& a_rest, std::any& a_parsed, std::string& a_error)
{
    CalendarLiteral calendar;
    if (a_rest == "gone") {
        calendar.gone = true;
        a_parsed = calendar;
        return true;
    }
    std::map<std::string, std::string> pairs;
    if (!ParsePairs(a_rest, {"year", "month", "day", "hour"}, pairs, a_error, kCalendarUsage)) {
        return false;
    }
    for (const auto& [key, text] : pairs) {
        const auto value = ParseFloat(text);
        if (text != "none" && !value) {
            a_error = kCalendarUsage;
            return false;
        }
        calendar.values[key] = text == "none" ? std::nullopt : value;
    }
    a_parsed = calendar;
    return true;
}

bool Calendar(GameRun&, const Step& a_step, std::string&)
{
    const auto& calendar = Parsed<CalendarLiteral>(a_step);
    if (calendar.gone) {
        sim::SpaceTime::SetCalendarPresent(false);
        std::printf("calendar | the game's calendar is gone\n");
        return true;
    }
    sim::SpaceTime::Date date;
    const auto pick = [&](const char* a_key, std::optional<float>& a_value) {
        if (const auto it = calendar.values.find(a_key); it != calendar.values.end()) {
            a_value = it->second;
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

bool ParseCamera(const std::string& a_rest, std::any& a_parsed, std::string& a_error)
{
    if (a_rest == "none" || a_rest == "gone") {
        a_parsed = a_rest;
        return true;
    }
    const auto state = ParseUnsigned(a_rest, a_error);
    if (!state || *state > 0xFF) {
        a_error = "camera needs a state number (0 first person, 19 third person, ...), none or gone";
        return false;
    }
    a_parsed = static_cast<std::uint8_t>(*state);
    return true;
}

bool Camera(GameRun&, const Step& a_step, std::string&)
{
    if (const auto* word = std::any_cast<std::string>(&a_step.parsed)) {
        if (*word == "gone") {
            sim::Camera::SetPresent(false);
            std::printf("camera | the game's player camera is gone\n");
        } else {
            sim::Camera::SetState(std::nullopt);
            std::printf("camera | no current state\n");
        }
        return true;
    }
    const auto state = Parsed<std::uint8_t>(a_step);
    sim::Camera::SetState(state);
    std::printf("camera | in state %u\n", static_cast<unsigned>(state));
    return true;
}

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
        const std::string name = word.text.substr(0, word.equals);
        const std::string value =
            word.equals == std::string::npos ? std::string() : word.text.substr(word.equals + 1);
        if (name == "text" && word.equals != std::string::npos) {
            plot.text = value;
            continue;
        }
        CallLiteral::Argument number;
        LiteralReader reader(value);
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
    const auto& literal = Parsed<PlotLiteral>(a_step);
    sim::RoutePlotting::Plot plot;
    plot.searchResult = literal.result;
    plot.jumps = literal.jumps;
    if (literal.text) {
        plot.rangeText = *literal.text;
    }
    if (literal.destination != Destination::kNone) {
        plot.destination = sim::World::Get().LookupByID(literal.formID);
        if (!plot.destination && literal.destination == Destination::kStarSystem) {
            plot.destination = sim::RoutePlotting::AddStarSystem(literal.formID);
        }
        if (!plot.destination) {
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
