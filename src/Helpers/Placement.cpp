/*
 * Sets and reads the temporary state of references and places new ones in the world through the
 * game's own functions. PlaceNewReference allocates a request, fills it in, hands it to the game,
 * frees it and turns the handle it gets back into a pointer.
 */
#include "Helpers/Placement.h"

#include <cstring>

#include "Helpers/FormText.h"
#include "Helpers/Logging.h"
#include "Helpers/Lookups.h"
#include "RE/IDs.h"
#include "RE/M/MemoryManager.h"
#include "RE/N/NewReferenceRequest.h"
#include "RE/T/TESObjectREFR.h"

namespace {

constexpr std::uint8_t kTemporaryBit = 0x01;

} // namespace

bool SetTemporaryReference(RE::TESObjectREFR* a_ref, bool a_temporary)
{
    if (!a_ref) {
        return false;
    }
    RE::ID::Call<RE::ID::Placement::SetTemporary>(a_ref, a_temporary);
    VPE_TRACE("result --> complete | params: theRef {}", GetFormAsString(a_ref));
    return true;
}

// Tests bit 0 of changeFlags: 0x05 gives true, 0x04 gives false, and a null reference counts as
// not temporary.
bool IsTemporaryReference(const RE::TESObjectREFR* a_ref)
{
    return a_ref && (a_ref->changeFlags & kTemporaryBit) != 0;
}

RE::TESObjectREFR* PlaceNewReference(RE::TESDataHandler& a_dataHandler, RE::TESForm* a_form,
                                     const RE::NiPoint3& a_position, const RE::NiPoint3& a_rotation,
                                     RE::TESObjectCELL* a_cell, RE::TESWorldSpace* a_worldSpace,
                                     bool a_requestFlag)
{
    auto* request = static_cast<RE::NewReferenceRequest*>(
        RE::MemoryManager::Allocate(sizeof(RE::NewReferenceRequest), alignof(RE::NewReferenceRequest)));
    if (!request) {
        return nullptr;
    }
    // The memory comes raw with no constructor run, so the vtable is set by hand and the cleared
    // range is zeroed before InitRequest gets the request.
    request->vtable = reinterpret_cast<void*>(RE::ID::Address<RE::NewReferenceRequest::kVtable>());
    std::memset(reinterpret_cast<std::byte*>(request) + RE::NewReferenceRequest::kClearedBegin, 0,
                RE::NewReferenceRequest::kClearedEnd - RE::NewReferenceRequest::kClearedBegin);
    RE::ID::Call<RE::ID::Placement::InitRequest>(request, a_form, &a_position, &a_rotation, a_cell,
                                                 a_worldSpace, nullptr, nullptr, nullptr, false, true,
                                                 nullptr, nullptr, false, false, false, false);
    // Written after the memset and InitRequest, so neither can overwrite it.
    if (a_requestFlag) {
        request->requestFlag = 1;
    }
    // Starts at 0, so the lookup below never reads an unset handle.
    std::uint32_t handle = 0;
    RE::ID::Call<RE::ID::Placement::CreateReference>(&a_dataHandler, &handle, request);
    RE::MemoryManager::Deallocate(request);
    return GetReferenceFromHandle(handle);
}
