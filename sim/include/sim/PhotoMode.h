#pragma once

// The game's photo-mode actor list (RE::PhotoModeActorList at RE::ID::PhotoMode::Actors): a count and
// 64-byte entries on the game heap, each beginning with an object pointer. Photo mode itself is the
// menu "PhotoModeMenu" (sim::Menus); the list keeps its entries after the menu closes, as the game's
// does. A new sim::Game empties it.

#include <cstdint>
#include <vector>

namespace sim::PhotoMode {

inline constexpr const char* kMenuName = "PhotoModeMenu";

// The list's entries, in order; null pointers stand as null entries. False when the game heap has no
// room.
bool SetEntries(const std::vector<const void*>& a_objects);
// A count of 0 or less over the entries set (an emptied list whose entries stay).
void SetCount(std::int32_t a_count);
// A count above 0 with a null entry array.
void SetNullEntries(std::int32_t a_count);

} // namespace sim::PhotoMode
