/*
 * Gives scripts the game's time multipliers, local day and hour lengths, the current date, space
 * distances, the scanner range and the biome at a reference. Durations in hours are split into two
 * whole numbers by one helper before they are returned. Missing data shows as -1 in numbers and in
 * date entries, as an empty list for the day and hour lengths, and as none for the biome.
 */
#include "Papyrus/SpaceTimeNatives.h"

#include <cmath>
#include <optional>

#include "Helpers/Menus.h"
#include "Helpers/SpaceTime.h"
#include "RE/C/Calendar.h"
#include "RE/G/GameTime.h"
#include "RE/H/HandScannerData.h"
#include "RE/S/SpaceDistance.h"
#include "RE/T/TimeOfDayHolder.h"
#include "RE/U/UI.h"

namespace Velmirante {
namespace {

// Compared by exact equality below, which works because -1 has an exact float form.
constexpr float kUnknown = -1.0f;
constexpr float kNoDistance = -1.0f;
constexpr std::int32_t kMissing = -1;
constexpr const char* kHandScannerMenu = "MonocleMenu";

bool IsAcceptedMultiplier(float a_value)
{
    // Comparisons with NaN are false, but positive infinity would pass the second test, so the
    // finite test is needed.
    return std::isfinite(a_value) && a_value >= 0.0f;
}

void AppendSplit(std::vector<std::int32_t>& a_out, float a_hours)
{
    // Adds two entries even when the time is unknown, so the entries after it keep their
    // positions.
    const auto split = a_hours == kUnknown ? std::nullopt : SplitHours(a_hours);
    a_out.push_back(split ? (*split)[0] : kMissing);
    a_out.push_back(split ? (*split)[1] : kMissing);
}

// The global's value plus the offset, truncated; -1 for a missing global or a value without an int.
std::int32_t WholeValue(const RE::TESGlobal* a_global, double a_offset = 0.0)
{
    if (!a_global) {
        return kMissing;
    }
    const double value = static_cast<double>(a_global->GetValue()) + a_offset;
    // The cast drops the fraction, so values just beyond the integer limits still fit:
    // -2147483648.5 becomes -2147483648. Anything further out has no defined result when cast and
    // must be stopped here.
    if (!std::isfinite(value) || value <= -2147483649.0 || value >= 2147483648.0) {
        return kMissing;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

bool SetGlobalTimeMultiplier(VM&, std::uint32_t, StaticTag, float a_multiplier, float a_secondValue)
{
    // Both values are checked before either is applied, so a refused call changes nothing.
    if (!IsAcceptedMultiplier(a_multiplier) || !IsAcceptedMultiplier(a_secondValue)) {
        return false;
    }
    RE::GameTime::SetTimeMultiplier(a_multiplier, a_secondValue);
    return true;
}

float GetGlobalTimeMultiplier(VM&, std::uint32_t, StaticTag)
{
    return RE::GameTime::GetTimeMultiplier();
}

float GetGlobalTimeMultiplierTarget(VM&, std::uint32_t, StaticTag)
{
    return RE::GameTime::GetTimeMultiplierTarget();
}

std::vector<std::int32_t> GetUTHourPerLocalDay(VM&, std::uint32_t, StaticTag)
{
    const float day = ReadUTHoursPerLocalDay();
    if (day == kUnknown) {
        return {};
    }
    const auto split = SplitHours(day);
    // A known day that cannot be split also gives an empty list.
    return split ? std::vector<std::int32_t>{(*split)[0], (*split)[1]} : std::vector<std::int32_t>{};
}

std::vector<std::int32_t> GetUTHourPerLocalHour(VM&, std::uint32_t, StaticTag, bool a_ignoreLimit)
{
    const float day = ReadUTHoursPerLocalDay();
    if (day == kUnknown) {
        return {};
    }
    // A local day has 24 local hours whatever its length: 48 UT hours per day make 2 per local
    // hour.
    float hour = day / 24.0f;
    if (!a_ignoreLimit) {
        const float limit = RE::GameTime::GetLocalHourLimit();
        // The limit only shortens: with a limit of 1.5, an hour of 2 becomes 1.5 and an hour of 1
        // stays.
        if (hour > limit) {
            hour = limit;
        }
    }
    // Tested again because the division or the limit can itself produce -1.
    if (hour == kUnknown) {
        return {};
    }
    const auto split = SplitHours(hour);
    return split ? std::vector<std::int32_t>{(*split)[0], (*split)[1]} : std::vector<std::int32_t>{};
}

std::vector<std::int32_t> GetGameDate(VM&, std::uint32_t, StaticTag)
{
    const RE::Calendar* calendar = RE::Calendar::GetSingleton();
    // Each global is fetched on its own, so one that is missing turns only its own entries into
    // -1.
    const RE::TESGlobal* year = calendar ? calendar->year : nullptr;
    const RE::TESGlobal* month = calendar ? calendar->month : nullptr;
    const RE::TESGlobal* day = calendar ? calendar->day : nullptr;
    const RE::TESGlobal* hour = calendar ? calendar->hour : nullptr;
    const RE::TimeOfDayHolder* timeOfDay = RE::TimeOfDayHolder::GetSingleton();

    std::vector<std::int32_t> date;
    // The calendar's year is counted from 2000, so a stored 330 is reported as 2330.
    date.push_back(WholeValue(year, 2000.0));
    date.push_back(WholeValue(month));
    date.push_back(WholeValue(day));
    // The list has seven entries: year, month, day, two for the time of day and two for the
    // calendar hour. Scripts read them by position, so this order must stay.
    AppendSplit(date, timeOfDay ? timeOfDay->timeOfDay : kUnknown);
    AppendSplit(date, hour ? hour->GetValue() : kUnknown);
    return date;
}

float GetDistanceFromCelestialBody(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref,
                                   RE::BGSPlanet::PlanetData* a_planet, bool a_flag)
{
    if (!a_ref || !a_planet) {
        return kNoDistance;
    }
    // The game function takes the address of a pointer to the reference, so the pointer needs a
    // variable of its own.
    RE::TESObjectREFR* const slot = a_ref;
    float result = 0.0f;
    RE::SpaceDistance::FromPlanet(&slot, a_planet, a_flag, &result);
    return result;
}

float GetDistanceGalacticLightYears(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref,
                                    RE::TESObjectREFR* a_other)
{
    if (!a_ref || !a_other) {
        return kNoDistance;
    }
    // Only the first reference is passed through a slot; the other goes as a plain pointer.
    RE::TESObjectREFR* const slot = a_ref;
    float result = 0.0f;
    RE::SpaceDistance::InLightYears(&slot, a_other, false, &result);
    return result;
}

float GetHandscannerScanDistance(VM&, std::uint32_t, StaticTag)
{
    // The scanner data is read only while the scanner menu is open; otherwise the answer is -1.
    if (!IsMenuOpen(kHandScannerMenu)) {
        return kNoDistance;
    }
    return RE::HandScannerData::Get()->scanDistance;
}

RE::BGSBiome* GetCurrentBiome(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref)
{
    if (!a_ref) {
        return nullptr;
    }
    std::uint32_t unused = 0;
    std::uint32_t biome = 0;
    // The query can succeed and still report form ID 0, which also means no biome.
    if (!RE::BGSBiome::QueryAt(a_ref, &unused, &biome) || biome == 0) {
        return nullptr;
    }
    // as the game hands it out, without a test of its form type
    return static_cast<RE::BGSBiome*>(RE::TESForm::LookupByID(biome));
}

} // namespace Velmirante
