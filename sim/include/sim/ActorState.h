#pragma once

// An actor's state as the game keeps it beyond its state words (which are the actor's own fields, set
// with SetWords): what the game's condition functions write for it, whether it jumps, paths or floats,
// the process level the game was asked for, its AI process's 3D-update flags, its animation graphs' bool
// variables, the player's collision byte and the flashlight byte. The game calls that change an actor
// do it here, and count their calls.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace RE {
class AIProcess;
class Actor;
class TESObjectREFR;
} // namespace RE

namespace sim {

struct ActorState
{
    // The actor's words at 0xF8 (movement), 0xFC (state), 0x208 (alert), 0x378 (perception) and 0x37C
    // (actor flags); a word not given stays as it is.
    struct Words
    {
        std::optional<std::uint32_t> movement{};
        std::optional<std::uint32_t> state{};
        std::optional<std::uint32_t> alert{};
        std::optional<std::uint32_t> perception{};
        std::optional<std::uint32_t> flags{};
    };
    static void SetWords(RE::Actor* a_actor, const Words& a_words);

    // The game's condition functions; each writes the value set for the actor, or nothing when none is.
    enum class Condition
    {
        kKnockState,
        kGunState,
        kMovementState,
        kInVehicle,
    };
    static void SetCondition(const RE::Actor* a_actor, Condition a_condition, std::optional<float> a_value);

    // The game's jumping, pathing and floating tests answer false until told otherwise. Forcing a path
    // failure ends the actor's pathing.
    enum class Activity
    {
        kJumping,
        kPathing,
        kFloating,
    };
    static void SetActivity(const RE::Actor* a_actor, Activity a_activity, bool a_on = true);
    static bool HasActivity(const RE::Actor* a_actor, Activity a_activity);

    // The level the game's process-level change last moved the actor to; nothing while it never did. The
    // game moves an actor to levels 0 (high) to 3 (low) and refuses others.
    static std::optional<std::int32_t> ProcessLevel(const RE::Actor* a_actor);

    // The AI process's 3D-update flags: setting a flag adds its bits, a flag test is true when any of
    // its bits is set.
    static std::uint16_t UpdateFlags(const RE::AIProcess* a_process);
    static void SetUpdateFlags(const RE::AIProcess* a_process, std::uint16_t a_flags);

    // A bool variable of the reference's animation graphs; nothing: the graphs do not have it, and the
    // game's reader fails. The flashlight setter writes "bHelmetLightIsOn" (and, for the player, the
    // flashlight byte).
    static void SetGraphBool(const RE::TESObjectREFR* a_ref, std::string_view a_name,
                             std::optional<bool> a_value);
    static std::optional<bool> GraphBool(const RE::TESObjectREFR* a_ref, std::string_view a_name);

    // The game's byte that turns the player's collision off (1) and its flashlight byte (1: on).
    static std::uint8_t PlayerCollisionOff();
    static void SetFlashlightByte(std::uint8_t a_value);
    static std::uint8_t FlashlightByte();

    // How often each game call was made since the game started, and the last speed handed to the stop
    // (which clears the actor's four moving bits at 0xF8).
    struct Calls
    {
        std::size_t conditions{0};
        std::size_t activityTests{0};
        std::size_t stopMovement{0};
        float lastStopSpeed{-1.0f};
        std::size_t pathFailures{0};
        std::size_t processLevel{0};
        std::size_t actorFlag{0};
        std::size_t updateFlags{0};
        std::size_t graphReads{0};
        std::size_t flashlight{0};
    };
    static Calls CallCount();
};

} // namespace sim
