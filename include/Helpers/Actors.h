#pragma once

// The player's teammates among the high-process actors and whether they talk.

#include <vector>

namespace RE {
class Actor;
}

// The high-process actors the game counts as the player's teammates and whose guarded data is set, in
// the list's order. Logs "ProcessListsSingleton is nullptr" or "highActorProcessHandles.size == 0" when
// there is no list to walk.
std::vector<RE::Actor*> GetPlayerTeammates();
// Whether one of the player's teammates is talking; stops at the first.
bool IsAnyCompanionTalking();
// The game's talking test; false for none.
bool IsTalking(const RE::Actor* a_actor);
