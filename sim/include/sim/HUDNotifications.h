#pragma once

// The game's HUD notification code: four game functions of the module image hold the five call
// instructions ("E8 rel32", RE::ID::HUDNotifications::Sites) that hand a notification to the HUD. A
// raised notification runs the four functions; each intact site shows it once, a site patched with
// no-operation bytes shows nothing. A new sim::Game leaves the code as it is: a patch holds for the
// process, as it would in the game.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sim::HUDNotifications {

inline constexpr std::size_t kSiteCount = 5;
inline constexpr std::size_t kSiteSize = 5;
using SiteBytes = std::array<std::uint8_t, kSiteSize>;

// Runs the notification code with the text; returns how many sites showed it (5 with every site
// intact, 0 with every site patched).
std::size_t Raise(const std::string& a_text);
// Every text shown so far, once per site that showed it (the first kRecordedCalls, sim/CallRecords.h).
std::vector<std::string> Shown();

// Address of site i (0 to 4, in the sites' table order) and the bytes it holds now.
std::uintptr_t SiteAddress(std::size_t a_site);
SiteBytes SiteBytesNow(std::size_t a_site);
// The call instruction the game shipped at the site.
SiteBytes OriginalBytes(std::size_t a_site);

// Every site holds its shipped call again and nothing was shown.
void Reset();

} // namespace sim::HUDNotifications
