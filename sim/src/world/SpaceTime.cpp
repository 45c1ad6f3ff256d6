// Space and time: the time multiplier, planets and their local days, the calendar, the time of day,
// distances in space, the hand scanner and biomes.

#include "sim/SpaceTime.h"

#include <array>
#include <map>
#include <mutex>
#include <new>
#include <tuple>
#include <utility>

#include "Areas.h"
#include "ModuleImage.h"
#include "ProcessLayout.h"
#include "RE/B/BGSPlanet.h"
#include "RE/C/Calendar.h"
#include "RE/H/HandScannerData.h"
#include "RE/IDs.h"
#include "RE/P/PlanetHolder.h"
#include "RE/T/TESGlobal.h"
#include "RE/T/TimeOfDayHolder.h"
#include "sim/CallRecords.h"

namespace sim {
namespace {

// Builds a value-initialised T in memory from the game heap. Nothing here frees it; the objects
// made with it are kept in State across new games.
template <class T> T* MakeOnHeap()
{
    void* memory = GameHeap::Allocate(sizeof(T), alignof(T));
    if (!memory) {
        detail::Fail("the game heap has no room for the space-and-time objects");
    }
    return ::new (memory) T{};
}

// What the area keeps for one game; a new game replaces it whole.
struct SpaceTimeGame
{
    std::vector<SpaceTime::MultiplierCall> multiplierCalls;
    std::map<const RE::TESObjectREFR*, RE::TESForm*> planetOf;
    std::map<std::uint32_t, float> localDays;
    std::vector<std::uint32_t> localDayQueries;
    // Keyed by reference, planet and flag. The setter takes the planet as a form and the game
    // passes planet data, so both are held as plain addresses, and an entry is found only if the
    // two addresses are equal.
    std::map<std::tuple<const void*, const void*, bool>, float> fromPlanet;
    std::map<std::pair<const void*, const void*>, float> lightYears;
    // Shared by both distance functions and counted on a miss as well as on a hit.
    std::size_t distanceCalls{0};
    // The pair is the answer BiomeAt returns and the biome form ID it writes.
    std::map<const RE::TESObjectREFR*, std::pair<bool, std::uint32_t>> biomes;
};

// The game's variables and objects, placed once, beside the game's own state.
struct State : SpaceTimeGame
{
    // Guards the base part and also the values behind the pointers below. It is not recursive, so
    // no function may call another locking one while holding it.
    std::mutex lock;
    float* multiplier{nullptr};
    float* target{nullptr};
    float* localHourLimit{nullptr};
    // The variable is the image's word that points to the holder, and the object is kept
    // separately below. That way the variable can be nulled and later restored without losing the
    // object; the calendar and the time of day work alike.
    RE::PlanetHolder** planetHolderVariable{nullptr};
    RE::PlanetHolder* planetHolder{nullptr};
    RE::Calendar** calendarVariable{nullptr};
    RE::Calendar* calendar{nullptr};
    std::array<RE::TESGlobal*, 4> globals{}; // year, month, day, hour
    RE::TimeOfDayHolder** timeOfDayVariable{nullptr};
    RE::TimeOfDayHolder* timeOfDay{nullptr};
    RE::HandScannerData* handScanner{nullptr};
};

State& TheState()
{
    // never destroyed: game functions may run while the process ends
    static State* state = new State();
    return *state;
}

// The pointers in State are null until PlaceSpaceTime has run with an image, so the setters and
// getters below ask for the image before they touch the state.
State& PlacedState()
{
    ModuleImage::Get();
    return TheState();
}

// ---- the game's functions ----

void SetTimeMultiplierCall(void* a_first, float a_multiplier, float a_secondValue)
{
    auto& state = TheState();
    std::lock_guard guard(state.lock);
    // Keeps whether the first argument was null, not the pointer itself. Only the target changes
    // afterwards: with both values at 1, a call with 20 leaves the multiplier at 1 and the target
    // at 20.
    RecordCall(state.multiplierCalls, {a_first == nullptr, a_multiplier, a_secondValue});
    *state.target = a_multiplier;
}

// Only the reference decides the answer. Null stands both for an unknown reference and for one set
// with a null planet.
RE::TESForm* PlanetOf(void*, std::uint32_t, RE::TESObjectREFR* a_ref)
{
    auto& state = TheState();
    std::lock_guard guard(state.lock);
    const auto it = state.planetOf.find(a_ref);
    return it == state.planetOf.end() ? nullptr : it->second;
}

float LocalDayLength(std::uint32_t a_planet, std::uint64_t)
{
    auto& state = TheState();
    std::lock_guard guard(state.lock);
    // Recorded before the lookup, so queries for planets without a set length show up too; those
    // get 0 hours.
    RecordCall(state.localDayQueries, a_planet);
    const auto it = state.localDays.find(a_planet);
    return it == state.localDays.end() ? 0.0f : it->second;
}

void DistanceFromPlanet(RE::TESObjectREFR* const* a_ref, RE::BGSPlanet::PlanetData* a_planet, bool a_flag,
                        float* a_result)
{
    auto& state = TheState();
    std::lock_guard guard(state.lock);
    ++state.distanceCalls;
    // A null a_ref is looked up as the null reference. The flag is part of the key, so a distance
    // set for true is not found by a call with false.
    const auto it = state.fromPlanet.find({a_ref ? *a_ref : nullptr, a_planet, a_flag});
    // On a miss the result is left as the caller had it, so the caller's starting value shows
    // through.
    if (it != state.fromPlanet.end() && a_result) {
        *a_result = it->second;
    }
}

void DistanceInLightYears(RE::TESObjectREFR* const* a_ref, RE::TESObjectREFR* a_other, bool, float* a_result)
{
    auto& state = TheState();
    std::lock_guard guard(state.lock);
    ++state.distanceCalls;
    // The pair is ordered: a distance set from A to B is not found when asked from B to A. The
    // flag plays no part here.
    const auto it = state.lightYears.find({a_ref ? *a_ref : nullptr, a_other});
    if (it != state.lightYears.end() && a_result) {
        *a_result = it->second;
    }
}

bool BiomeAt(RE::TESObjectREFR* a_ref, std::uint32_t* a_unused, std::uint32_t* a_biome)
{
    auto& state = TheState();
    std::lock_guard guard(state.lock);
    const auto it = state.biomes.find(a_ref);
    // An unknown reference returns false with both out values untouched. A known one may also
    // return false, but then the out values have been written.
    if (it == state.biomes.end()) {
        return false;
    }
    if (a_unused) {
        *a_unused = 1;
    }
    if (a_biome) {
        *a_biome = it->second.second;
    }
    return it->second.first;
}

// The placed word holds a T*, so the address returned is a T**. What it points to is set later.
template <class T> T** PlaceVariable(ModuleImage& a_image, REL::ID a_id)
{
    return static_cast<T**>(a_image.PlaceGlobal(a_id, sizeof(T*)));
}

} // namespace

} // namespace sim

