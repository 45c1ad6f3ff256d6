#pragma once

// What actors are made of: NPC forms (their base objects) and the AI process with its chain of records.
// Actors themselves are made with World::AddActor; they have no AI process until given one.

#include <cstdint>
#include <optional>
#include <string>

#include "sim/Forms.h"

namespace RE {
class AIProcess;
class Actor;
class TESNPC;
class TESObjectREFR;
} // namespace RE

namespace sim {

// An NPC form (type 0x32): a form with its base-data component at 0xE8, and the full-name and keyword
// components when form gives them.
struct NpcData
{
    FormData form{};           // form.type is ignored
    std::uint8_t baseFlags{0}; // the base-data flags (bit 0: female)
    RE::TESNPC* templateNPC{nullptr};
};

// An actor's AI process (0x228 of the actor) and the records it leads to:
//   process 0x08 -> middle-high record 0x210 -> face data 0x20 -> animation data 0x180 -> face-morph block
//   process 0x10 -> high record (head-track handle 0x288, last-said text 0x2F8)
struct ProcessData
{
    // How many links of the face chain exist: 0 none (null at 0x08), 1 the middle-high record only, 2 its
    // face data, 3 the animation data, 4 (default) up to the face-morph block.
    int faceChain{4};
    bool high{true}; // false: null at 0x10
    std::uint32_t headTrackHandle{0};
    std::optional<std::string> lastSaid{}; // nothing: the fixed string holds nothing
};

struct Actors
{
    // false: the game's player singleton (RE::ID::PlayerCharacter::Singleton) holds null; a new game
    // points it at the player (World::Player()).
    static void SetPlayerPresent(bool a_present);
    static RE::TESNPC* AddNPC(const NpcData& a_data);
    // Gives the actor an AI process as described (replacing none it had); returns it.
    static RE::AIProcess* GiveProcess(RE::Actor* a_actor, const ProcessData& a_data = {});
    // The reference under the player's crosshair (0xF90 of the player); null for none.
    static void SetCrosshairRef(RE::TESObjectREFR* a_ref);
};

} // namespace sim
