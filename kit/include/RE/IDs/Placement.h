#pragma once

// Placement of new references: the request record the game's initialiser fills in, the data handler's
// create-reference call, and the temporary mark of a reference.

#include <cstdint>

#include "REL/Function.h"
#include "REL/Relocation.h"

namespace RE {
class NewReferenceRequest;
struct NiPoint3;
class TESDataHandler;
class TESForm;
class TESObjectCELL;
class TESObjectREFR;
class TESWorldSpace;
} // namespace RE

namespace RE::ID::Placement {
// The virtual table a request record carries before it is initialised.
inline constexpr REL::ID RequestVtable{374876};
// Fills in a request: the form, where (by pointer to three floats each), the cell or the worldspace,
// then the game's further arguments (the caller passes none, none, none, false, true, none, none,
// false, false, false, false).
inline constexpr REL::FunctionID<RE::NewReferenceRequest*(
    RE::NewReferenceRequest* request, RE::TESForm* form, const RE::NiPoint3* position,
    const RE::NiPoint3* rotation, RE::TESObjectCELL* cell, RE::TESWorldSpace* worldSpace, void* arg7,
    void* arg8, void* arg9, bool arg10, bool arg11, void* arg12, void* arg13, bool arg14, bool arg15,
    bool arg16, bool arg17)>
    InitRequest{79271};
// Makes the reference the request describes and writes its handle (left 0 when nothing was made).
inline constexpr REL::FunctionID<void(RE::TESDataHandler* dataHandler, std::uint32_t* handle,
                                      RE::NewReferenceRequest* request)>
    CreateReference{85126};
// Sets or clears the reference's temporary mark.
inline constexpr REL::FunctionID<void(RE::TESObjectREFR* ref, bool temporary)> SetTemporary{106946};
} // namespace RE::ID::Placement