namespace sim::world {

// Binds the functions and records the addresses of the variables, but gives the variables no
// values. ResetSpaceTime does that, so it has to run after this and before the game reads them.
void PlaceSpaceTime(ModuleImage& a_image)
{
    namespace ID = RE::ID;
    auto& state = TheState();
    a_image.PlaceFunction(ID::GameTime::SetTimeMultiplier, &SetTimeMultiplierCall);
    state.multiplier = static_cast<float*>(a_image.PlaceGlobal(ID::GameTime::TimeMultiplier, sizeof(float)));
    state.target =
        static_cast<float*>(a_image.PlaceGlobal(ID::GameTime::TimeMultiplierTarget, sizeof(float)));
    state.localHourLimit =
        static_cast<float*>(a_image.PlaceGlobal(ID::GameTime::LocalHourLimit, sizeof(float)));
    a_image.PlaceFunction(ID::GameTime::UTHoursPerLocalDay, &LocalDayLength);
    a_image.PlaceFunction(ID::BGSPlanet::GetPlanetOf, &PlanetOf);

    state.planetHolderVariable = PlaceVariable<RE::PlanetHolder>(a_image, ID::PlanetHolder::Singleton);
    state.planetHolder = MakeOnHeap<RE::PlanetHolder>();
    state.calendarVariable = PlaceVariable<RE::Calendar>(a_image, ID::Calendar::Singleton);
    state.calendar = MakeOnHeap<RE::Calendar>();
    // Each calendar part has its own global, kept in State, so SetCalendar can take one out of the
    // calendar and put the same object back.
    for (auto*& global : state.globals) {
        global = MakeOnHeap<RE::TESGlobal>();
    }
    state.timeOfDayVariable = PlaceVariable<RE::TimeOfDayHolder>(a_image, ID::TimeOfDayHolder::Singleton);
    state.timeOfDay = MakeOnHeap<RE::TimeOfDayHolder>();

    a_image.PlaceFunction(ID::SpaceDistance::FromPlanet, &DistanceFromPlanet);
    a_image.PlaceFunction(ID::SpaceDistance::InLightYears, &DistanceInLightYears);
    state.handScanner = static_cast<RE::HandScannerData*>(
        a_image.PlaceGlobal(ID::HandScannerData::Data, sizeof(RE::HandScannerData)));
    a_image.PlaceFunction(ID::BGSBiome::GetBiomeAt, &BiomeAt);
}

// Dereferences the placed pointers without a check, so PlaceSpaceTime must have run first.
void ResetSpaceTime()
{
    auto& state = TheState();
    {
        std::lock_guard guard(state.lock);
        // Assigns only the base part: records and set answers are dropped, while the lock and the
        // placed pointers stay.
        static_cast<SpaceTimeGame&>(state) = SpaceTimeGame{};
        // the game's own values as a new game has them
        *state.multiplier = 1.0f;
        *state.target = 1.0f;
        *state.localHourLimit = 1.0f;
        state.planetHolder->currentPlanet = 0;
        *state.planetHolderVariable = state.planetHolder;
        *state.calendarVariable = state.calendar;
        state.timeOfDay->timeOfDay = 12.0f;
        *state.timeOfDayVariable = state.timeOfDay;
        state.handScanner->scanDistance = 0.0f;
    }
    // Called after the block has released the lock, because SetCalendar takes the same lock and
    // would otherwise wait for itself.
    SpaceTime::SetCalendar({});
}

} // namespace sim::world

