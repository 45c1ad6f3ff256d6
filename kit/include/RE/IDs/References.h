#pragma once

// References' properties, 3D and physics: the game's tests and calls on one reference, its bounds, the
// animation graph behind its model, and the copy of extra data between references.

#include <cstdint>

#include "REL/Function.h"

namespace RE {
class BSAnimationGraphManager;
class ExtraDataList;
class TESObjectREFR;
} // namespace RE

namespace RE::ID {

namespace TESObjectREFR {
// True when activating the reference is a crime.
inline constexpr REL::FunctionID<bool(const RE::TESObjectREFR* ref)> IsCrimeToActivate{106755};
// True when the reference has the game's vehicle keyword, or its vehicle-seat keyword.
inline constexpr REL::FunctionID<bool(const RE::TESObjectREFR* ref)> HasVehicleKeyword{2157110};
inline constexpr REL::FunctionID<bool(const RE::TESObjectREFR* ref)> HasVehicleSeatKeyword{2157670};
// Rebuilds the reference's 3D.
inline constexpr REL::FunctionID<void(RE::TESObjectREFR* ref)> Update3D{106983};
// Sets up the reference's physics; the flag is the script's.
inline constexpr REL::FunctionID<void(RE::TESObjectREFR* ref, bool flag)> InitHavok{106728};
// The game's script functions giving the reference's width, length and height.
inline constexpr REL::FunctionID<float(void* vm, std::uint32_t stackID, const RE::TESObjectREFR* ref)>
    GetWidth{172449};
inline constexpr REL::FunctionID<float(void* vm, std::uint32_t stackID, const RE::TESObjectREFR* ref)>
    GetLength{172476};
inline constexpr REL::FunctionID<float(void* vm, std::uint32_t stackID, const RE::TESObjectREFR* ref)>
    GetHeight{172444};
} // namespace TESObjectREFR

namespace TESBoundObject {
// True when objects of the form type can be picked up and carried.
inline constexpr REL::FunctionID<bool(std::uint8_t formType)> IsCarryableType{85994};
} // namespace TESBoundObject

namespace ExtraDataList {
// Copies the source list's extra data into the destination list; the middle argument is 0.
inline constexpr REL::FunctionID<void(RE::ExtraDataList* destination, std::uint64_t zero,
                                      const RE::ExtraDataList* source)>
    CopyFrom{83146};
} // namespace ExtraDataList

namespace BSAnimationGraphManager {
// Hides (true) or shows (false) the model the graph animates.
inline constexpr REL::FunctionID<void(RE::BSAnimationGraphManager* manager, bool hidden)> SetModelHidden{
    210228};
} // namespace BSAnimationGraphManager

} // namespace RE::ID
