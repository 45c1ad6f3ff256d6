#pragma once

// Placement in the simulated game: the request record's virtual table, the game's initialiser of a
// request (which stops the game when a request is not prepared as the game expects or an argument it
// takes as fixed differs), the data handler's create-reference call and the set-temporary call.
//
// Each creation makes a reference of the request's form at its position, in its cell (or, for a
// worldspace, the worldspace's persistent cell), with form IDs from 0xFF000800 up, and writes its handle;
// the count the handle's later lookup takes is the caller's to give back (World::RefCount).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "RE/N/NiPoint3.h"

namespace RE {
class TESForm;
class TESObjectCELL;
class TESObjectREFR;
class TESWorldSpace;
} // namespace RE

namespace sim::placement {

inline constexpr std::uint32_t kFirstCreatedID = 0xFF000800;

// One request as the create-reference call received it.
struct Request
{
    const RE::TESForm* form{nullptr};
    RE::NiPoint3 position{};
    RE::NiPoint3 rotation{};
    const RE::TESObjectCELL* cell{nullptr};
    const RE::TESWorldSpace* worldSpace{nullptr};
    std::uint8_t requestFlag{0}; // the byte at 0x8E
    bool onGameHeap{false};      // the record was a live block of the game heap's entries
};
std::vector<Request> Requests();

// What the create-reference call does on its nth call (counted from 1 since the game started).
enum class Outcome
{
    kMade,        // makes the reference and writes its handle
    kNoHandle,    // makes nothing; the handle stays 0
    kStaleHandle, // writes the handle of a reference deleted at once, so it names none
};
void SetOutcome(std::size_t a_call, Outcome a_outcome);

// The references made, in order.
std::vector<RE::TESObjectREFR*> Created();

// Calls of the set-temporary call, and whether it leaves the mark as it is (true) instead of setting it.
std::size_t SetTemporaryCalls();
void SetTemporaryIgnored(bool a_ignored);

} // namespace sim::placement
