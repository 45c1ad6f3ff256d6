/*
 * Asks the game for the length of a local day on the current planet and splits hours into whole
 * hours and minutes.
 */
#include "Helpers/SpaceTime.h"

#include <cmath>

#include "RE/B/BGSPlanet.h"
#include "RE/G/GameTime.h"
#include "RE/P/PlanetHolder.h"
#include "RE/P/PlayerCharacter.h"

namespace {

std::uint32_t PlanetOfPlayer()
{
    RE::PlayerCharacter* player = RE::PlayerCharacter::GetSingleton();
    if (!player) {
        return 0;
    }
    const RE::TESForm* planet = RE::BGSPlanet::GetPlanetOf(player);
    return planet ? planet->GetFormID() : 0;
}

// Whether the value truncated toward zero fits in 32 bits.
bool FitsInt32(double a_value)
{
    // Strict bounds one past each end admit -2147483648.5, which truncates to a value that fits;
    // NaN and infinity fail first.
    return std::isfinite(a_value) && a_value > -2147483649.0 && a_value < 2147483648.0;
}

} // namespace

float ReadUTHoursPerLocalDay()
{
    const RE::PlanetHolder* holder = RE::PlanetHolder::GetSingleton();
    std::uint32_t planet = holder ? holder->currentPlanet : 0;
    // No planet from the holder falls back to the player's planet; -1 means neither is known.
    if (planet == 0) {
        planet = PlanetOfPlayer();
    }
    if (planet == 0) {
        return -1.0f;
    }
    return RE::GameTime::GetUTHoursPerLocalDay(planet);
}

std::optional<std::array<std::int32_t, 2>> SplitHours(float a_hours)
{
    if (!FitsInt32(a_hours)) {
        return std::nullopt;
    }
    const auto hours = static_cast<std::int32_t>(a_hours);
    // 2.75 gives 2 and 45; -1.5 gives -1 and -30, since truncation leaves the sign on both parts.
    const float minutes = std::round((a_hours - static_cast<float>(hours)) * 60.0f);
    return std::array<std::int32_t, 2>{hours, static_cast<std::int32_t>(minutes)};
}
