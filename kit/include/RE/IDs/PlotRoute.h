#pragma once

// Route plotting: the game's route search and route panel, where the plugin hooks three calls, and the
// numbers the game gives for a route's destination.

#include <cstddef>
#include <cstdint>

#include "REL/Function.h"

namespace RE {
class TESForm;
class TESObjectREFR;
} // namespace RE

namespace RE::ID::PlotRoute {

inline constexpr REL::ID TargetFunc{146829};
inline constexpr std::ptrdiff_t TargetFuncCallOffset = 0x1DD;
inline constexpr REL::ID TargetFunc2And3{144717};
inline constexpr std::ptrdiff_t TargetFunc2CallOffset = 0x4CB;
inline constexpr std::ptrdiff_t TargetFunc3CallOffset = 0xCF4;
// The functions called at those sites.
inline constexpr REL::FunctionID<std::int32_t(RE::TESForm* destination, std::int32_t* value, std::uint64_t,
                                              std::uint64_t, std::uint8_t, std::uint8_t)>
    TargetFuncCallee{2000101};
inline constexpr REL::FunctionID<void(const char* text, void*)> TargetFunc2Callee{2000102};
inline constexpr REL::FunctionID<std::uintptr_t(void*)> TargetFunc3Callee{2000103};
// Numbers the game gives for a route's destination reference. The first is a script function.
inline constexpr REL::FunctionID<float(void* vm, std::uint32_t stackID, RE::TESObjectREFR* const* ref)>
    DestinationValueA{168041};
inline constexpr REL::FunctionID<float(RE::TESObjectREFR* ref)> DestinationValueB{106688};
inline constexpr REL::FunctionID<float(RE::TESObjectREFR* ref)> DestinationValueC{173848};

} // namespace RE::ID::PlotRoute
