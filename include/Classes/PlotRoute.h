#pragma once

// The route-plotting event: when the player plots a route on the star map the game passes through
// three of its functions in turn. One call in each is replaced by a hook that collects what the game
// computes on the way in PlotRouteState; the third hook sends it to the scripts as
// "OnPlayerPlotRoute" and clears it.

#include <cstddef>
#include <cstdint>

#include "RE/IDs/PlotRoute.h"

namespace RE {
class TESForm;
class TESObjectREFR;
} // namespace RE

namespace OnPlayerPlotRoute {

// What one plotting collected; all zero between plottings.
struct PlotRouteStateRecord
{
    std::uint32_t destinationFormID{0};
    std::int32_t targetFuncResult{0};
    std::int32_t targetFuncValue{0};
    float destinationValueA{0.0f};
    float textNumber{0.0f};
    float fuelAmount{0.0f};
    float fuelData{0.0f};
    float destinationValueB{0.0f};
    float destinationValueC{0.0f};
};
static_assert(sizeof(PlotRouteStateRecord) == 36);
static_assert(offsetof(PlotRouteStateRecord, destinationValueC) == 32);

// Filled and sent by one thread in one pass through the three sites; no lock.
inline PlotRouteStateRecord PlotRouteState{};

// The game's functions at the three sites.
using TargetFuncType = decltype(RE::ID::PlotRoute::TargetFuncCallee)::Pointer;
using TargetFunc2Type = decltype(RE::ID::PlotRoute::TargetFunc2Callee)::Pointer;
using TargetFunc3Type = decltype(RE::ID::PlotRoute::TargetFunc3Callee)::Pointer;

// What each site called before its hook; written once by the registration.
inline TargetFuncType ReplacedTargetFunc{nullptr};
inline TargetFunc2Type ReplacedTargetFunc2{nullptr};
inline TargetFunc3Type ReplacedTargetFunc3{nullptr};

// Hooks the three sites in order; false at the first site that holds no call (its error line is
// logged; the sites hooked before it stay hooked).
bool RegisterOnPlayerPlotRouteEventDispatcher();

// True when the byte at the address is a relative call's opcode (0xE8).
bool IsCallInstructionAt(std::uintptr_t a_address);

// The form that destinationFormID names, or null (also while the ID is 0).
RE::TESForm* GetPlotRouteDestination();

// The form as the reference scripts receive: null when it is no reference.
RE::TESObjectREFR* AsDestinationReference(RE::TESForm* a_form);

// A reference whose base object reports the star-map destination form type (0x41).
bool IsPlottableDestination(const RE::TESObjectREFR* a_reference);

std::int32_t OnTargetFunc(RE::TESForm* a_destination, std::int32_t* a_value, std::uint64_t a_arg3,
                          std::uint64_t a_arg4, std::uint8_t a_arg5, std::uint8_t a_arg6);
void OnTargetFunc2(const char* a_text, void* a_arg2);
std::uintptr_t OnTargetFunc3(void* a_arg);

} // namespace OnPlayerPlotRoute
