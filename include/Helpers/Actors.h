#pragma once

// The player's teammates among the high-process actors and whether they talk; the helmet's light and the
// animation-graph variables of a reference.

#include <string>
#include <vector>

namespace RE {
class Actor;
class TESObjectREFR;
} // namespace RE

// The high-process actors the game counts as the player's teammates and whose guarded data is set, in
// the list's order. Logs "ProcessListsSingleton is nullptr" or "highActorProcessHandles.size == 0" when
// there is no list to walk.
std::vector<RE::Actor*> GetPlayerTeammates();
// Whether one of the player's teammates is talking; stops at the first.
bool IsAnyCompanionTalking();
// The game's talking test; false for none.
bool IsTalking(const RE::Actor* a_actor);

// The game's flashlight setter on the reference; true once it is called, false for none.
bool SetFlashlightState(RE::TESObjectREFR* a_ref, bool a_on);
// The value of the reference's animation-graph bool variable; false for none, an empty name or a variable
// the graphs do not have.
bool GetGraphVariableBool(const RE::TESObjectREFR* a_ref, std::string a_name);
// Whether the game's flashlight byte holds 1.
bool IsFlashlightOn();