namespace sim {
namespace SpaceTime {

// Sets both values at once, unlike the game's own call, which moves only the target. It adds
// nothing to the recorded calls.
void SetTimeMultiplier(float a_multiplier, float a_target)
{
    auto& state = PlacedState();
    std::lock_guard guard(state.lock);
    *state.multiplier = a_multiplier;
    *state.target = a_target;
}

float TimeMultiplier()
{
    auto& state = PlacedState();
    std::lock_guard guard(state.lock);
    return *state.multiplier;
}

float TimeMultiplierTarget()
{
    auto& state = PlacedState();
    std::lock_guard guard(state.lock);
    return *state.target;
}

// Returns a copy taken under the lock, so later calls do not change what the caller holds.
std::vector<MultiplierCall> MultiplierCalls()
{
    auto& state = PlacedState();
    std::lock_guard guard(state.lock);
    return state.multiplierCalls;
}

void SetCurrentPlanet(std::uint32_t a_planetFormID)
{
    auto& state = PlacedState();
    std::lock_guard guard(state.lock);
    state.planetHolder->currentPlanet = a_planetFormID;
}

// Only the variable changes. The holder keeps its current planet, which shows again once the
// holder is present.
void SetPlanetHolderPresent(bool a_present)
{
    auto& state = PlacedState();
    std::lock_guard guard(state.lock);
    *state.planetHolderVariable = a_present ? state.planetHolder : nullptr;
}

void SetPlanetOf(const RE::TESObjectREFR* a_ref, RE::TESForm* a_planet)
{
    auto& state = PlacedState();
    std::lock_guard guard(state.lock);
    state.planetOf[a_ref] = a_planet;
}

void SetLocalDayLength(std::uint32_t a_planetFormID, float a_hours)
{
    auto& state = PlacedState();
    std::lock_guard guard(state.lock);
    state.localDays[a_planetFormID] = a_hours;
}

void SetLocalHourLimit(float a_hours)
{
    auto& state = PlacedState();
    std::lock_guard guard(state.lock);
    *state.localHourLimit = a_hours;
}

std::vector<std::uint32_t> LocalDayQueries()
{
    auto& state = PlacedState();
    std::lock_guard guard(state.lock);
    return state.localDayQueries;
}

void SetCalendar(const Date& a_date)
{
    auto& state = PlacedState();
    std::lock_guard guard(state.lock);
    // The order here must match the slots below, since both are walked with one index.
    const std::optional<float> values[] = {a_date.year, a_date.month, a_date.day, a_date.hour};
    RE::TESGlobal** slots[] = {&state.calendar->year, &state.calendar->month, &state.calendar->day,
                               &state.calendar->hour};
    for (std::size_t i = 0; i < state.globals.size(); ++i) {
        // A part without a value gets 0 and a null calendar pointer. With only the hour set to 6,
        // calendar->hour points at a global holding 6 and the other three pointers are null.
        state.globals[i]->value = values[i].value_or(0.0f);
        *slots[i] = values[i] ? state.globals[i] : nullptr;
    }
}

// The calendar object and its four pointers stay as SetCalendar left them, even while it is
// absent.
void SetCalendarPresent(bool a_present)
{
    auto& state = PlacedState();
    std::lock_guard guard(state.lock);
    *state.calendarVariable = a_present ? state.calendar : nullptr;
}

void SetTimeOfDay(float a_hours)
{
    auto& state = PlacedState();
    std::lock_guard guard(state.lock);
    state.timeOfDay->timeOfDay = a_hours;
}

void SetTimeOfDayHolderPresent(bool a_present)
{
    auto& state = PlacedState();
    std::lock_guard guard(state.lock);
    *state.timeOfDayVariable = a_present ? state.timeOfDay : nullptr;
}

void SetDistanceFromPlanet(const RE::TESObjectREFR* a_ref, const RE::TESForm* a_planet, bool a_flag,
                           float a_distance)
{
    auto& state = PlacedState();
    std::lock_guard guard(state.lock);
    state.fromPlanet[{a_ref, a_planet, a_flag}] = a_distance;
}

void SetLightYears(const RE::TESObjectREFR* a_ref, const RE::TESObjectREFR* a_other, float a_distance)
{
    auto& state = PlacedState();
    std::lock_guard guard(state.lock);
    state.lightYears[{a_ref, a_other}] = a_distance;
}

std::size_t DistanceCalls()
{
    auto& state = PlacedState();
    std::lock_guard guard(state.lock);
    return state.distanceCalls;
}

void SetScanDistance(float a_distance)
{
    auto& state = PlacedState();
    std::lock_guard guard(state.lock);
    state.handScanner->scanDistance = a_distance;
}

// The result and the biome are independent: with a_result false, the game's call returns false and
// still writes the biome ID.
void SetBiome(const RE::TESObjectREFR* a_ref, std::uint32_t a_biomeFormID, bool a_result)
{
    auto& state = PlacedState();
    std::lock_guard guard(state.lock);
    state.biomes[a_ref] = {a_result, a_biomeFormID};
}

} // namespace SpaceTime
} // namespace sim
