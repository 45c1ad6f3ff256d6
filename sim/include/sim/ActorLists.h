#pragma once

// The game's further lists of processed actors (the sorted high-process list, the crowd), its last SLM
// target, and what actors perceive of each other: the answers of the game's detection, line-of-sight,
// hostility, teammate and talking tests, each counting its calls.

#include <cstdint>
#include <vector>

namespace RE {
class Actor;
}

namespace sim {

struct ActorLists
{
    // The handles of the sorted high-process list (any values, unchecked), in order.
    static void SetSortedHighHandles(const std::vector<std::uint32_t>& a_handles);
    // The handles of the crowd list's entries, in order.
    static void SetCrowdHandles(const std::vector<std::uint32_t>& a_handles);
    // false: the game's variable of the list holds null.
    static void SetSortedHighListPresent(bool a_present);
    static void SetCrowdListPresent(bool a_present);
    // Any object, or null.
    static void SetLastSLMTarget(const void* a_object);

    // Every test answers false until told otherwise.
    // self is detected by other.
    static void SetDetected(const RE::Actor* a_self, const RE::Actor* a_other, bool a_detected = true);
    static void SetLineOfSight(const RE::Actor* a_self, const RE::Actor* a_other, bool a_sees = true);
    // self is hostile to other.
    static void SetHostile(const RE::Actor* a_self, const RE::Actor* a_other, bool a_hostile = true);
    static void SetTeammate(const RE::Actor* a_actor, bool a_teammate = true);
    static void SetTalking(const RE::Actor* a_actor, bool a_talking = true);

    // How often the game's tests were called since the game started.
    struct Calls
    {
        std::size_t detection{0};
        std::size_t lineOfSight{0};
        std::size_t hostility{0};
        std::size_t teammate{0};
        std::size_t talking{0};
    };
    static Calls CallCount();
};

} // namespace sim
