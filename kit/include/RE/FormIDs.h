#pragma once

// Form IDs of the game's own records that the plugin reads by ID. They are data of the game's master
// file, not addresses, so they live apart from the relocation IDs.

#include <cstdint>

namespace RE::FormID {

// The player's reference.
inline constexpr std::uint32_t kPlayerRef = 0x14;
// The form list of the emotions that face animation does not loop.
inline constexpr std::uint32_t kDontLoopEmotions = 0x61E37;
// The keyword that keeps weapons out of inventory copies.
inline constexpr std::uint32_t kCopyExclusionKeyword = 0x0005240E;
// The quest that holds the player's ship (SQ_PlayerShip), and the ID of its pilot-seat alias within it.
inline constexpr std::uint32_t kPlayerShipQuest = 0x174A2;
inline constexpr std::uint32_t kPilotSeatAliasID = 3;

} // namespace RE::FormID
