#pragma once

// Persistence in the simulated game: the virtual tables of the classes whose forms can hold a
// reference persistent, and bare objects of such classes for walks over promoter storage.

#include <cstdint>

#include "REL/Relocation.h"

namespace sim::persistence {

// A zeroed object on the game heap (the world owns it until reset) whose first word is the address of
// the ID's virtual table and whose form ID (0x28) is the given one.
void* AddObjectWithVtable(REL::ID a_vtable, std::uint32_t a_formID = 0);

} // namespace sim::persistence
