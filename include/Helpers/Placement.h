#pragma once

// Placing new references through the game's request record and create-reference call, and the
// temporary mark of references.

#include "RE/N/NiPoint3.h"

namespace RE {
class TESDataHandler;
class TESForm;
class TESObjectCELL;
class TESObjectREFR;
class TESWorldSpace;
} // namespace RE

// Sets or clears the reference's temporary mark through the game; false for null.
bool SetTemporaryReference(RE::TESObjectREFR* a_ref, bool a_temporary);
// Bit 0 of the reference's byte 0x2C; false for null.
bool IsTemporaryReference(const RE::TESObjectREFR* a_ref);

// One new reference of the form at the position and rotation (radians), in the cell or the worldspace:
// a request record on the game heap, initialised by the game, then handed to the data handler's
// create-reference call and freed. The reference is borrowed (the count of its lookup is given back).
// Null when the heap has no room for the request, the call gives no handle or the handle names no
// reference.
RE::TESObjectREFR* PlaceNewReference(RE::TESDataHandler& a_dataHandler, RE::TESForm* a_form,
                                     const RE::NiPoint3& a_position, const RE::NiPoint3& a_rotation,
                                     RE::TESObjectCELL* a_cell, RE::TESWorldSpace* a_worldSpace,
                                     bool a_requestFlag);
