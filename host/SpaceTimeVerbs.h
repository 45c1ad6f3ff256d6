#pragma once

// The scenario verbs of the game's clock and calendar and of the player camera. Their rows are in the
// verb table of Verbs.cpp.

#include <any>
#include <string>

#include "Scenario.h"

namespace host {

struct Session;

namespace SpaceTimeVerbs {

// clock [multiplier=F] [target=F] [limit=F] [timeofday=F|unknown] [planet=ID] [day=F]
bool ParseClock(const std::string& a_rest, std::any& a_parsed, std::string& a_error);
bool Clock(Session& a_session, const Step& a_step, std::string& a_error);

// calendar [year=F|none] [month=F|none] [day=F|none] [hour=F|none] | calendar gone
bool ParseCalendar(const std::string& a_rest, std::any& a_parsed, std::string& a_error);
bool Calendar(Session& a_session, const Step& a_step, std::string& a_error);

// camera STATE|none|gone
bool ParseCamera(const std::string& a_rest, std::any& a_parsed, std::string& a_error);
bool Camera(Session& a_session, const Step& a_step, std::string& a_error);

} // namespace SpaceTimeVerbs
} // namespace host
