#pragma once

// A placed reference: an instance of a base object in the world.

#include <cstddef>
#include <cstdint>

#include "RE/B/BGSInventoryList.h"
#include "RE/B/BSReadWriteLock.h"
#include "RE/E/ExtraDataList.h"
#include "RE/I/IAnimationGraphManagerHolder.h"
#include "RE/IDs/Cache.h"
#include "RE/IDs/Core.h"
#include "RE/IDs/Inventory.h"
#include "RE/IDs/References.h"
#include "RE/IDs/World.h"
#include "RE/Layout.h"
#include "RE/T/TESForm.h"
#include "REL/Relocation.h"

namespace RE {

class BGSKeyword;
class BSAnimationGraphManager;
struct RemoveItemData;
class TBO_InstanceData;
class TESObjectCELL;
class TESObjectREFR;
class TESWorldSpace;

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
    RE_ASSERT_OFFSET(GuardedRecord, data, 0x08);

    TESForm* GetBaseObject() const noexcept { return data_objectReference; }

    // The game's keyword test on the reference.
    bool HasKeyword(const BGSKeyword* a_keyword) const
    {
        return ID::TESObjectREFR::HasKeyword(this, a_keyword);
    }

    // The reference linked to this one through the keyword, or null.
    TESObjectREFR* GetLinkedRef(const BGSKeyword* a_keyword) const
    {
        return ID::TESObjectREFR::GetLinkedRef(this, a_keyword);
    }
    std::uint32_t GetHandleValue() const noexcept { return refHandle; }

    static constexpr REL::VirtualSlot<void(TESObjectREFR*, TESForm* object, ExtraDataList* extra,
                                           std::uint32_t count, TESObjectREFR* oldContainer,
                                           std::uint32_t reason)>
        kSlot_AddObjectToContainer{0x9A};
    static constexpr REL::VirtualSlot<void(TESObjectREFR*, bool, bool, bool)> kSlot_ResetInventory{0xFE};
    static constexpr REL::VirtualSlot<void(TESObjectREFR*, BSAnimationGraphManager** out, bool zero)>
        kSlot_GetAnimationGraphManager{0xAB};

    // The game's virtual query of the manager of the animation graphs behind the reference's model, or null.
    BSAnimationGraphManager* GetAnimationGraphManager()
    {
        BSAnimationGraphManager* manager = nullptr;
        kSlot_GetAnimationGraphManager(this, &manager, false);
        return manager;
    }

    // The game's tests on the reference.
    bool IsCrimeToActivate() const { return ID::TESObjectREFR::IsCrimeToActivate(this); }
    bool HasVehicleKeyword() const { return ID::TESObjectREFR::HasVehicleKeyword(this); }
    bool HasVehicleSeatKeyword() const { return ID::TESObjectREFR::HasVehicleSeatKeyword(this); }

    // The game's script functions giving the reference's width, length and height.
    float GetWidth() const { return ID::TESObjectREFR::GetWidth(nullptr, 0, this); }
    float GetLength() const { return ID::TESObjectREFR::GetLength(nullptr, 0, this); }
    float GetHeight() const { return ID::TESObjectREFR::GetHeight(nullptr, 0, this); }

    // The game's rebuild of the reference's 3D, and its set-up of the reference's physics.
    void Update3D() { ID::TESObjectREFR::Update3D(this); }
    void InitHavok(bool a_flag) { ID::TESObjectREFR::InitHavok(this, a_flag); }

    // The game's virtual add of items to the reference's inventory. The callee takes over the count the
    // caller holds on the extra-data list (which may be null).
    void AddObjectToContainer(TESForm* a_object, ExtraDataList* a_extra, std::uint32_t a_count,
                              TESObjectREFR* a_oldContainer, std::uint32_t a_reason)
    {
        kSlot_AddObjectToContainer(this, a_object, a_extra, a_count, a_oldContainer, a_reason);
    }

    // The game's virtual reset of the reference's inventory.
    void ResetInventory(bool a_first, bool a_second, bool a_third)
    {
        kSlot_ResetInventory(this, a_first, a_second, a_third);
    }

    // The game's value for the object in this reference's inventory, as a remove record carries it.
    static std::uint32_t LookupRemoveIndex(std::uint32_t a_ownerHandle, const TESForm* a_object)
    {
        std::uint32_t out = 0;
        ID::InventoryChanges::LookupRemoveIndex(&out, a_ownerHandle, a_object);
        return out;
    }

    // The game's remove of the items the record names; a_droppedHandle receives the handle of the
    // reference made for dropped items.
    void RemoveItem(std::uint32_t& a_droppedHandle, const RemoveItemData& a_data)
    {
        ID::InventoryChanges::RemoveItem(this, &a_droppedHandle, &a_data);
    }

    TESObjectCELL* GetParentCell() const noexcept { return parentCell; }

    // The game's worldspace of the reference, or null (a reference in an interior cell or in none).
    TESWorldSpace* GetWorldSpace() const { return ID::TESObjectREFR::GetWorldSpace(this); }

    // The game's distance between the two references.
    float GetDistance(const TESObjectREFR& a_other) const
    {
        return ID::Call<ID::TESObjectREFR::GetDistance>(this, &a_other, std::uint64_t{0});
    }

    // The game's script test of whether the reference's 3D is loaded: non-zero when it is.
    std::uint8_t Is3DLoaded() const
    {
        const TESObjectREFR* self = this;
        return ID::TESObjectREFR::Is3DLoaded(nullptr, 0, &self);
    }

    // members
    std::uint8_t pad38[0x28];                     // 38
    IAnimationGraphManagerHolder animGraphHolder; // 60: the reference's animation graphs
    std::uint8_t pad68[0x30];                     // 68
    TESForm* data_objectReference;                // 98: the base object
    BGSInventoryList* inventoryList;              // A0: null when the reference has none
    BSReadWriteLock inventoryLock;                // A8: guards inventoryList
    TESObjectCELL* parentCell;                    // B0: the cell the reference is in, or null
    GuardedRecord* guardedRecord;                 // B8: may be null
    BSReadWriteLock guardedRecordLock;            // C0
    ExtraDataList* extraList;                     // C8: may be null
};
RE_ASSERT_OFFSET(TESObjectREFR, animGraphHolder, 0x60);
RE_ASSERT_OFFSET(TESObjectREFR, data_objectReference, 0x98);
RE_ASSERT_OFFSET(TESObjectREFR, inventoryList, 0xA0);
RE_ASSERT_OFFSET(TESObjectREFR, inventoryLock, 0xA8);
RE_ASSERT_OFFSET(TESObjectREFR, parentCell, 0xB0);
RE_ASSERT_OFFSET(TESObjectREFR, guardedRecord, 0xB8);
RE_ASSERT_OFFSET(TESObjectREFR, guardedRecordLock, 0xC0);
RE_ASSERT_OFFSET(TESObjectREFR, extraList, 0xC8);
static_assert(sizeof(TESObjectREFR) == 0xD0);

} // namespace RE
