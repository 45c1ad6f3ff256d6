#pragma once

// Natives on quests and their aliases.

#include <cstdint>
#include <string>
#include <variant>

#include "RE/A/Actor.h"
#include "RE/B/BGSBaseAlias.h"
#include "RE/B/BGSRefAlias.h"
#include "RE/B/BSScript/IVirtualMachine.h"

namespace Velmirante {

using VM = RE::BSScript::IVirtualMachine;
using StaticTag = std::monostate;

// The alias name's text; "" for none.
std::string GetAliasName(VM&, std::uint32_t a_stackID, StaticTag, RE::BGSBaseAlias* a_alias);
// The alias ID; -1 for none or an ID above the largest int.
std::int32_t GetAliasIndex(VM&, std::uint32_t a_stackID, StaticTag, RE::BGSBaseAlias* a_alias);
// The reference the alias holds when it is an actor, else none.
RE::Actor* GetActorReference(VM&, std::uint32_t a_stackID, StaticTag, RE::BGSRefAlias* a_alias);

} // namespace Velmirante
