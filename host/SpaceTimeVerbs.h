#pragma once

// The scenario verbs of the game's clock and calendar, the player camera and route plotting on the star
// map. Their rows are in the verb table of Verbs.cpp.

#include <any>
#include <string>

#include <cstdint>
#include <optional>
#include <span>

#include "ActionText.h"
#include "Verb.h"

namespace host {

namespace SpaceTimeVerbs {

// A route plotting: "plot <destination> [result=N] [jumps=N] [text=TEXT]"; the destination is
// form:0xID, system:0xID (a star system, made on first use) or none; TEXT is one word, in quotes when it
// holds blanks.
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

// clock's, calendar's and camera's actions (clock takes only options; camera a STATE, none or gone).
std::span<const ActionRule> ClockActions();
std::span<const ActionRule> CalendarActions();
std::span<const ActionRule> CameraActions();

} // namespace SpaceTimeVerbs
} // namespace host
