#pragma once

// The scenario verbs of the game's clock and calendar, the player camera and route plotting on the star
// map. Their rows are in the
// verb table of Verbs.cpp.

#include <any>
#include <string>

#include <cstdint>
#include <optional>

#include "Verb.h"

namespace host {

namespace SpaceTimeVerbs {

// A route plotting: "plot <destination> [result=N] [jumps=N] [text=TEXT]"; the destination is
// form:0xID, system:0xID (a star system, made on first use) or none; TEXT is the rest of the line.
struct PlotLiteral
{
    enum class Destination
    {
        kNone,
        kForm,
        kStarSystem,
    };
    Destination destination{Destination::kNone};
    std::uint32_t formID{0};
    std::int32_t result{0};
    std::int32_t jumps{0};
    std::optional<std::string> text; // nothing: the game's own range text
};
std::optional<PlotLiteral> ParsePlot(const std::string& a_text, std::string& a_error);

bool Plot(GameRun& a_game, const Step& a_step, std::string& a_error);

// clock [multiplier=F] [target=F] [limit=F] [timeofday=F|unknown] [planet=ID] [day=F]
bool ParseClock(const std::string& a_rest, std::any& a_parsed, std::string& a_error);
bool Clock(GameRun& a_game, const Step& a_step, std::string& a_error);

// calendar [year=F|none] [month=F|none] [day=F|none] [hour=F|none] | calendar gone
bool ParseCalendar(const std::string& a_rest, std::any& a_parsed, std::string& a_error);
bool Calendar(GameRun& a_game, const Step& a_step, std::string& a_error);

// camera STATE|none|gone
bool ParseCamera(const std::string& a_rest, std::any& a_parsed, std::string& a_error);
bool Camera(GameRun& a_game, const Step& a_step, std::string& a_error);

} // namespace SpaceTimeVerbs
} // namespace host
