#pragma once

// The game's route plotting on the star map. Plotting runs two game functions of the module image:
// the route search (RE::ID::PlotRoute::TargetFunc), whose call at +0x1DD asks the game's search for
// the destination, then the route panel's update (RE::ID::PlotRoute::TargetFunc2And3), whose calls at
// +0x4CB and +0xCF4 hand the panel its range text and show the route. Those calls are real "E8 rel32"
// instructions: a hooked site reaches the plugin, an unhooked one the game. Tests and the host plot
// routes here, give destinations their numbers and break a site to show a refused load.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace RE {
class TESForm;
class TESObjectREFR;
} // namespace RE

namespace sim::RoutePlotting {

// The form type of the base objects the star map plots routes to.
inline constexpr std::uint8_t kDestinationBaseType = 0x41;

// One plotting, as the player starts it.
struct Plot
{
    RE::TESForm* destination{nullptr}; // what the route search gets first; may be null
    std::int32_t searchResult{0};      // what the game's search returns
    std::int32_t jumps{0};             // what the search writes through its second argument
    bool noJumpsOut{false};            // the search gets a null second argument
    std::uint64_t arg3{0};             // the search's further arguments, passed on as they are
    std::uint64_t arg4{0};
    std::uint8_t arg5{0};
    std::uint8_t arg6{0};
    std::optional<std::string> rangeText{"12.5 LY"}; // the panel's range text; nothing = null
};

struct PlotResult
{
    std::int32_t searchResult; // what the route search returned to the game
    std::int32_t jumps;        // what the search wrote, or 0
    std::uintptr_t shown;      // what the panel update returned: the number of routes shown so far
};

// Runs the route search, then the panel update, on the calling thread.
PlotResult PlotRoute(const Plot& a_plot);

// What the game's own functions at the sites saw.
struct GameCalls
{
    std::size_t searches{0};
    RE::TESForm* searchDestination{nullptr};
    const std::int32_t* searchJumpsOut{nullptr};
    std::uint64_t searchArg3{0};
    std::uint64_t searchArg4{0};
    std::uint8_t searchArg5{0};
    std::uint8_t searchArg6{0};
    std::size_t rangeTexts{0};
    const char* rangeText{nullptr};  // the text pointer it was handed
    const void* rangePanel{nullptr}; // the panel the text went to
    std::size_t shown{0};            // routes shown in plottings
    const void* shownArgument{nullptr};
};
GameCalls Calls();

// The numbers the game's functions 168041, 106688 and 173848 give for a destination reference; 0.0
// for one without numbers.
struct DestinationValues
{
    float a{0.0f};
    float b{0.0f};
    float c{0.0f};
};
void SetDestinationValues(const RE::TESObjectREFR* a_destination, const DestinationValues& a_values);

// A star system the player can plot a route to: a reference with that form ID of a base object of
// kDestinationBaseType, with its numbers. Null when the world cannot make it.
RE::TESObjectREFR* AddStarSystem(std::uint32_t a_formID,
                                 const DestinationValues& a_values = {1.5f, 2.5f, 3.5f});

enum class Site : std::size_t
{
    kTargetFunc,  // the search's call
    kTargetFunc2, // the panel's range-text call
    kTargetFunc3, // the panel's show call
};
inline constexpr std::size_t kSiteCount = 3;

std::uintptr_t SiteAddress(Site a_site);
// A broken site holds a 5-byte no-op in place of its call (a game build the plugin does not know):
// plotting skips that call.
void BreakSite(Site a_site);

// Every site holds the game's own call again, no destination has numbers, no call is counted. Hooks
// written into the image stay for the process, so a test that installs them starts with this.
void Reset();

} // namespace sim::RoutePlotting
