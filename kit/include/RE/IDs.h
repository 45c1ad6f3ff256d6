#pragma once

// Relocation IDs: every game function, global, virtual table and patch site the plugin or the simulated
// game uses, one home per ID, in one header per game area under RE/IDs/. IDs from 2000000 up are the
// simulated game's own numbers for game functions the plugin reaches by ID but whose real IDs it does
// not depend on.
//
// A game function gets its signature where its ID is declared, in one line; callers, the simulator's
// entry and tests all take it from there:
//
//     inline constexpr REL::FunctionID<TESForm*(std::uint32_t formID)> LookupByID{86125};
//
// (REL/Function.h also has variadic functions, virtual slots and globals.) RE/IDs/Cache.h keeps the
// addresses of fixed IDs once per process for hot paths and long walks.

#include "RE/IDs/ActorState.h"
#include "RE/IDs/Actors.h"
#include "RE/IDs/Cache.h"
#include "RE/IDs/Core.h"
#include "RE/IDs/EventSources.h"
#include "RE/IDs/Events.h"
#include "RE/IDs/Faces.h"
#include "RE/IDs/Input.h"
#include "RE/IDs/Interface.h"
#include "RE/IDs/Inventory.h"
#include "RE/IDs/Persistence.h"
#include "RE/IDs/Placement.h"
#include "RE/IDs/PlotRoute.h"
#include "RE/IDs/Quests.h"
#include "RE/IDs/References.h"
#include "RE/IDs/Script.h"
#include "RE/IDs/Settings.h"
#include "RE/IDs/SpaceTime.h"
#include "RE/IDs/World.h"
