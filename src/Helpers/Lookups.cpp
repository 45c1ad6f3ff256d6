/*
 * Turns form IDs, handles and raw pointers into game objects, and answers small questions about
 * them such as distance, keywords and loaded 3D. Hex text is parsed to an ID and then looked up as
 * a form, while handles pass through one counted lookup whose count is dropped before the pointer
 * is returned. Missing input gives null, zero, false or an empty list, not an exception. The
 * pointers handed out are borrowed, so nothing here keeps their objects alive for the caller.
 */
#include "Helpers/Lookups.h"

#include <algorithm>
#include <span>

#include <fmt/format.h>

#include "Helpers/FormText.h"
#include "Helpers/Globals.h"
#include "Helpers/Logging.h"
#include "Helpers/Strings.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSKeyword.h"
#include "RE/B/BGSKeywordForm.h"
#include "RE/FormIDs.h"
#include "RE/IDs.h"
#include "RE/N/NiPointer.h"
#include "RE/P/ProcessLists.h"
#include "RE/RTTI.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESObjectREFR.h"

namespace {

// Handles the game never gives a reference.
constexpr std::uint32_t kNoHandle = 0;
constexpr std::uint32_t kReservedHandle = 1;

} // namespace

namespace RE {

// The output pointer must arrive empty: one that already holds a reference is refused just like
// handle 0, and a refused call leaves it as it was.
void LookupREFRByHandle(const std::uint32_t& a_handle, NiPointer<TESObjectREFR>& a_refrOut)
{
    if (a_handle == kNoHandle || a_refrOut) {
        VPE_ERROR("function parameter error");
        return;
    }
    // the lists of processed actors resolve every handle they hold: the address is kept once
    ID::Call<ID::TESObjectREFR::LookupByHandle>(a_handle, a_refrOut);
}

} // namespace RE

// Zero doubles as the failure result, so text that parses to 0 can't be told apart from empty or
// malformed text.
std::uint32_t GetHexFormIDAsUInt(std::string a_text)
{
    if (a_text.empty()) {
        return 0;
    }
    const auto value = ParseHexUInt32(a_text);
    if (!value) {
        VPE_ERROR("std::stoul exception thrown for input String: {}. Returning 0.", EscapeLogText(a_text));
        return 0;
    }
    return *value;
}

RE::TESForm* GetFormFromHexFormID(std::string a_text, const std::vector<std::int32_t>& a_formTypes)
{
    if (a_text.empty()) {
        return nullptr;
    }
    const std::uint32_t formID = GetHexFormIDAsUInt(std::move(a_text));
    if (formID == 0) {
        return nullptr;
    }
    RE::TESForm* form = RE::TESForm::LookupByID(formID);
    // An empty type list accepts a form of whatever type; otherwise a form whose type code isn't
    // listed is reported as null, as if it didn't exist.
    if (!form || a_formTypes.empty()) {
        return form;
    }
    const std::int32_t type = form->GetFormTypeCode();
    return std::ranges::find(a_formTypes, type) != a_formTypes.end() ? form : nullptr;
}

RE::TESObjectREFR* GetReferenceFromHandle(std::uint32_t a_handle)
{
    if (a_handle == kNoHandle) {
        return nullptr;
    }
    RE::NiPointer<RE::TESObjectREFR> counted;
    RE::LookupREFRByHandle(a_handle, counted);
    // The raw pointer has to be taken before the reset, which empties the smart pointer.
    RE::TESObjectREFR* ref = counted.get();
    // gives the count back at once: the caller borrows the reference
    counted.reset();
    return ref;
}

std::vector<RE::Actor*> GetHighProcessActors()
{
    std::vector<RE::Actor*> actors;
    const RE::ProcessLists* lists = RE::ProcessLists::GetSingleton();
    if (!lists || lists->numberHighActors == 0 || !lists->highActorHandles) {
        return actors;
    }
    const std::span<const std::uint32_t> handles(lists->highActorHandles, lists->numberHighActors);
    for (const std::uint32_t handle : handles) {
        // The lookup itself refuses only handle 0, so the reserved handle 1 has to be filtered out
        // here.
        if (handle == kNoHandle || handle == kReservedHandle) {
            continue;
        }
        RE::TESObjectREFR* ref = GetReferenceFromHandle(handle);
        // The player is left out by form ID, and the type check is what makes the cast to Actor
        // below valid.
        if (!ref || ref->formID == RE::FormID::kPlayerRef ||
            ref->GetFormTypeCode() != static_cast<std::uint8_t>(RE::FormType::kACHR)) {
            continue;
        }
        actors.push_back(static_cast<RE::Actor*>(ref));
    }
    return actors;
}

// A result of 0 also stands for a null argument, so callers that must tell this from two
// references at the same spot check their pointers first.
float GetDistance(const RE::TESObjectREFR* a_first, const RE::TESObjectREFR* a_second)
{
    if (!a_first || !a_second) {
        return 0.0f;
    }
    const float distance = a_first->GetDistance(*a_second);
    VPE_TRACE("result --> [{:f}] | params: theRef01 {}, theRef02 {}", distance, GetFormAsString(a_first),
              GetFormAsString(a_second));
    return distance;
}

bool HasKeyword(const RE::TESForm* a_form, const RE::BGSKeyword* a_keyword)
{
    if (!a_form || !a_keyword) {
        return false;
    }
    // The cast gives null for a form that has no keyword component, which counts as not having the
    // keyword.
    const auto* component = RE::starfield_cast<const RE::BGSKeywordForm*>(a_form);
    if (!component) {
        return false;
    }
    bool found = false;
    if (component->keywords) {
        const std::span<RE::BGSKeyword* const> keywords(component->keywords, component->numKeywords);
        // the same keyword may be another object with the same form ID
        found = std::ranges::any_of(keywords, [&](const RE::BGSKeyword* a_entry) {
            return a_entry && a_entry->formID == a_keyword->formID;
        });
    }
    VPE_TRACE("result --> [{}] | params: theForm {}, theKeyword {}", found, GetFormAsString(a_form),
              GetFormAsString(a_keyword));
    return found;
}

bool Is3DLoaded(const RE::TESObjectREFR* a_ref)
{
    if (!a_ref) {
        return false;
    }
    const std::uint8_t loaded = a_ref->Is3DLoaded();
    VPE_TRACE("result --> {} | params: theRef {}", loaded, GetFormAsString(a_ref));
    return loaded != 0;
}

void* GetGuardedRefData(RE::TESObjectREFR* a_ref)
{
    if (!a_ref) {
        return nullptr;
    }
    void* data = nullptr;
    // The read lock covers both fetching the record pointer and reading through it, so the record
    // can't be exchanged between the two steps by a writer that takes the lock.
    a_ref->guardedRecordLock.LockRead();
    const RE::TESObjectREFR::GuardedRecord* record = a_ref->guardedRecord;
    // a record pointer that cannot be a game object's is a failed read
    if (IsPlausibleGamePointer(record)) {
        data = record->data;
    }
    a_ref->guardedRecordLock.UnlockRead();
    return data;
}

// Judges by the object's vtable and not by a form type, so it works on an untyped pointer; only
// null is screened, and anything else must point to readable memory.
bool IsReferenceKindObject(const void* a_object)
{
    if (!a_object) {
        return false;
    }
    return RE::HasVtableIn<RE::ID::TESObjectREFR::KindVtables, RE::ID::Actor::KindVtables>(a_object);
}

bool IsCellKindObject(const void* a_object)
{
    return a_object && RE::HasVtableIn<RE::ID::TESObjectCELL::KindVtables>(a_object);
}
