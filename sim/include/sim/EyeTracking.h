#pragma once

// Where actors look: scene-graph nodes with their counts, the node the game's target-node lookup gives
// for each actor (adding a count), the player-eye object and its node, face controllers (every actor
// with an AI process has one unless told otherwise) and the game's eye-tracking and face-archetype
// calls, recorded in order. A new game has the player-eye object with a node of its own.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace RE {
class Actor;
class BGSKeyword;
class NiNode;
} // namespace RE

namespace sim {

struct EyeTracking
{
    // A node whose count starts at what its scene holds (0: the next holder to give its count back
    // destroys it).
    static RE::NiNode* AddNode(std::uint32_t a_sceneCount = 1);
    static std::uint32_t NodeCount(const RE::NiNode* a_node);
    // How often the node's slot 1 destroyed it.
    static std::size_t Destroyed(const RE::NiNode* a_node);

    // The node the target-node lookup gives for the actor; null: it gives none.
    static void SetTargetNode(const RE::Actor* a_actor, RE::NiNode* a_node);
    // The node of the player-eye object; false: the game's variable holds null.
    static RE::NiNode* PlayerEyeNode();
    static void SetPlayerEyePresent(bool a_present);

    // false: the face-controller lookup gives null for the actor.
    static void SetFaceControllerPresent(const RE::Actor* a_actor, bool a_present);
    // The controller the lookup gives for the actor (null without an AI process).
    static const void* FaceControllerOf(const RE::Actor* a_actor);
    // What the face-archetype setter answers (true until told otherwise). A set archetype is also
    // written into the actor's face-morph block when it has one.
    static void SetArchetypeAccepted(bool a_accepted);
    static void SetSpeakingArchetype(RE::Actor* a_actor, RE::BGSKeyword* a_keyword);

    // The node the actor's eyes were last set to track; null after a clear or before any.
    static const RE::NiNode* EyeTarget(const RE::Actor* a_actor);
    // Whether the actor's eye tracking is on (on until switched).
    static bool EyeTrackingActive(const RE::Actor* a_actor);

    struct Call
    {
        enum class Kind
        {
            kTargetNode, // the target-node lookup (actor: the target)
            kSetTarget,
            kSwitch,
            kClear,
            kArchetype,
        };
        Kind kind;
        const RE::Actor* actor{nullptr};
        const void* process{nullptr}; // the AI process, or for kSetTarget its record at 0x10
        const RE::NiNode* node{nullptr};
        const void* controller{nullptr};
        bool active{false};
        std::string archetype{};
    };
    static std::vector<Call> Calls();
    static std::size_t FaceControllerLookups();
};

} // namespace sim
