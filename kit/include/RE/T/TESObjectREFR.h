#pragma once

// A placed reference: an instance of a base object in the world.

#include <cstddef>
#include <cstdint>

#include "RE/B/BSReadWriteLock.h"
#include "RE/E/ExtraDataList.h"
#include "RE/IDs.h"
#include "RE/T/TESForm.h"
#include "REL/Relocation.h"

namespace RE {

class TESObjectREFR : public TESForm
{
public:
    static constexpr const char* kScriptClass = "ObjectReference";
    static constexpr REL::ID kRTTI = ID::RTTI::TESObjectREFR;

    static constexpr bool MatchesFormType(std::uint8_t a_code) noexcept
    {
        return a_code == static_cast<std::uint8_t>(FormType::kREFR) ||
               a_code == static_cast<std::uint8_t>(FormType::kACHR);
    }

    // The record the member at 0xB8 points to; guardedRecordLock guards the member.
    struct GuardedRecord
    {
        std::uint8_t pad00[8]; // 00
        void* data;            // 08
    };
    static_assert(offsetof(GuardedRecord, data) == 0x08);

    TESForm* GetBaseObject() const noexcept { return data_objectReference; }

    // The game's distance between the two references.
    float GetDistance(const TESObjectREFR& a_other) const
    {
        using Fn = float (*)(const TESObjectREFR*, const TESObjectREFR*, std::uint64_t);
        return REL::Relocation<Fn>{ID::TESObjectREFR::GetDistance}(this, &a_other, 0);
    }

    // The game's script test of whether the reference's 3D is loaded: non-zero when it is.
    std::uint8_t Is3DLoaded() const
    {
        using Fn = std::uint8_t (*)(void*, std::uint32_t, const TESObjectREFR* const*);
        const TESObjectREFR* self = this;
        return REL::Relocation<Fn>{ID::TESObjectREFR::Is3DLoaded}(nullptr, 0, &self);
    }

    // members
    std::uint8_t pad38[0x60];          // 38
    TESForm* data_objectReference;     // 98: the base object
    std::uint8_t padA0[0x18];          // A0
    GuardedRecord* guardedRecord;      // B8: may be null
    BSReadWriteLock guardedRecordLock; // C0
    ExtraDataList* extraList;          // C8: may be null
};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(TESObjectREFR, data_objectReference) == 0x98);
static_assert(offsetof(TESObjectREFR, guardedRecord) == 0xB8);
static_assert(offsetof(TESObjectREFR, guardedRecordLock) == 0xC0);
static_assert(offsetof(TESObjectREFR, extraList) == 0xC8);
#pragma GCC diagnostic pop
static_assert(sizeof(TESObjectREFR) == 0xD0);

} // namespace RE
