#pragma once

// Faces: rebuilding an actor's appearance and setting its skin tone.

#include <cstdint>

#include "REL/Function.h"

namespace RE {
class Actor;
} // namespace RE

namespace RE::ID {

namespace Actor {
// What is rebuilt, and what the flags select, is the game's.
inline constexpr REL::FunctionID<void(RE::Actor* actor, bool param02, std::uint32_t flags, bool race)>
    UpdateAppearance{151216};
inline constexpr REL::FunctionID<void(RE::Actor* actor)> UpdateChargenAppearance{146273};
inline constexpr REL::FunctionID<void(RE::Actor* actor, std::uint8_t index)> SetSkinTone{146270};
} // namespace Actor

} // namespace RE::ID
